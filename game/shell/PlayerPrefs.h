// The players' integers in the profile service's store, as the screens and the level's
// dialogs read and write them: without a store, reads give the default and writes do
// nothing. UI thread only.
#pragma once

#include <initializer_list>

#include "tvlib/core/TPrefs.h"

// The store's global node, for what belongs to no player.
inline constexpr int kGlobalPrefs = kGlobalPlayer;

// One of a player's integers, as WritePlayerInts takes them.
struct TPlayerInt {
  const char* key;
  int value;
};

// A player's stored integer, or the default without a store.
int ReadPlayerInt(const char* key, int defaultValue, int player);
// Stores and saves a player's integer; nothing without a store.
void WritePlayerInt(const char* key, int value, int player);
// Stores integers of a player that belong together as one change: saved at once in one save,
// or with `saveNow` false with the next save (values nobody needs after a restart). Nothing
// without a store.
void WritePlayerInts(std::initializer_list<TPlayerInt> values, int player, bool saveNow);
