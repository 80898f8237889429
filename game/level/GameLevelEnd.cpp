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
#include "tvlib/core/TFileIndex.h"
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

// A reception that scored nothing is no hiscore: on a list of its mode still empty it would
// stand first, and the hiscore screen would offer it for the global list.
void AddLocalScore(int score, bool bestOnly) {
  if (score <= 0) return;
  TGameSettings* settings = TGameSettings::Get();
  TTvHiscores* hiscores = settings ? settings->GetHiscores() : nullptr;
  if (hiscores) hiscores->AddLocalScore(score, bestOnly, "", nullptr);
}

}  // namespace

// The chef rests and the play is recorded; true the first time only. A lost level keeps no
// score: the venue map would show it as the level's best.
bool TGameLevel::BeginLevelEnd(int endCode) {
  if (mLevelEnded) return false;
  mLevelEnded = true;
  if (!mChefRested && mChefSpun) mChefRested = true;
  if (mRoom.GetProps().chef) mRoom.GetProps().chef->PlayState(TRoomProps::kChefIdle, 1);
  RecordLevelMetrics(mState);
  mLevelMetrics.SetInt("EndState", endCode);
  return true;
}

void TGameLevel::ShowLevelEnd(const char* background, int mode) {
  StopMenuMusic();
  // The page takes the place of play: neither the pause nor an upgrade waits over it.
  HideParentChild(kPauseButton);
  mUpgradeButton.Park();
  mLevelDialog.SetBackground(background);
  mLevelDialog.SetScores(GetScore(), mGoal, mExpertGoal);
  if (mLevelDialog.GetParent() != this) AddChild(&mLevelDialog, true);
  mLevelDialog.Show(mode);
}

// A won story level's record is one save (SaveWonLevel), made before the page that shows its
// total. An endless reception's win (a developer key) writes nothing of the story: its
// numbers are not a story level's.
void TGameLevel::OnWon() {
  if (!BeginLevelEnd(0)) return;
  TPrefs* prefs = ProfilePrefs();
  const bool story = mKind.SavesStory() && prefs;
  const int total =
      story ? SaveWonLevel(*prefs, CurrentPlayer(), mVenue, mLevel, GetScore(), mExpertGoal)
            : GetTotalScore(true);
  if (story && GetScore() >= mExpertGoal) mLevelMetrics.SetInt("ExpertAchived", 1);
  const bool outro = mHasZiaWinText;
  ShowLevelEnd(outro ? kOutroBackground : kWonBackground,
               outro ? TLevelDialog::kWonWithOutro : TLevelDialog::kWon);
  TGameSettings* settings = TGameSettings::Get();
  AddLocalScore(total, settings && settings->GetCurrentGameMode() == kWebCareerMode);
}

void TGameLevel::OnLost() {
  if (!BeginLevelEnd(1)) return;
  ShowLevelEnd(kLostBackground, TLevelDialog::kLost);
  if (mKind.ScoresWhenLost()) AddLocalScore(GetTotalScore(true), false);
}

int TGameLevel::GetTotalScore(bool includeCurrent) {
  if (!mKind.SavesStory()) return GetScore();
  TPrefs* prefs = ProfilePrefs();
  return prefs ? StoryTotalScore(*prefs, CurrentPlayer(), mVenue, mLevel, includeCurrent) : 0;
}

// The won page's continue: the upgrade choice over the level, the next level, or the venue
// map (WonLevelRule.h); an endless reception goes back to its map.
void TGameLevel::ContinueAfterWin() {
  TWindowManager* manager = TWindowManager::Get();
  if (!manager) return;
  const TAfterWonLevel next = mKind.AfterWin(mVenue, mLevel);
  if (next == TAfterWonLevel::kUpgradeChoice) {
    if (FileExists(TUpgradeDialog::kScript)) {
      TModalWindow* dialog =
          manager->PushDialog(TUpgradeDialog::kScript, "", kUpgradeTitle, kUpgradeWindow);
      if (TUpgradeDialog* upgrades = TUpgradeDialog::FindIn(dialog)) upgrades->Open(mKind);
      return;
    }
    DebugLog("TGameLevel: no upgrade choice '%s'; on to the next level", TUpgradeDialog::kScript);
  }
  const int venue = mVenue, level = mLevel;  // the level goes with the pop
  manager->PopModal();
  if (next != TAfterWonLevel::kVenueMap) OpenNextStoryLevel(venue, level);
}
