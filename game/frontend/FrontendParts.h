// The start of a level from the main menu or the venue map. The parts the screens share
// with the level's dialogs are the shell's (PlayerPrefs.h, ScreenBinding.h,
// ScreenChildren.h, ScreenDrawing.h, ScreenSize.h). UI thread only.
#pragma once

#include "game/shell/PlayerPrefs.h"
#include "game/shell/ScreenSize.h"

// Starts the story level (venue, level), or in the endless reception the venue's endless
// level, whose script is found by venue alone and which reads the venue back from the
// global "arcadeLevel" stored first. False (logged) when the package lacks the script or it
// built no level; then nothing is shown in its place.
bool StartLevel(bool endless, int venue, int level);
