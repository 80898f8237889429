// Guests: the play tick. Patience drains, the next desire is chosen when the step timer runs
// out (the next course, or first a side request drawn once per guest), timed requests run
// out, and the seat-wait ends in a seating match or an angry guest.
#include <algorithm>

#include "game/room/RoomCodes.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TRoomLevel.h"
#include "tvlib/core/TRandom.h"

namespace {

// Step timer after a music or drink request, or after a coffee or tissue request drawn at a
// negative step.
constexpr int kSideRequestTimer = 1000;
// Wait of a dance-step guest with mDanceFlag 0, which wishes to resit instead of dancing.
constexpr int kDanceWait = 5000;
// The planner's balloon of a coffee or tissue request, beside the guest.
constexpr int kEventBalloonLeft = 50;
constexpr int kEventBalloonUpEven = 10;
constexpr int kEventBalloonUpOdd = 20;

// Fires when TvRand() % 101 falls below percent, so a chance of 0 never fires; each drawn request
// sets its own chance to 0.
bool ChanceFires(int percent) {
  return TvRand() % 101 < percent;
}

// These end in WaitOnDesire once patience falls to mRequestThreshold.
bool IsTimedRequest(int desire) {
  return desire == kDesireResit || desire == kDesireLevelWait || desire == kDesireDrink ||
         desire == kDesireMusic || desire == kDesireCoffee || desire == kDesireTissue;
}

}  // namespace

// Steps outside 0 to kSteps-1 give 0, a timer that is spent at once.
int TFestraGuest::StepTime(int step) const {
  return step >= 0 && step < kSteps ? mStepTimes[step] : 0;
}

int TFestraGuest::Update(int dt) {
  // This runs before the state returns, so the grace timer drains even for a frozen guest once
  // patience is below 1.
  if (mPatience < 1) mGraceTimer -= dt;
  if (mSpecialState == kSpecialFrozen) return kGuestNothing;
  if (mSpecialState == kSpecialLevel18) return kSpecialLevel18;
  if (mSpecialState == kSpecialLevel17) return kSpecialLevel17;
  // Set by ChooseDesire or DrawSideRequest and spent on the next tick, whatever the guest chose
  // then.
  if (mResitPending) {
    mResitPending = false;
    LoopState(kAnimSeated);
    // The wish to move lasts its allowance from the moment it shows, as the other timed
    // requests do: a guest that has waited long would otherwise ask and give up in one tick.
    mRequestThreshold = std::max(0, mPatience - mAllowances.resit);
    mDesire = kDesireResit;
    return kDesireResit;
  }
  // Outside the waiting state the step timer counts down first; the guest chooses only once the
  // timer is no longer above 0.
  if (mStepTimer > 0 && mSpecialState != kSpecialWaiting) {
    mStepTimer -= dt;
    const auto table = mTable.lock();
    if (table && (table->GetServiceCounter(TFestraTable::kCoffeeRequests) > 0 ||
                  table->GetServiceCounter(TFestraTable::kTissueRequests) > 0)) {
      // Drains only while the table has an open coffee or tissue request: dt 16 takes 1, and dt
      // below 10 takes nothing in integer division.
      mPatience = std::max(0, mPatience - dt / 10);
    }
    return kGuestNothing;
  }
  if (mSpecialState == kSpecialChoose) {
    if (mDesireStep == kSeatWaitStep) {
      mSeatWaitCountdown -= dt;
      const auto table = mTable.lock();
      // The wait ends when the table is gone, no neighbour seat is free, or the countdown passes
      // 0; only the timeout costs patience and the seating combo.
      if (!table || table->CountFreeNeighbours(mSeat) == 0 || mSeatWaitCountdown < 0) {
        EndSeatWait();
        if (mSeatWaitCountdown < 0) {
          DropPatienceThird();
          PlayAngry();
          if (TRoomLevel* level = GetOwner()) level->ResetSeatingCombo();
        }
        // No FinishChoice here: EndSeatWait has already advanced the desire and handed it to the
        // level.
        return kGuestNothing;
      }
    } else {
      ChooseDesire(dt);
    }
    return FinishChoice();
  }
  if (mSpecialState == kSpecialWaiting) return WaitOnDesire(dt);
  return kGuestNothing;
}

void TFestraGuest::ChooseDesire(int dt) {
  // Step 0 always wishes to sit, and each such tick adds dt to the level's PlayTime count.
  if (mDesireStep == 0) {
    mDesire = kDesireSit;
    if (TRoomLevel* level = GetOwner()) level->AddMetricsCount("PlayTime", dt);
    return;
  }
  // The dance step holds: a resit wish at this step comes back here, and a nonzero mDanceFlag
  // dances at once with no step timer.
  if (mDesire == kDesireDance || (mDesire == kDesireResit && mDesireStep == kDanceStep)) {
    mDesireStep = kDanceStep;
    if (mDanceFlag == 0) {
      mDesire = kDesireResit;
      mStepTimer = kDanceWait;
    } else {
      mStepTimer = 0;
      mDesire = kDesireDance;
    }
    return;
  }
  // Forces the resit path without a draw and zeroes the resit chance so it is not drawn later.
  if (mInterruptRequest) {
    mInterruptRequest = false;
    SaveState();
    mResitPending = true;
    RemoveBubble();
    mChances.resit = 0;
    // The course of the current step: desire N is wished at step N, as in AdvanceDesire.
    mDesire = mDesireStep;
    return;
  }
  if (!DrawSideRequest()) mDesire = mDesireStep;
}

// The side requests in their order; the first drawn wins and is never drawn again.
bool TFestraGuest::DrawSideRequest() {
  // At patience 800 with an allowance of 300, the request runs out when patience reaches 500.
  if (ChanceFires(mChances.music)) {
    mChances.music = 0;
    mDesire = kDesireMusic;
    mRequestThreshold = mPatience - mAllowances.music;
    return true;
  }
  if (ChanceFires(mChances.drink)) {
    mChances.drink = 0;
    mDesire = kDesireDrink;
    mRequestThreshold = mPatience - mAllowances.drink;
    return true;
  }
  if (ChanceFires(mChances.coffee)) {
    mChances.coffee = 0;
    RaisePlannerEvent(kEventCoffee);
    mDesire = kDesireCoffee;
    mRequestThreshold = mPatience - mAllowances.coffee;
    mStepTimer = StepTime(mDesireStep);
    LoopState(kAnimProblem);
    return true;
  }
  if (ChanceFires(mChances.tissue)) {
    mChances.tissue = 0;
    RaisePlannerEvent(kEventTissue);
    mDesire = kDesireTissue;
    mRequestThreshold = mPatience - mAllowances.tissue;
    if (TRoomLevel* level = GetOwner()) mSobHandle = level->StartSobbing();
    LoopState(kAnimProblem);
    return true;
  }
  TRoomLevel* level = GetOwner();
  // Resit is offered only by a level that allows seat changes, and only while the desire is a
  // request.
  const bool mayResit = level && level->AllowsSeatChanges() && IsRequestDesire();
  // A guest the level keeps from changing seats does not take the draw: it goes on to its
  // next course rather than asking again for the one it has had.
  if (mayResit && ChanceFires(mChances.resit) && !mNoResit) {
    // The desire is left as it was; RestoreState brings the saved state back when the resit wish
    // runs out in WaitOnDesire.
    SaveState();
    mResitPending = true;
    RemoveBubble();
    mChances.resit = 0;
    return true;
  }
  return false;
}

// Without a level nothing is raised, and the stored event code and id stay as they were.
void TFestraGuest::RaisePlannerEvent(int code) {
  TRoomLevel* level = GetOwner();
  if (!level) return;
  const TPoint at = GetPosition();
  const int up = mSeat % 2 == 0 ? kEventBalloonUpEven : kEventBalloonUpOdd;
  mPlannerEventCode = code;
  // A guest at (200, 300) on an odd seat gets its balloon at (150, 280).
  mPlannerEventId =
      level->AddEvent(code, at.x, at.y, at.x - kEventBalloonLeft, at.y - up, at.x, at.y);
}

// Timers and steps change only below the dance step; resit and level-wait keep the timer they were
// given.
int TFestraGuest::FinishChoice() {
  mSpecialState = kSpecialWaiting;
  if (mDesireStep < kDanceStep) {
    if (mDesire == kDesireMusic || mDesire == kDesireDrink) {
      mStepTimer = kSideRequestTimer;
    } else if (mDesire == kDesireTissue || mDesire == kDesireCoffee) {
      mStepTimer = mDesireStep < 0 ? kSideRequestTimer : StepTime(mDesireStep);
    } else if (mDesire != kDesireResit && mDesire != kDesireLevelWait) {
      if (mDesire < kDesireMusic) {
        if (TRoomLevel* level = GetOwner()) level->ShowDesireIcon(mDesire, this);
      }
      // Courses below cake advance the step and time the new one: a course chosen at step 2 waits
      // StepTime(3).
      if (mDesire < kDesireCake) ++mDesireStep;
      mStepTimer = StepTime(mDesireStep);
    }
  }
  ShowNewRequestIcon(mDesire);
  return mDesire;
}

int TFestraGuest::EndSeatWait() {
  // Pays the patience bonus, then restarts the desires from step 1 through AdvanceDesire.
  AddPatienceBonus();
  mDesire = kDesireGift;
  mDesireStep = 1;
  RemoveBubble();
  const int desire = AdvanceDesire();
  if (TRoomLevel* level = GetOwner()) level->HandleGuestDesire(desire, this);
  return desire;
}

int TFestraGuest::WaitOnDesire(int dt) {
  TRoomLevel* level = GetOwner();
  if (mDesire == kDesireSeatWait) {
    mSeatWaitCountdown -= dt;
    const auto table = mTable.lock();
    if (!table || table->CountFreeNeighbours(mSeat) == 0 || mSeatWaitCountdown < 0) {
      EndSeatWait();
      if (mSeatWaitCountdown < 0) {
        int rating = 0;
        if (table && level) {
          for (const int seat : {mSeat - 1, mSeat + 1}) {
            // A neighbour that has left is skipped.
            if (const auto other = level->FindChair(table.get(), seat)) {
              rating += level->RateSeatingMatch(this, other.get());
            }
          }
        }
        // The award needs a preference from 20 to 99 and ratings that sum to the seated neighbour
        // count, for example 2 for a middle seat with both neighbours present.
        const bool prefers = mSeatingPreference >= 20 && mSeatingPreference <= 99;
        const int seated =
            table ? table->CountNeighbours(mSeat) - table->CountFreeNeighbours(mSeat) : 0;
        if (prefers && rating == seated) {
          if (level) level->AwardSeatingMatch(this);
        } else {
          DropPatienceThird();
          PlayAngry();
          if (level) level->ResetSeatingCombo();
        }
      }
    }
    return kGuestNothing;
  }
  // Mood is read before and after the drain, so a change of third redraws the icon on the same
  // tick.
  const int third = GetMood();
  // Drains the full dt, unless the level holds this guest's patience.
  if (!level || !level->HoldsPatienceOf(*this)) mPatience = std::max(0, mPatience - dt);
  if (GetMood() != third || mMoodChanged) {
    mMoodChanged = false;
    RemoveBubble();
    if (level) level->ShowDesireIcon(mDesire, this);
  }
  if (mPatience == 0) return kGuestPatienceOut;
  // Coffee and tissue end and flag a redraw, a resit restores the saved state and returns its
  // desire, and the others report the request out.
  if (IsTimedRequest(mDesire) && mPatience <= mRequestThreshold) {
    if (mDesire == kDesireCoffee || mDesire == kDesireTissue) {
      EndSideRequest();
      mMoodChanged = true;
    }
    mPatience -= mRequestPenalty;
    if (mPatience <= 0) {
      mPatience = 0;
      return kGuestPatienceOut;
    }
    if (mDesire == kDesireResit) {
      RestoreState();
      return mDesire;
    }
    return kGuestRequestOut;
  }
  return kGuestNothing;
}

void TFestraGuest::HoldNextDesire() {
  // With a zero step timer, the next Update chooses at once.
  mDesire = kDesireNone;
  mSpecialState = kSpecialChoose;
  mStepTimer = 0;
}

int TFestraGuest::AdvanceDesire() {
  if (mSpecialState == kSpecialLevel18) {
    mSpecialState = kSpecialWaiting;
    return mDesire;
  }
  if (mDesireStep < kSteps) mDesire = mDesireStep;
  mSpecialState = kSpecialWaiting;
  if (mDesire < kDesireCake) ++mDesireStep;
  // Only desires 0 to coffee time the new step; all other desires get no step timer.
  mStepTimer = (mDesire >= 0 && mDesire <= kDesireCoffee) ? StepTime(mDesireStep) : 0;
  if (mDesire == kDesireGift || mDesire == kDesireDinner || mDesire == kDesireCake) {
    ShowNewRequestIcon(mDesire);
  }
  return mDesire;
}
