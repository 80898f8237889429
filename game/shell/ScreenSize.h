// The game's screen: every screen, dialog and level fills 800 x 600 pixels of it, however
// large the window shows it.
#pragma once

#include "tvlib/core/TRect.h"

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
// The whole screen, also the level's room.
inline constexpr TRect kScreenRect{0, 0, kScreenWidth, kScreenHeight};
