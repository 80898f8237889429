// The end of a level: once won or lost, the metrics, the best score and expert mark, the
// story's total and progress, the local hiscore and the end page; and what the won page's
// continue button leads to.
#include "game/level/GameLevelTask.h"
#include "game/level/StoryProgress.h"
#include "game/level/TGameLevel.h"
#include "game/level/TUpgradeDialog.h"
#include "game/level/WonLevelRule.h"
#include "game/room/TFestraStateAnim.h"
#include "game/shell/MenuMusic.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/hiscore/TTvHiscores.h"
#include "tvlib/ui/TWindowManager.h"

namespace {

constexpr const char* kWonBackground = "assets/backgrounds/longdialog";
constexpr const char* kOutroBackground = "images/outro/outro";
constexpr const char* kLostBackground = "assets/backgrounds/talldialog";
constexpr const char* kUpgradeTitle = "Select Upgrade";
constexpr const char* kUpgradeWindow = "UpgradeWindow";
// The game mode whose local hiscore entries count only the best of a player.
constexpr int kWebCareerMode = 0;

// A local score is its player's: without one (another copy of the game deleted this copy's
// player during the level), it is kept nowhere. A reception that scored nothing is no
// hiscore: on a list of its mode still empty it would stand first, and the hiscore screen
// would offer it for the global list.
void AddLocalScore(int score, bool bestOnly) {
  TGameSettings* settings = TGameSettings::Get();
  TTvHiscores* hiscores = settings ? settings->GetHiscores() : nullptr;
  if (!hiscores) return;
  if (CurrentPlayer() < 0) {
    DebugLog("TGameLevel: no player to keep the score %d for; it is not kept", score);
    return;
  }
  if (score > 0) hiscores->AddLocalScore(score, bestOnly, "", nullptr);
}

}  // namespace

// The chef rests and the play is recorded; true the first time only.
bool TGameLevel::BeginLevelEnd(int endCode) {
  if (mFlow.levelEnded) return false;
  mFlow.levelEnded = true;
  mRoom.RestChef();
  RecordLevelMetrics(mFlow.state);
  mLevelMetrics.SetInt("EndState", endCode);
  return true;
}

void TGameLevel::ShowLevelEnd(const char* background, int mode) {
  StopMenuMusic();
  // The page takes the place of play: neither the pause nor an upgrade waits over it.
  HideParentChild(kPauseButton);
  mUpgradeButton.Park();
  mLevelDialog.SetBackground(background);
  mLevelDialog.SetScores(GetScore(), mGoals.GetPass(), mGoals.GetExpert());
  if (mLevelDialog.GetParent() != this) AddChild(&mLevelDialog, true);
  mLevelDialog.Show(mode);
}

// A won story level's record is one save (SaveWonLevel), made before the page that shows its
// total. An endless reception's win (a developer key) writes nothing of the story: its
// numbers are not a story level's.
void TGameLevel::OnWon() {
  if (!BeginLevelEnd(0)) return;
  TPrefs* prefs = ProfilePrefs();
  const bool story = mIdentity.kind.SavesStory() && prefs;
  const int total = story ? SaveWonLevel(*prefs, CurrentPlayer(), mIdentity.venue, mIdentity.level,
                                         GetScore(), mGoals.GetExpert())
                          : GetTotalScore(true);
  if (story && mGoals.IsExpert(GetScore())) mLevelMetrics.SetInt("ExpertAchived", 1);
  const bool outro = mIdentity.hasZiaWinText;
  ShowLevelEnd(outro ? kOutroBackground : kWonBackground,
               outro ? TLevelDialog::kWonWithOutro : TLevelDialog::kWon);
  TGameSettings* settings = TGameSettings::Get();
  AddLocalScore(total, settings && settings->GetCurrentGameMode() == kWebCareerMode);
}

// A lost story level keeps its best score and expert mark as a won one does (a score above the
// stored best is the best, lost or won), but saves no progress and no total.
void TGameLevel::OnLost() {
  if (!BeginLevelEnd(1)) return;
  TPrefs* prefs = ProfilePrefs();
  if (mIdentity.kind.SavesStory() && prefs &&
      SaveLevelScore(*prefs, CurrentPlayer(), mIdentity.venue, mIdentity.level, GetScore(),
                     mGoals.GetExpert()))
    mLevelMetrics.SetInt("ExpertAchived", 1);
  ShowLevelEnd(kLostBackground, TLevelDialog::kLost);
  if (mIdentity.kind.ScoresWhenLost()) AddLocalScore(GetTotalScore(true), false);
}

int TGameLevel::GetTotalScore(bool includeCurrent) {
  if (!mIdentity.kind.SavesStory()) return GetScore();
  TPrefs* prefs = ProfilePrefs();
  return prefs ? StoryTotalScore(*prefs, CurrentPlayer(), mIdentity.venue, mIdentity.level,
                                 includeCurrent)
               : 0;
}

// The won page's continue: the upgrade choice over the level, the next level, or the venue
// map (WonLevelRule.h); an endless reception goes back to its map.
void TGameLevel::ContinueAfterWin() {
  TWindowManager* manager = TWindowManager::Get();
  if (!manager) return;
  const TAfterWonLevel next = mIdentity.kind.AfterWin(mIdentity.venue, mIdentity.level);
  if (next == TAfterWonLevel::kUpgradeChoice) {
    if (FileExists(TUpgradeDialog::kScript)) {
      TModalWindow* dialog =
          manager->PushDialog(TUpgradeDialog::kScript, "", kUpgradeTitle, kUpgradeWindow);
      if (TUpgradeDialog* upgrades = TUpgradeDialog::FindIn(dialog)) upgrades->Open(mIdentity.kind);
      return;
    }
    DebugLog("TGameLevel: no upgrade choice '%s'; on to the next level", TUpgradeDialog::kScript);
  }
  const int venue = mIdentity.venue, level = mIdentity.level;  // the level goes with the pop
  manager->PopModal();
  if (next != TAfterWonLevel::kVenueMap) OpenNextStoryLevel(venue, level);
}
