// The head table: the couple's happiness, moods, lock, kiss and dance.
#include "game/room/TScoreTable.h"
#include "game/room/RoomLayers.h"

#include <cmath>

#include "game/room/RoomArt.h"
#include "game/room/RoomCodes.h"
#include "game/room/TFestraStateAnim.h"
#include "game/room/TRoomLevel.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TRandom.h"
#include "tvlib/media/TSound.h"
#include "tvlib/media/TSoundManager.h"

namespace {

constexpr float kStepSeconds = 0.75f;
constexpr float kMostPerStep = 25.0f;
// The mood follows the happiness ratio: above 0.6666 happy, above 0.3333 normal, above 0 mad, else
// angry; a mad couple below 0.17 shakes.
constexpr float kHappyAbove = 0.6666f;
constexpr float kNormalAbove = 0.3333f;
constexpr float kShakeBelow = 0.17f;
constexpr int kCoupleFrameDelay = 100;
constexpr const char* kCoupleFolder = "images/character/Brides and Grooms/";
constexpr const char* kMoodNames[] = {"happy", "normal", "mad", "angry"};

}  // namespace

TScoreTable::TScoreTable(int layer)
    : TFestraObject(layer),
      mBride(TFestraStateAnim::Create(1)),
      mGroom(TFestraStateAnim::Create(1)),
      mDance(TFestraStateAnim::Create(kCoupleDanceLayer)) {}

TScoreTable::~TScoreTable() = default;

void TScoreTable::Setup(const TString& texture) {
  SetTexture(GetRoomTexture(texture));
  mAngrySound = TSound::Get(kAngrySound, true, TSoundManager::kGroupEffects);
  SetObjectType(kObjectHeadTable);
  GetCheckMark()->SetPosition(static_cast<float>(GetWidth() / 2),
                              static_cast<float>(GetHeight() / 2 + 6), kStoredAnchor);
}

// The states are added in the order of kMoodNames: for prefix "gen_b1" the first is
// "images/character/Brides and Grooms/gen_b1_happy.xml".
void TScoreTable::LoadCouple(const std::shared_ptr<TFestraStateAnim>& person, const char* prefix,
                             int x, int y) {
  person->ClearStates();
  for (const char* mood : kMoodNames) {
    person->AddState(TString::Format("%s%s_%s.xml", kCoupleFolder, prefix, mood));
  }
  AddChild(person);
  person->SetFrameDelay(kCoupleFrameDelay);
  person->PlayState(kNormal, 1);
  person->PlaceAt(x, y, kStoredAnchor);
  person->SetOwnScript(true);
  person->SetLayer(kCoupleLayer);
}

// Look 12 picks the second bride set, any other look the first.
void TScoreTable::LoadBrideAnims(int look) {
  LoadCouple(mBride, look == 12 ? "gen_b2" : "gen_b1", 90, 53);
}

void TScoreTable::LoadGroomAnims(int look) {
  LoadCouple(mGroom, look == 15 ? "gen_g2" : "gen_g1", 126, 53);
}

// Happiness starts full at the truncated maximum, so 99.5 gives 99.
void TScoreTable::SetMaxHappiness(float maximum) {
  mMaximum = maximum;
  mHappiness = std::trunc(maximum);
}

// A gain is dropped once pending already covers the gap to the maximum: with maximum 100,
// happiness 80 and pending 20, 20 <= 20 adds nothing. Pending stays within the maximum's size
// either way.
void TScoreTable::ChangeHappiness(float delta) {
  if (mLocked) return;
  if (delta > 0 && mMaximum - mHappiness <= mPending) delta = 0;
  const float bound = std::fabs(mMaximum);
  mPending = std::fmax(-bound, std::fmin(bound, mPending + delta));
}

// The couple score never drops below 0, and a negative award also takes that much happiness.
void TScoreTable::AddScore(int points) {
  mCoupleScore += points;
  if (mCoupleScore < 0) mCoupleScore = 0;
  if (points < 0) ChangeHappiness(static_cast<float>(points));
}

// Both values are truncated, so 66.9 of 100 gives 0.66: normal, not happy. A maximum of 0 or less
// counts as full.
float TScoreTable::GetHappinessRatio() const {
  const int maximum = TruncateToInt(mMaximum);
  if (maximum <= 0) return 1.0f;
  return static_cast<float>(TruncateToInt(mHappiness)) / static_cast<float>(maximum);
}

void TScoreTable::StepHappiness(int elapsedMs) {
  mStepTimer += static_cast<float>(elapsedMs) / 1000.0f;
  // At most one step per call: 2000 ms leaves 1.25 s on the timer for later calls.
  if (mStepTimer > kStepSeconds) {
    mStepTimer -= kStepSeconds;
    const float move =
        std::fabs(mPending) <= kMostPerStep ? mPending : std::copysign(kMostPerStep, mPending);
    mPending -= move;
    // Capped at the maximum but not floored, so happiness can fall to a ratio of 0 or less, which
    // is angry.
    mHappiness = std::fmin(mHappiness + move, mMaximum);
  }
  mPreviousMood = mMood;
  const float ratio = GetHappinessRatio();
  mMood = ratio > kHappyAbove ? kHappy : ratio > kNormalAbove ? kNormal : ratio > 0 ? kMad : kAngry;
  // Time in the present mood, back to 0 on each change; the kiss waits on it.
  mMoodTime = mMood == mPreviousMood ? mMoodTime + elapsedMs : 0;
}

void TScoreTable::Update(int elapsedMs) {
  // A locked couple only shakes, and its happiness stays put until ResetHappiness unlocks it.
  if (mLocked) {
    Shake();
    return;
  }
  StepHappiness(elapsedMs);
  if (mMood != mPreviousMood) {
    EnterMood();
    return;
  }
  if (mMood == kHappy) {
    if (mKissTimeLeft > 0) mKissTimeLeft -= elapsedMs;
    if (mMoodTime > kKissAfterMs) {
      Kiss();
    } else if (mBride->GetState() == kHappy && mKissTimeLeft <= 0) {
      mMoodTime = 0;
      PlayCouple(kNormal);
    }
  } else if (mMood == kMad && GetHappinessRatio() < kShakeBelow) {
    Shake();
  }
}

void TScoreTable::EnterMood() {
  mKissTimeLeft = 0;
  switch (mMood) {
    case kHappy:
      PlayCouple(kNormal);
      mKissCount = 0;
      break;
    case kNormal:
      PlayCouple(kNormal);
      break;
    case kMad:
      // Steam shows only the first time the couple turns mad; ResetHappiness allows it again.
      if (!mSteamShown) {
        StartEffect(kSteamEffect);
        mSteamShown = true;
      }
      PlayCouple(kMad);
      break;
    // Angry locks the table and raises a head-table problem for the heroine, unless there is no
    // level or it is loading.
    default: {
      mLocked = true;
      StartEffect(kAngryEffect);
      TRoomLevel* level = GetOwner();
      if (level && !level->IsLoading()) level->AddEvent(kEventHeadTable, 340, 0, 340, 0, 340, 50);
      PlayCouple(kAngry);
      if (mAngrySound) mAngrySound->Play(false);
      break;
    }
  }
}

void TScoreTable::PlayCouple(int state) {
  mBride->PlayState(state, 1);
  mGroom->PlayState(state, 1);
}

// b is drawn before a.
void TScoreTable::Shake() {
  // Each call puts the bride at one of four spots 0 or 1 pixel right of and below (89, 52), around
  // the (90, 53) she was loaded at; the groom stays still.
  const int down = TvRand() % 2;
  const int right = TvRand() % 2;
  mBride->PlaceAt(89 + right, 52 + down, kStoredAnchor);
}

void TScoreTable::Kiss() {
  mMoodTime = 0;
  mKissTimeLeft = kKissMs;
  PlayCouple(kHappy);
  mKissCount = (mKissCount + 1) % 3;
  StartEffect(kKissEffect);
}

void TScoreTable::StartEffect(const char* file) {
  // Nothing starts without an owning level; the null spot lets the file place the effect.
  if (TRoomLevel* level = GetOwner()) level->StartEffect(file, nullptr);
}

void TScoreTable::ResetHappiness() {
  // With pending cleared and happiness full, Update(0) recomputes the mood, and a changed mood is
  // entered at once.
  if (TRoomLevel* level = GetOwner()) level->RemoveEvent(kEventHeadTable);
  mLocked = false;
  mSteamShown = false;
  mHappiness = std::trunc(mMaximum);
  mMoodTime = 0;
  mPending = 0;
  Update(0);
  // Counted on each call, whether or not the table was locked.
  if (TRoomLevel* level = GetOwner()) level->AddMetricsCount("VelkaEventsCompleted", 1);
}

// The bride and groom leave the table for the target and are hidden there, and one looping dance
// animation on the target takes their place.
void TScoreTable::StartDance(const std::shared_ptr<TSprite>& target) {
  if (!target) {
    DebugLog("TScoreTable::StartDance: no sprite to dance on");
    return;
  }
  for (const auto& person : {mBride, mGroom}) {
    RemoveChild(person.get());
    target->AddChild(person);
    person->SetVisible(false);
  }
  mDance->ClearStates();
  mDance->AddState(kDance);
  mDance->SetFrameDelay(kCoupleFrameDelay);
  mDance->LoopState(0);
  target->AddChild(mDance);
  mDance->PlaceAt(490, 520, kStoredAnchor);
}
