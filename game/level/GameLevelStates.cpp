// The level's tick and its states: loading, the introduction, the planning hand-over, serving,
// closing and the pause, with the messages, keys and script actions that move between them.
#include "game/level/GameLevelTask.h"
#include "game/level/LevelAssets.h"
#include "game/level/PlanningRecord.h"
#include "game/level/TGameLevel.h"
#include "game/level/TLoadingBox.h"
#include "game/room/GuestCodes.h"
#include "game/room/TCakeTable.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TMovingParticle.h"
#include "game/room/TScoreTable.h"
#include "game/shell/MenuMusic.h"
#include "game/shell/PauseActions.h"
#include "game/shell/ScriptModal.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/media/TAnimatedSprite.h"
#include "tvlib/media/TSound.h"
#include "tvlib/ui/TModalWindow.h"
#include "tvlib/ui/TWindowManager.h"

namespace {

// The metrics' end code of a level left from the pause menu: neither won nor lost.
constexpr int kLeftLevel = 14;
// How long a guest whose visit is done waits to dance.
constexpr int kDanceWaitMs = 10000;
constexpr const char* kPlanningTutorial = "scripts/planning_tutorial.lua";
constexpr const char* kLetsPlanButton = "lets_plan";

}  // namespace

TUpdateGameLevelTask::TUpdateGameLevelTask(TGameLevel* level) : mLevel(level) {
  SetPeriod(TGameLevel::kTickMs, false, true, false);
}

bool TUpdateGameLevelTask::Animate() {
  mLevel->Tick();
  mLevel->Invalidate();
  SetPeriod(TGameLevel::kTickMs, false, true, false);
  return true;
}

void TGameLevel::Tick() {
  const uint32_t now = TPlatform::GetTime();
  const uint32_t gap = now - mFlow.lastTickTime;
  const int dt = mFlow.lastTickTime != 0 && gap <= static_cast<uint32_t>(kMaxTickMs)
                     ? static_cast<int>(gap)
                     : 0;
  mFlow.lastDt = dt;
  mFlow.playTime += dt;
  mFlow.lastTickTime = now;
  const float seconds = static_cast<float>(dt) / 1000.0f;
  GetMetricsReporter().AddTime(mIdentity.kind.PlayTimeMetric(), seconds);
  GetMetricsReporter().AddTime(mIdentity.kind.SessionTimeMetric(), seconds);
  mLevelMetrics.AddTime("PlayTime", seconds);
  switch (mFlow.state) {
    case kServing:
      ServingTick(dt);
      break;
    case kClosing:
      UpdateClosing(dt);
      break;
    case kIntro:
      UpdateIntro();
      break;
    case kWon:
      OnWon();
      break;
    case kLost:
      OnLost();
      break;
    case kLoading:
      StepLoading();
      break;
    case kPlanningChoice:
      WaitForPlanning();
      break;
    case kUpgradeChoice:
      UpdateUpgradeChoice();
      break;
    default:
      break;  // paused has no step of its own
  }
  mEffects.Update(seconds);
  mBackEffects.Update(seconds);
  ReportRoom();
}

void TGameLevel::StepLoading() {
  HideParentChild(kPauseButton);
  const int step = mFlow.loadStep;
  LoadLevelStep();
  ReadArtAhead(step);
  if (mLoadingBox) mLoadingBox->SetProgress(mFlow.loadStep * 13 / 10);
  if (mFlow.loadStep > kLastLoadStep) {
    ShowParentChild(kPauseButton);
    mFlow.state = kIntro;
  }
}

// The serving tick: the planning bonus once, then the room's updates in their order, the
// endless reception's pacing among them; a story level closes once its last guest is done.
void TGameLevel::ServingTick(int dt) {
  mFlow.readyToSeatSoundPlayed = false;
  if (mFlow.bubbleHold) {
    SortByDepth(false);
    return;
  }
  if (mPlanning.rewardPending) ShowPlanningReward();
  mFlow.servingClock += dt;
  UpdateLovesickPair(dt);
  if (mRoom.GetProps().cakeTable) mRoom.GetProps().cakeTable->CheckTipOver(dt);
  UpdateSpeakerProblem(dt);
  // The reseating list is read as pairs of a serving time and a guest type.
  if (mFlow.reseatTimes.size() >= 2 && mFlow.servingClock > mFlow.reseatTimes.front()) {
    mFlow.reseatTimes.pop_front();
    const int type = mFlow.reseatTimes.front();
    mFlow.reseatTimes.pop_front();
    MarkRandomGuest(type);
  }
  mTutorial.Update(dt);
  UpdateHintBox();
  UpdateKitchen(dt);
  if (mRoom.GetProps().headTable) mRoom.GetProps().headTable->Update(dt);
  CheckGoals();
  TWindowManager* manager = TWindowManager::Get();
  if (manager && manager->GetFocus() != this) TakeFocus();
  UpdateFloating(dt);
  if (mIdentity.settings.blaster && mRoom.GetProps().boostMeter)
    mBoostMeter.Update(dt, *mRoom.GetProps().boostMeter);
  if (mIdentity.kind.GrowsInPlay()) UpdateEndless(dt);
  mVelkaEvents.Update(dt);
  UpdateWaitresses(dt);
  UpdateGuests(dt);
  mTutorial.FollowNamedGuests();
  if (mIdentity.kind.HasGuestList() && mFlow.guestsDone >= mFlow.guestsTotal) {
    // A pair still being matched among guests whose visits are done parts: they dance too.
    if (mLovesick.IsActive()) EndLovesickPair(false);
    mLevelDialog.SetScores(GetScore(), mGoals.GetPass(), mGoals.GetExpert());
    mFlow.state = kClosing;
    mFlow.closingTimer = kClosingMs;
    mFlow.endState = mGoals.Passes(GetScore()) ? kWon : kLost;
    mRoom.RestChef();
    return;
  }
  SortByDepth(false);
}

void TGameLevel::UpdateClosing(int dt) {
  mFlow.closingTimer -= dt;
  UpdateFloating(dt);
  UpdateWaitresses(dt);
  std::vector<std::shared_ptr<TFestraGuest>> leaving;
  // A dance may move guests on the floor, never in the list: walk a copy.
  const std::vector<std::shared_ptr<TFestraGuest>> guests = mRoom.GetGuests();
  for (const auto& guest : guests) {
    if (guest->GetLevelState().bumpedOffDanceFloor) {
      guest->ClearSeat();
      leaving.push_back(guest);
    }
    if (guest->GetSpecialState() != kSpecialFrozen) DanceWhenDone(*guest, dt);
  }
  for (const auto& guest : leaving) {
    if (guest->GetLevelState().attachedSprite)
      guest->GetLevelState().attachedSprite->SetVisible(false);
    guest->ClearSeat();
    mRoom.RemoveGuest(guest.get());
  }
  mTutorial.FollowNamedGuests();
  CheckGoals();
  // A score that has reached the goal since serving ended wins; a won verdict stands.
  if (mFlow.closingTimer <= 0) mFlow.state = mGoals.Passes(GetScore()) ? kWon : mFlow.endState;
  SortByDepth(false);
}

// A guest whose visit is done waits a while, then wants to dance, with its partner when that
// one wants to dance too.
void TGameLevel::DanceWhenDone(TFestraGuest& guest, int dt) {
  TFestraGuest::TLevelState& state = guest.GetLevelState();
  if (guest.GetDesire() == kDesireDone) {
    if (state.waitTimer > 0) state.waitTimer -= dt;
    if (state.waitTimer > 0) return;
    guest.SetDesire(kDesireDance);
    state.waitTimer = kDanceWaitMs;
  }
  if (guest.GetDesire() != kDesireDance) return;
  const std::shared_ptr<TFestraGuest> partner = state.partner.lock();
  const bool partnerWants = partner && (partner->GetDesire() == kDesireDance ||
                                        (partner->GetDesire() == kDesireResit &&
                                         partner->GetDesireStep() == TFestraGuest::kDanceStep));
  if (partnerWants) {
    HandleDanceRequest(&guest, partner.get());
  } else if (!mIdentity.settings.needMatchBeforeDance) {
    HandleDanceRequest(&guest, nullptr);
  }
}

void TGameLevel::UpdateIntro() {
  if (mLevelDialog.GetParent() == this) return;
  if (mIdentity.kind.ShowsIntroPage()) {
    AddChild(&mLevelDialog, true);
    if (mIdentity.venue == 1 && mIdentity.level == 1 && FileExists(kPlanningTutorial)) {
      OpenScriptModal(kPlanningTutorial);
      HidePlanningButtons();
    }
  } else {
    PauseAction(kPausePlanning);
  }
  if (mLoadingBox) mLoadingBox->SetVisible(false);
  mRoom.GetSceneRoot()->SetVisible(true);
  if (mIdentity.kind.ShowsIntroPage()) PauseAnims(true);
}

void TGameLevel::WaitForPlanning() {
  TPrefs* prefs = ProfilePrefs();
  if (!prefs || prefs->GetInt(kSelectionDoneKey, 0, -1) != 1) return;
  PauseAction(kPausePlanning);
  prefs->SetInt(kSelectionDoneKey, 0, -1, true);
}

void TGameLevel::OpenPlanning() {
  // A level numbered 0 is the first: it plans, scores and saves as that level.
  if (mIdentity.venue == 0) mIdentity.venue = 1;
  if (mIdentity.level == 0) mIdentity.level = 1;
  const TString script = TString::Format("assets/scripts/selection scripts/selection%d.%d.lua",
                                         mIdentity.venue, mIdentity.level);
  // Without its selection script the level would wait for a choice no one offers.
  if (!FileExists(script)) {
    DebugLog("TGameLevel: no planning selection '%s'; the level starts without planning",
             script.c_str());
    PauseAction(kPausePlanning);
    return;
  }
  mFlow.state = kPlanningChoice;
  if (TWindowManager* manager = TWindowManager::Get()) manager->PushDialog(script, "", "", "");
}

void TGameLevel::PauseAction(int action) {
  switch (action) {
    case kPauseResume:
      if (mFlow.state == kPaused || mFlow.state == kUpgradeChoice) Resume();
      TakeFocus();
      break;
    case kPauseQuit:
      // The pause menu may have opened over the planning or upgrade choice of the level: the
      // level's screen goes with every window over it, so the player is never left in a
      // paused level with no menu.
      RecordLevelMetrics(kLeftLevel);
      if (TWindowManager* manager = TWindowManager::Get()) manager->DropModal(FindModalAncestor());
      break;
    case kPauseNoMap:
      DebugLog("Sorry, no metamap.");
      break;
    case kPausePlanning:
      SetUpPlanning();
      break;
    default:
      break;
  }
}

// During the endless upgrade choice the level already waits under the dialog; resuming it
// there would leave the choice made in the dialog untaken.
bool TGameLevel::RequestPause() {
  if (mFlow.state != kPaused && mFlow.state != kUpgradeChoice) TogglePause();
  return true;
}

void TGameLevel::Resume() {
  PauseAnims(false);
  if (mLevelMusic) mLevelMusic->Pause(false, -1);
  mIdentity.kind.StartPlayTimer();
  mFlow.state = mFlow.savedState;
  mFlow.lastTickTime = TPlatform::GetTime();
}

void TGameLevel::TogglePause() {
  if (mFlow.state == kLoading) return;
  if (mFlow.state == kPaused || mFlow.state == kUpgradeChoice) {
    Resume();
    return;
  }
  PauseAnims(true);
  if (mLevelMusic) mLevelMusic->Pause(true, -1);
  mIdentity.kind.PausePlayTimer();
  mFlow.savedState = mFlow.state;
  mFlow.state = kPaused;
  TWindowManager* manager = TWindowManager::Get();
  if (manager && FileExists(kPauseMenuScript)) {
    TModalWindow* menu = manager->PushDialog(kPauseMenuScript, "", "", "");
    manager->SetFocus(menu);
  } else {
    DebugLog("TGameLevel: no pause menu '%s'; p resumes the level", kPauseMenuScript);
  }
  mFlow.lastTickTime = TPlatform::GetTime();
}

void TGameLevel::PauseAnims(bool pause) {
  for (const auto& sprite : mRoom.GetAnimSprites()) {
    if (auto* animated = dynamic_cast<TAnimatedSprite*>(sprite.get())) animated->Pause(pause, -1);
  }
}

void TGameLevel::HideParentChild(const TString& name) {
  TWindow* window = GetParent() ? GetParent()->FindChild(name, -1) : nullptr;
  if (window) window->ClearFlags(kWindowVisible);
}

void TGameLevel::ShowParentChild(const TString& name) {
  TWindow* window = GetParent() ? GetParent()->FindChild(name, -1) : nullptr;
  if (window) window->AddFlags(kWindowVisible);
}

void TGameLevel::HidePlanningButtons() {
  HideParentChild(kPauseButton);
  if (TWindow* plan = FindChild(kLetsPlanButton, -1)) plan->ClearFlags(kWindowVisible);
}

void TGameLevel::RevealPlanningButtons() {
  ShowParentChild(kPauseButton);
  if (TWindow* plan = FindChild(kLetsPlanButton, -1)) plan->AddFlags(kWindowVisible);
}

int TGameLevel::GetScore() const {
  return mRoom.GetProps().headTable ? mRoom.GetProps().headTable->GetCoupleScore() : 0;
}

void TGameLevel::RecordLevelMetrics(int endState) {
  const int code = endState == kWon ? 0 : endState == kLost ? 1 : 2;
  const bool expert = mGoals.IsExpert(GetScore());
  mIdentity.kind.RecordLevelComplete(mIdentity.venue, mIdentity.level,
                                     static_cast<uint32_t>(mFlow.playTime), code, mFlow.guestsTotal,
                                     GetScore(), expert);
}
