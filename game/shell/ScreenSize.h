// The game's screen: every screen, dialog and level fills 800 x 600 pixels of it, however
// large the window shows it.
#pragma once

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
