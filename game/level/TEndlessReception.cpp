// The endless reception's state and its steps.
#include "game/level/TEndlessReception.h"

// The timer starts 1000 ms short of the delay, so TakeDueGroup's first group comes after just over
// a second.
void TEndlessReception::Start(const TEndlessSettings& settings) {
  mSettings = settings;
  mSettings.creationTimer = mSettings.creationDelay - 1000;
}

bool TEndlessReception::AddAngryTime(int dt) {
  mAngryTime += dt;
  return mAngryTime > kEndlessAngryLimitMs;
}

// Only the delay is subtracted, which keeps the overshoot. Example: delay 5000, timer 4990, dt 20
// gives a group and 10 left. One call yields at most one group.
int TEndlessReception::TakeDueGroup(TRandom& random, int dt) {
  mSettings.creationTimer += dt;
  if (mSettings.creationTimer <= mSettings.creationDelay) return 0;
  mSettings.creationTimer -= mSettings.creationDelay;
  return DrawGroupSize(random, mSettings.minGuests, mSettings.maxGuests);
}

TEndlessGuestPlan TEndlessReception::PlanGuest(TRandom& random,
                                               const std::vector<TSeatingCandidate>& guests,
                                               const std::vector<TSeatingCandidate>& tables,
                                               int patienceBonus) {
  ++mGuestsMade;
  return PlanEndlessGuest(random, mSettings, guests, tables, patienceBonus);
}

// An unreached goal answers {false, false} and changes nothing. Only the level, the goal and the
// pending count are copied back from the progress.
TEndlessReception::TGoalStep TEndlessReception::StepGoal(int score, int* level, int* goal) {
  if (!EndlessGoalReached(score, *goal)) return {};
  TEndlessProgress progress{*level, *goal, mUpgradesPending, mUpgradesTaken};
  const bool offer = ApplyEndlessGoal(&mSettings, &progress);
  *level = progress.level;
  *goal = progress.goal;
  mUpgradesPending = progress.upgradesPending;
  return {true, offer};
}

// Past kUpgradeSlots the taken count still rises and the pending count still falls, but no slot is
// written.
void TEndlessReception::TakeUpgrade(int upgrade, TUpgradeSlots* slots) {
  if (mUpgradesTaken < kUpgradeSlots) (*slots)[static_cast<size_t>(mUpgradesTaken)] = upgrade;
  ++mUpgradesTaken;
  --mUpgradesPending;
}
