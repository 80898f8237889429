// Small parts the front-end screens share: their children found by name and class (the
// shell's, shared with the level's dialogs), showing and hiding a child (ShownChildren.h),
// and names shown as typed. The profile service's store and current player come with it
// (ProfilePrefs, CurrentPlayer). UI thread only.
#pragma once

#include "game/frontend/ShownChildren.h"
#include "game/shell/ScreenChildren.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/core/TString.h"
#include "tvlib/ui/TWindow.h"

// The volume group the effects' sliders set beside the sound manager's effects group.
inline constexpr int kDefaultVolumeGroup = 0;

// Plain text as mark-up that shows it as it stands ("<" and "\" escaped): a player's name
// is never read as tags.
TString LiteralMarkup(const TString& text);
