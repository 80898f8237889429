// The actions a level takes through its script function PauseAction: the pause menu's resume
// and quit (its script calls them; the scripts read them as globals of the same names, bound
// with the game's other script numbers in ShellScriptFunctions.h), and the level's own two.
// Resume is also the type of the message the pause menu hands the window under it.
#pragma once

inline constexpr int kPauseResume = 1700;
// Writes a log line and nothing else: the level has no map of its own to open.
inline constexpr int kPauseNoMap = 1701;
inline constexpr int kPauseQuit = 1704;
// Applies the planning choices and starts serving.
inline constexpr int kPausePlanning = 1705;
