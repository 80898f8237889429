// The level's keys (LevelKeys.h): P and Esc pause or resume; in cheat mode (the platform
// setting "cheatmode") the developer keys below win, lose, score and open what a tester needs.
#include "game/level/LevelKeys.h"
#include "game/level/TGameLevel.h"
#include "game/level/UpgradeRules.h"
#include "game/room/TScoreTable.h"
#include "game/shell/PlayerPrefs.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/ui/TWindowManager.h"

namespace {

// Without a settings object cheat mode counts as off, so only the pause keys work.
bool IsCheatMode() {
  TGameSettings* settings = TGameSettings::Get();
  return settings && settings->IsCheatMode();
}

}  // namespace

// The raw key is first mapped to a command character, so P and Esc pause or resume in every mode.
// Other keys return false outside cheat mode, which marks them as unhandled.
bool TGameLevel::OnKeyDown(int key, uint32_t /*modifiers*/) {
  const int c = LevelCommandKey(static_cast<uint32_t>(key));
  if (c == 'p' || c == kKeyEscapeCommand) {
    TogglePause();
    return true;
  }
  // In cheat mode every key counts as handled, including keys that the switch ignores.
  if (!IsCheatMode()) return false;
  RunDeveloperKey(c);
  return true;
}

void TGameLevel::RunDeveloperKey(int c) {
  TWindowManager* manager = TWindowManager::Get();
  switch (c) {
    case '1':
      ShowPointsPopup(1000, 400, 400, kPopupPoints, nullptr, "scoreBonus");
      break;
    case '2':
      ShowPointsPopup(50, 400, 400, kPopupPoints, nullptr, "scoreCake");
      break;
    case 's':
      AddScore(100);
      break;
    case 'n':
      // Adds exactly the pass goal's points; 'e' adds the expert goal's points.
      AddScore(mGoals.GetPass());
      break;
    case 'e':
      AddScore(mGoals.GetExpert());
      break;
    case 'w':
      // 'w' plays the end effects before switching to the won state, while 'l' only sets the lost
      // state.
      PlayEndEffects();
      mFlow.state = kWon;
      break;
    case 'l':
      mFlow.state = kLost;
      break;
    case 'm':
      mTutorial.TextBox(300, 300, "winText3.8", 5000);
      break;
    case 'j':
      mTutorial.PlaceArrow(450, 300);
      break;
    case 'k':
      mTutorial.HideArrows();
      break;
    case 'q':
      // Without a window manager nothing happens. Otherwise two modals are popped before the map
      // script's dialog is pushed.
      if (!manager) break;
      manager->PopModal();
      manager->PopModal();
      manager->PushDialog(mIdentity.kind.MapScript(), "", "", mIdentity.kind.MapScript());
      break;
    case 'c':
      ShowLovePotion(true);
      break;
    case 'd':
      mRoom.GetProps().headTable->StartDance(mRoom.GetSceneRoot());
      break;
    case 'a':
      // The in-memory upgrade flags are cleared even without profile prefs. The cleared slots are
      // stored under this venue's story key only when prefs exist.
      mUpgraded.flags.fill(0);
      if (TPrefs* prefs = ProfilePrefs())
        StoreUpgradeSlots(*prefs, StoryUpgradeKey(mIdentity.venue), mUpgraded.flags,
                          CurrentPlayer());
      break;
    case '7':
      WritePlayerInts({{"lastMap", 5}, {"lastLevel", 10}}, CurrentPlayer(), true);
      break;
    default:
      break;
  }
}
