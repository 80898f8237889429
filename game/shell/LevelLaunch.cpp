// Opening level scripts, and the screen left when one fails.
#include "game/shell/LevelLaunch.h"

#include <algorithm>
#include <vector>

#include "game/shell/GameLoop.h"
#include "game/shell/StringLookup.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/script/TScript.h"
#include "tvlib/ui/TModalWindow.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowScript.h"

namespace {

// What the player reads when a level script fails.
constexpr char kBrokenLevelMessage[] = "assets/scripts/messagedialog.lua";
// The main menu's screen, named for its script by the main script that opens it.
constexpr char kMainMenuScreen[] = "scripts/mainmenu.lua";

// Closes every screen above the main menu (the maps, the levels and their dialogs); nothing
// when the menu is not open.
void ReturnToMainMenu(TWindowManager& manager) {
  const std::vector<TModalWindow*>& stack = manager.GetModalStack();
  if (std::none_of(stack.begin(), stack.end(),
                   [](TModalWindow* screen) { return screen->GetName() == kMainMenuScreen; }))
    return;
  while (manager.GetTopModal()->GetName() != kMainMenuScreen) manager.PopModal();
}

}  // namespace

TString LevelScript(bool endless, int venue, int level) {
  if (endless) return TString::Format("assets/scripts/arcade%d.lua", venue);
  return TString::Format("assets/scripts/game%d.%d.lua", venue, level);
}

bool OpenLevelScript(const TString& file) {
  TWindowManager* manager = TWindowManager::Get();
  if (!manager) return false;
  if (TGameSettings* settings = TGameSettings::Get(); settings && settings->PlayerWasDeleted()) {
    DebugLog(
        "OpenLevelScript: another copy of the game deleted this copy's player; '%s' does "
        "not start, and the main menu asks who is planning",
        file.c_str());
    ReturnToMainMenu(*manager);
    return false;
  }
  if (!FileExists(file)) {
    DebugLog("OpenLevelScript: no level script '%s'; the venue map stays", file.c_str());
    return false;
  }
  TScript* script = manager->GetWindowScript();
  const int errors = script ? script->GetErrorCount() : 0;
  TModalWindow* dialog = manager->PushDialog(file, "", "", file);
  const bool built = dialog && dialog->FindChild(kLevelWindowName, -1);
  const bool failed = script && script->GetErrorCount() != errors;
  if (built && !failed) {
    DebugLog("OpenLevelScript: '%s' built its level", file.c_str());
    return true;
  }
  // A level window built before the script failed would play on settings the script never
  // gave it: it goes with the dialog. A script that failed is the player's to know of.
  DebugLog("OpenLevelScript: '%s' %s; back to the venue map", file.c_str(),
           built ? "failed after building its level" : "built no level");
  manager->DropModal(dialog);
  if (failed) {
    manager->PushDialog(kBrokenLevelMessage, LookUpString("level.broken"),
                        LookUpString("level.broken.title"), kBrokenLevelMessage);
  }
  return false;
}

bool OpenLevel(bool endless, int venue, int level) {
  return OpenLevelScript(LevelScript(endless, venue, level));
}
