// Small parts the front-end screens share: the screen they fill, the current player's stored
// integers, and the start of a level from the menu or the map. The window script, children
// by name and the drawing bracket are the shell's (ScreenBinding.h, ScreenChildren.h,
// ScreenDrawing.h), shared with the level's dialogs. UI thread only.
#pragma once

// The screen every front-end window fills.
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
// The global node of the preferences store.
inline constexpr int kGlobalPrefs = -1;

// A player's stored integer, or the default without a store.
int ReadPlayerInt(const char* key, int defaultValue, int player);
// Stores and saves a player's integer; nothing without a store.
void WritePlayerInt(const char* key, int value, int player);

// Starts the story level (venue, level), or in the endless reception the venue's endless
// level, whose script is found by venue alone and which reads the venue back from the
// global "arcadeLevel" stored first. False (logged) when the package lacks the script or it
// built no level; then nothing is shown in its place.
bool StartLevel(bool endless, int venue, int level);
