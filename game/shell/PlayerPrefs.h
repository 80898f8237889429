// The players' integers in the profile service's store, as the screens and the level's
// dialogs read and write them: without a store, reads give the default and writes do
// nothing. UI thread only.
#pragma once

// The store's global node, for what belongs to no player.
inline constexpr int kGlobalPrefs = -1;

// A player's stored integer, or the default without a store.
int ReadPlayerInt(const char* key, int defaultValue, int player);
// Stores and saves a player's integer; nothing without a store.
void WritePlayerInt(const char* key, int value, int player);
