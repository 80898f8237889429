// Guests: set-up, seats, queries, clicks, the level's state changes and saved state.
#include "game/room/TFestraGuest.h"
#include "game/room/RoomLayers.h"

#include <algorithm>

#include "game/room/RoomCodes.h"
#include "game/room/TFestraTable.h"
#include "game/room/TMovingParticle.h"
#include "game/room/TRoomLevel.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TRandom.h"

namespace {

constexpr int kCheckMarkX = 0;
constexpr int kCheckMarkY = 9;
// Ordinary guests have seven animation states; LoadAnimations adds one more for the uncle and the
// aunt.
constexpr int kBaseStates = 7;

}  // namespace

TFestraGuest::TFestraGuest(int layer)
    : TFestraStateAnim(layer),
      mRequestIcon(TFestraSprite::Create(kGuestIconLayer)),
      mStandingHighlight(TFestraSprite::Create(kGuestHighlightLayer)),
      mSeatedHighlight(TFestraSprite::Create(kGuestHighlightLayer)),
      mCheckMark(TFestraStateAnim::Create(kGuestCheckMarkLayer)) {
  // Icon, highlights and check mark start hidden and are shown only when a request, hover or
  // queued click needs them.
  mRequestIcon->SetVisible(false);
  AddChild(mRequestIcon);
  for (const auto& highlight : {mStandingHighlight, mSeatedHighlight}) {
    highlight->SetVisible(false);
    AddChild(highlight);
  }
  mCheckMark->AddState(kCheckMark);
  mCheckMark->SetOwnScript(true);
  mCheckMark->SetVisible(false);
  // The check mark sits 9 px below the guest's origin, keeping its own stored anchor.
  mCheckMark->PlaceAt(kCheckMarkX, kCheckMarkY, kStoredAnchor);
  AddChild(mCheckMark);
}

// A guest that ends while seated or asking for a tissue or coffee would leave its chair
// taken, its sobbing looping and its problem with the planner.
TFestraGuest::~TFestraGuest() {
  // The side request is ended first, while the owner level can still stop the sobbing and drop the
  // planner event.
  EndSideRequest();
  FreeSeat();
  RemoveBubble();
  mRequestIcon->SetVisible(false);
}

void TFestraGuest::LoadAnimations(const std::vector<TString>& names, int type) {
  // Names missing from the list load as empty states, so the state count always matches the guest
  // type.
  const int states = (type == kGuestUncle || type == kGuestAunt) ? kBaseStates + 1 : kBaseStates;
  for (int i = 0; i < states; ++i) {
    AddState(i < static_cast<int>(names.size()) ? names[i] : TString());
  }
  mGuestType = type;
  LoopState(kAnimIdle);
}

void TFestraGuest::SetFoodImages(const std::array<TString, kFoodImages>& images) {
  mFoodImages = images;
}

void TFestraGuest::SetStepTimes(const std::array<int, kSteps>& ms) {
  mStepTimes = ms;
  // The step timer starts on the wait before sitting, the first of the five times.
  mStepTimer = ms[0];
}

void TFestraGuest::SetSeat(const std::shared_ptr<TFestraTable>& table, int seat) {
  // The old seat is freed first, so that sitting down again on the same seat keeps it taken.
  FreeSeat();
  if (table) {
    // The last table and seat are remembered here and are not cleared by ClearSeat.
    mLastTable = table;
    mLastSeat = seat;
    table->SetOccupied(seat, true);
    RefreshRequestIcon();
  } else {
    mRequestIcon->SetVisible(false);
  }
  mTable = table;
  mSeat = seat;
  mSeatValue = 0;
}

void TFestraGuest::ClearSeat() {
  SetVisible(false);
  mRequestIcon->SetVisible(false);
  EndSideRequest();
  FreeSeat();
  mTable.reset();
  mSeat = -1;
}

void TFestraGuest::FreeSeat() {
  // A table the level has already dropped fails to lock, and no seat is marked free.
  if (const auto table = mTable.lock()) table->SetOccupied(mSeat, false);
}

void TFestraGuest::EndSideRequest() {
  TRoomLevel* level = GetOwner();
  // A handle or event id of -1 means none; both are reset even when the guest has no owner.
  if (mSobHandle >= 0) {
    if (level) level->StopSobbing(mSobHandle);
    mSobHandle = -1;
  }
  if (mPlannerEventId >= 0) {
    if (level) level->RemoveMatchingEvent(mPlannerEventCode, mPlannerEventId);
    mPlannerEventId = -1;
  }
}

int TFestraGuest::MoodThird() const {
  // At least 1, so GetMood never divides by zero: a maximum of 500 gives 166, one of 2 gives 1.
  return std::max(1, mMaxPatience / 3);
}

int TFestraGuest::GetMood() const {
  // With a third of 166: patience 500 gives 3, capped to 2 (normal); 200 gives 1 (warning); 100
  // gives 0 (alert).
  return std::min(2, mPatience / MoodThird());
}

bool TFestraGuest::IsInSpecialAnimState() const {
  const int state = GetState();
  // States 2 and 4 to 7; standing (3) is left out.
  return state >= kAnimEating && state <= kAnimProblem && state != kAnimStanding;
}

bool TFestraGuest::IsSeatedActivity() const {
  return IsInSpecialAnimState() || mDesire == kDesireSit;
}

bool TFestraGuest::WantsDance() const {
  return mDesire == kDesireDance || (mDesire == kDesireResit && mDesireStep == kDanceStep);
}

bool TFestraGuest::IsRequestDesire() const {
  return mDesire >= kDesireGift && mDesire <= kDesireDinner;
}

bool TFestraGuest::IsNextToGuestType(int type) {
  const auto table = mTable.lock();
  TRoomLevel* level = GetOwner();
  if (!table || !level) return false;
  // Only the seats directly left and right are checked; a null chair answer is skipped.
  for (const int seat : {mSeat - 1, mSeat + 1}) {
    const auto other = level->FindChair(table.get(), seat);
    if (other && other->GetGuestType() == type) return true;
  }
  return false;
}

bool TFestraGuest::ContainsId(int id) const {
  return std::find(mIds.begin(), mIds.end(), id) != mIds.end();
}

bool TFestraGuest::GetServedFlag(int kind) const {
  // A kind outside 0..9 reads as not served; SetServedFlag logs and ignores it.
  return kind >= 0 && kind < kServedKinds && mServed[kind];
}

void TFestraGuest::SetServedFlag(int kind, bool served) {
  if (kind < 0 || kind >= kServedKinds) {
    DebugLog("TFestraGuest::SetServedFlag: kind %d", kind);
    return;
  }
  mServed[kind] = served;
}

TRect TFestraGuest::GetCachedBounds(bool force) {
  // The cache is keyed on the animation state alone, so a move without a state change keeps the
  // old bounds unless forced.
  if (force || mBoundsState != GetState()) {
    mBoundsCache = GetBounds(0);
    mBoundsState = GetState();
  }
  return mBoundsCache;
}

TPoint TFestraGuest::GetAnchorPoint() {
  const TRect bounds = GetCachedBounds(false);
  return TPoint{bounds.left + mAnchorOffset.x, bounds.top + mAnchorOffset.y};
}

TPoint TFestraGuest::GetEffectPoint() {
  const TRect bounds = GetCachedBounds(false);
  return TPoint{bounds.left - 10, bounds.top - 45};
}

void TFestraGuest::SetMarkCount(int count) {
  mMarkCount = count;
  mCheckMark->ShowMark(count > 0);
}

bool TFestraGuest::OnGuestClicked(TPoint /*point*/, bool allowBusy, bool force) {
  TRoomLevel* level = GetOwner();
  if (!level) {
    DebugLog("TFestraGuest::OnGuestClicked -- Window is NULL.");
    return false;
  }
  // Waiting to sit, asking to change seat, the level's wait, a seated activity or force report
  // 1500; anything else reports 1501 only when busy clicks are allowed.
  if (IsSeatedActivity() || mDesire == kDesireSit || mDesire == kDesireResit ||
      mDesire == kDesireLevelWait || force) {
    level->OnObjectClicked(this, kClickGuest);
    return true;
  }
  if (!allowBusy) return false;
  level->OnObjectClicked(this, kClickGuestBusy);
  return true;
}

void TFestraGuest::SetDesire(int code) {
  // Codes 17 and 18 become special states, not desires; 17 also sets the desire to 16.
  if (code == kSpecialLevel17 || code == kSpecialLevel18) {
    SetSpecialState(code);
  } else {
    mDesire = code;
  }
  // Whenever the desire ends up as dance, the guest goes back to choosing.
  if (mDesire == kDesireDance) mSpecialState = kSpecialChoose;
}

void TFestraGuest::SetSpecialState(int code) {
  mSpecialState = code;
  if (code == kSpecialLevel17) mDesire = kDesireLevelWait;
  // Codes 17 and 18 move a step above 2 back by one, e.g. step 4 to 3; steps 0 to 2 stay.
  if ((code == kSpecialLevel17 || code == kSpecialLevel18) && mDesireStep > 2) --mDesireStep;
}

void TFestraGuest::AddPatienceBonus() {
  mGraceTimer = 0;
  // A frozen guest gets its grace timer reset but no patience and no new special state.
  if (mSpecialState == kSpecialFrozen) return;
  mPatience = std::min(mMaxPatience, mPatience + mPatienceRegain);
  mSpecialState = kSpecialChoose;
}

void TFestraGuest::BoostMood() {
  if (GetState() == kAnimProblem) return;
  mGraceTimer = 0;
  // E.g. maximum 500, patience 400: 400 + 250 is capped to 500.
  mPatience = std::min(mMaxPatience, mPatience + mMaxPatience / 2);
  mMoodChanged = true;
  const int state = GetState();
  if (state >= kAnimHappy && state <= kAnimUpset && mPatience == mMaxPatience) {
    // Happy is played only when the boost filled patience and the guest is happy, seated or upset;
    // TvRand() % 11 + 10 picks from 10 to 20.
    PlayState(kAnimHappy, TvRand() % 11 + 10);
  }
}

void TFestraGuest::DropPatienceThird() {
  const int third = MoodThird();
  // Below three full thirds the drop lands just under the current third's floor: third 166,
  // patience 200 loses 200 % 166 + 1 = 35, ending at 165 (alert). From 498 up a whole third goes.
  mPatience -= mPatience < 3 * third ? mPatience % third + 1 : third;
  mPatience = std::max(0, mPatience);
  mMoodChanged = true;
}

void TFestraGuest::PlayAngry() {
  mAngry = true;
  PlayState(kAnimUpset, 1);
}

// A change of seat is asked between two wishes: put back, the guest chooses its next one.
void TFestraGuest::SaveState() {
  mSaved = GetProgress();
  // Saved as choosing, so RestoreState makes the guest pick its next wish afresh.
  mSaved.special = kSpecialChoose;
}

void TFestraGuest::RestoreState() {
  ResumeProgress(mSaved);
}

TFestraGuest::TProgress TFestraGuest::GetProgress() const {
  return TProgress{mDesire, mDesireStep, mSpecialState, mStepTimer, GetState()};
}

void TFestraGuest::ResumeProgress(const TProgress& progress) {
  // The old bubble goes first, so the resumed wish does not show two.
  RemoveBubble();
  mDesire = progress.desire;
  mDesireStep = progress.step;
  mSpecialState = progress.special;
  mStepTimer = progress.stepTimer;
  LoopState(progress.anim);
  // A guest resumed while eating shows its course's full plate and no desire icon.
  if (progress.anim == kAnimEating) {
    ShowRequestIcon(mDesire, false);
    return;
  }
  if (progress.special == kSpecialWaiting) ShowNewRequestIcon(mDesire);
  if (TRoomLevel* level = GetOwner()) level->ShowDesireIcon(mDesire, this);
}

void TFestraGuest::ShowReadyToDance() {
  PlayState(kAnimHappy, 1);
  // The effect starts once per guest; only the happy pose repeats on later calls.
  if (mDanceEffectStarted) return;
  mDanceEffectStarted = true;
  if (TRoomLevel* level = GetOwner()) {
    const TPoint position = GetPosition();
    const TVec2 at{static_cast<float>(position.x), static_cast<float>(position.y)};
    level->StartEffect(kReadyToDanceEffect, &at);
  }
}

void TFestraGuest::RefreshIdleState() {
  if (IsSeatedActivity()) return;
  // Uses the plain maximum / 3: with 500, patience 167 idles and 166 turns impatient.
  const int wanted = mPatience > mMaxPatience / 3 ? kAnimIdle : kAnimImpatient;
  if (GetState() != wanted) LoopState(wanted);
}
