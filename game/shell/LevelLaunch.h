// Starting a level by its script: the screens and the level itself open a level script as a
// modal dialog, which builds the level window ("GameWindow"). A script that is missing, that
// ran without building a level window, or that failed after building one leaves no blank
// screen and no level on settings it never gave: the dialog goes and the screen under it (the
// venue map) stays; a script that failed (to compile, or in its run) tells the player so in a
// message box. A copy whose player another copy of the game deleted starts no level: it goes
// back to the main menu, which asks who is planning. Each start is logged, whether it worked
// or not.
#pragma once

#include "tvlib/core/TString.h"

// The one name of a level's script: a story level's is "assets/scripts/game%d.%d.lua" of
// its venue and number; an endless reception's is "assets/scripts/arcade%d.lua" of its venue
// alone (the level number is not part of it).
TString LevelScript(bool endless, int venue, int level);
// Opens the level script as a modal dialog named after it; false (logged) when it is missing,
// built no level window or failed, or when this copy's player was deleted.
bool OpenLevelScript(const TString& file);
// Opens the script named by LevelScript, as OpenLevelScript does.
bool OpenLevel(bool endless, int venue, int level);
