// The level window's construction and teardown, its identity and the room's way into it.
#include "game/level/TGameLevel.h"

#include <cstdlib>

#include "game/fx/TEffectParams.h"
#include "game/level/GameLevelTask.h"
#include "game/level/LevelAssets.h"
#include "game/level/PlanningRecord.h"
#include "game/level/TLoadingBox.h"
#include "game/room/RoomLayers.h"
#include "game/room/TCakeTable.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraStateAnim.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TGuestBook.h"
#include "game/room/THintBox.h"
#include "game/room/TItemTable.h"
#include "game/room/TMovingParticle.h"
#include "game/room/TSMenu.h"
#include "game/room/TScoreTable.h"
#include "game/room/TSimpleIcon.h"
#include "game/room/TSpeaker.h"
#include "game/room/TStatusWidget.h"
#include "game/shell/TGameSettings.h"
#include "game/shell/TMetricsRecorder.h"
#include "game/shell/TShellState.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/media/TSound.h"
#include "tvlib/media/TSoundManager.h"
#include "tvlib/ui/TModalWindow.h"
#include "tvlib/ui/TWindowManager.h"

namespace {

constexpr const char* kSobbingSound = "assets/audio/sfx/aunt_sobs.ogg";
constexpr int kDislikeBase = 20;
constexpr int kLastPreference = 99;
constexpr float kRoomLeft = -400.0f, kRoomTop = -300.0f;

// The seed of the level's draws: the "randseed" setting when it is set, else the clock.
uint32_t LevelSeed() {
  TPlatform* platform = TPlatform::GetInstance();
  if (platform) {
    const TString text = platform->GetSetting(TGameLevel::kSeedSetting);
    if (text.Length() > 0) return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
  }
  return TPlatform::GetTime();
}

}  // namespace

TGameLevel::TGameLevel() {
  TakeFocus();
  BindScriptFunctions();
  mVelkaEvents.SetLevel(this);
  mIdentity.seed = LevelSeed();
  mRandom.Seed(mIdentity.seed);
  // The room objects' draws follow the same seed, and the animations' shared jitter starts
  // afresh: a level plays the same from its seed whatever was played before it.
  TvSrand(mIdentity.seed);
  TFestraStateAnim::ResetJitter();
  if (TGameSettings* settings = TGameSettings::Get(); settings && settings->GetPrefs())
    settings->GetPrefs()->SetInt(kSelectionDoneKey, 0, -1, true);
  mIdentity.level = 1;
  TWindowManager* manager = TWindowManager::Get();
  if (TModalWindow* top = manager ? manager->GetTopModal() : nullptr) top->DeleteAllTasks();
  CreateRoom();
  mTutorial.Init(this);
  mLoadingBox = TLoadingBox::Create(0);
  mLoadingBox->SetOwner(this);
  mLoadingBox->PlaceAt(static_cast<int>(kRoomLeft), static_cast<int>(kRoomTop), kAnchorTopLeft);
  mLoadingBox->Build();
  mRoom.GetSceneRoot()->SetVisible(false);
  mFlow.loadStep = 0;
  Start();
  GetShellState().inGame = true;
}

// The room goes with the members: its objects find no level from the first line on.
TGameLevel::~TGameLevel() {
  DetachRoom();
  Teardown();
  GetShellState().inGame = false;
  mLevelMetrics.SetInt("PointsEarned", GetScore());
  mLevelMetrics.Close();
}

// The level's screen passes the focus on to the level whenever it gets it back (after the pause
// menu or a question over the level closes), so that the pause keys reach the level again.
void TGameLevel::TakeFocus() {
  if (TModalWindow* screen = FindModalAncestor()) screen->SetFocusChild(this);
  TWindowManager* manager = TWindowManager::Get();
  if (!manager || manager->GetFocus() == this) return;
  mPreviousFocus = manager->GetFocus();
  manager->SetFocus(this);
}

// The room's root and the objects the loader fills in later.
void TGameLevel::CreateRoom() {
  mRoom.Create(TPoint{static_cast<int>(kRoomLeft), static_cast<int>(kRoomTop)});
  mHintBox = THintBox::Create(kLessonTextBoxLayer);
  mHintBox->SetOwner(this);
}

// The level's task joins the top modal window and loading begins.
void TGameLevel::Start() {
  mUpdateTask = new TUpdateGameLevelTask(this);
  TWindowManager* manager = TWindowManager::Get();
  if (TModalWindow* top = manager ? manager->GetTopModal() : nullptr) {
    top->AddTask(mUpdateTask);
  } else {
    DebugLog("TGameLevel::Start: no modal window for the level's task; the level stands still");
    delete mUpdateTask;
    mUpdateTask = nullptr;
  }
  mFlow.state = kLoading;
  mHand.Empty();
  mFlow.lastGuestShown = false;
  mFlow.lastTickTime = 0;
  mFlow.playTime = 0;
  mRoom.ClearDanceFloor();
  RestartPlannerIdleTimer();
  SetUpHintBox();
  TMetricsRecorder::Get().StartStoryTimer();
}

// The level's own sprites leave the room; the room lets its props and cast go.
void TGameLevel::Teardown() {
  mVelkaEvents.Clear();
  for (const std::shared_ptr<TSprite>& sprite :
       std::initializer_list<std::shared_ptr<TSprite>>{mHintBox, mLoadingBox, mIntroBubble}) {
    if (sprite && sprite->GetParent()) sprite->GetParent()->RemoveChild(sprite.get());
  }
  if (mLevelMusic && mIdentity.musicName.Length() > 0) mLevelMusic->Stop(-1);
  if (mLevelDialog.GetParent() == this) RemoveChild(&mLevelDialog);
  mHand.Empty();
  mRoom.Clear();
  mPopups.Clear();
  mFlow.kitchenOrders.clear();
}

void TGameLevel::AddMetricsCount(const char* key, int value) {
  GetMetricsReporter().AddCount(key, value);
}

int TGameLevel::RateSeatingMatch(const TFestraGuest* guest, const TFestraGuest* other) {
  if (!guest || !other) return 0;
  const int preference = guest->GetSeatingPreference();
  const int type = other->GetGuestType();
  if (preference == -1 || preference == type) return 1;
  if (preference == kDislikeBase + type) return -1;
  return preference >= kDislikeBase && preference <= kLastPreference ? 1 : 0;
}

// The sound is kept while the level lives, so that its instances can be stopped by handle.
int TGameLevel::StartSobbing() {
  if (!mSobbingSound)
    mSobbingSound = GetLevelSound(kSobbingSound, true, TSoundManager::kGroupEffects);
  return mSobbingSound ? mSobbingSound->Play(true) : -1;
}

void TGameLevel::StopSobbing(int handle) {
  if (mSobbingSound && handle >= 0) mSobbingSound->Stop(handle);
}

int TGameLevel::StartEffect(const TString& file, const TVec2* at) {
  TEffectParams params;
  if (at) params.position = *at;
  return mEffects.Load(ResolveAssetName(file, TAssetKind::kScript), at ? &params : nullptr);
}

void TGameLevel::PlayClickSound() {
  if (mIdentity.sounds.gameClick) mIdentity.sounds.gameClick->Play(false);
}

void TGameLevel::HandleGuestDesire(int desire, TFestraGuest* guest) {
  if (!guest || desire == kSpecialLevel17 || desire == kSpecialLevel18 || desire == kDesireSeatWait)
    return;
  if (desire == kDesireTissue || desire == kDesireCoffee) {
    ShowDesireIcon(desire, guest);
    return;
  }
  if (desire == kDesireSit) {
    mLevelMetrics.AddCount("TotalGuests", 1);
    guest->SetVisible(true);
    if (mIdentity.kind.WaitsInColumns()) {
      ShowDesireIcon(desire, guest);
      PlaceInWaitingColumn(guest);
      return;
    }
    for (const auto& g : mRoom.GetGuests()) {
      if (g.get() == guest) mRoom.GetNewArrivals().push_back(g);
    }
    return;
  }
  ApplyGuestDesire(guest, desire, true);
}
