// The endless reception's draws and its goal step.
#include "game/level/EndlessGenerator.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Draws modulo 100 give 0 to 99. Draws modulo 1001 give 0 to 1000.
constexpr int kPercentDraw = 100;
constexpr int kWishDraw = 1001;
// Below this draw a guest wish turns into avoiding the type; a table wish into avoiding the
// colour.
constexpr int kAvoidBelow = 150;
// Below this draw a guest wish gives way to a table wish.
constexpr int kTableWishBelow = 500;
// In enum order these are the tolerance, sit, appetizer, dinner and cake attributes (0 to 4), so
// the gift wait (5) and the request chances never shrink at a goal.
constexpr int kFirstShrinkingAttribute = kAttributeTolerance;
constexpr int kLastShrinkingAttribute = kAttributeWaitCake;
constexpr double kGoalShrink = 0.9;

// The modulus must be above 0. DrawFromRange clamps it to at least 1, and DrawSeatingWish only
// draws over lists it has checked are not empty.
int Draw(TRandom& random, int modulus) {
  return random.Next() % modulus;
}

int DrawAttribute(TRandom& random, const TEndlessSettings& settings, TGuestAttribute attribute) {
  // The {first, second} pair is picked by the attribute's enum value.
  const auto& range = settings.attributeRanges[static_cast<size_t>(attribute)];
  return DrawFromRange(random, range[0], range[1]);
}

}  // namespace

int DrawFromRange(TRandom& random, int first, int second) {
  // The span is worked out in 64 bits so that second - first + 1 cannot overflow an int. It is
  // then clamped to 1..INT_MAX. Example: {3000, 5000} gives a span of 2001 and results from 3000
  // to 5000. {5, 2} gives a span of -2, clamped to 1, so the draw is always 0 and the result 5.
  const int64_t span = std::max<int64_t>(static_cast<int64_t>(second) - first + 1, 1);
  const int64_t modulus = std::min<int64_t>(span, INT_MAX);
  return static_cast<int>(first + Draw(random, static_cast<int>(modulus)));
}

int DrawGroupSize(TRandom& random, int minGuests, int maxGuests) {
  return DrawFromRange(random, minGuests, maxGuests);
}

int DrawGuestType(TRandom& random, const std::array<int, kGuestTypeCount>& percents) {
  // Example: percents {50, 30, 20, 0, ...} with r = 65. The sum is 50 at type 0, below 65; it is
  // 80 at type 1, so type 1 is returned. The loop never returns a type with a percent of 0,
  // because any earlier type would already have reached r.
  const int r = Draw(random, kPercentDraw) + 1;
  int sum = 0;
  int lastWithPercent = 0;
  for (int type = 0; type < kGuestTypeCount; ++type) {
    const int percent = percents[static_cast<size_t>(type)];
    sum += percent;
    if (sum >= r) return type;
    if (percent > 0) lastWithPercent = type;
  }
  return lastWithPercent;
}

int ScaleFoodWait(int type, int ms) {
  double factor = 1.0;
  if (type == 3) {
    factor = 1.5;
  } else if (type == 4 || type == 6) {
    factor = 0.5;
  } else if (type == 5) {
    factor = 0.2;
  }
  // A factor of 1.0 keeps ms as it is. Example: type 5 with 12000 ms gives 2400, which the floor
  // raises to 3000.
  const int scaled = factor == 1.0 ? ms : static_cast<int>(ms * factor);
  return std::max(scaled, kEndlessFoodWaitFloorMs);
}

TSeatingWish DrawSeatingWish(TRandom& random, const std::vector<TSeatingCandidate>& guests,
                             const std::vector<TSeatingCandidate>& tables) {
  // The guest is alone unless one of the candidate lists gives a target.
  TSeatingWish wish{-1, kAloneIcon};
  bool wantsTable = true;
  if (!guests.empty()) {
    const TSeatingCandidate& guest =
        guests[static_cast<size_t>(Draw(random, static_cast<int>(guests.size())))];
    wish.target =
        Draw(random, kWishDraw) >= kAvoidBelow ? guest.code : guest.code + kAvoidTypeShift;
    wish.icon = guest.icon;
    // With no guest candidates wantsTable stays true, so a table is tried directly.
    wantsTable = Draw(random, kWishDraw) < kTableWishBelow;
  }
  if (wantsTable && !tables.empty()) {
    const int count = static_cast<int>(tables.size());
    const TSeatingCandidate& table = tables[static_cast<size_t>(Draw(random, count))];
    // The avoid draw is made only when there is more than one table. With one table the generator
    // is drawn once less, which shifts every later draw of the same seed.
    const bool avoid = count > 1 && Draw(random, kWishDraw) < kAvoidBelow;
    wish.target = table.code + (avoid ? kAvoidColourShift : kTableColourShift);
    wish.icon = table.icon;
  }
  return wish;
}

TEndlessGuestPlan PlanEndlessGuest(TRandom& random, const TEndlessSettings& settings,
                                   const std::vector<TSeatingCandidate>& guests,
                                   const std::vector<TSeatingCandidate>& tables,
                                   int patienceBonus) {
  TEndlessGuestPlan plan;
  plan.type = DrawGuestType(random, settings.typePercent);
  // These draws are made in the order sit, gift, appetizer, dinner, cake, not in enum order.
  // Reordering them would change what a seed produces.
  const int sit = DrawAttribute(random, settings, kAttributeWaitSit);
  const int gift = DrawAttribute(random, settings, kAttributeWaitGift);
  const int appetizer = DrawAttribute(random, settings, kAttributeWaitAppetizer);
  const int dinner = DrawAttribute(random, settings, kAttributeWaitDinner);
  const int cake = DrawAttribute(random, settings, kAttributeWaitCake);
  plan.stepTimes = {sit, gift, appetizer, ScaleFoodWait(plan.type, dinner),
                    ScaleFoodWait(plan.type, cake)};
  plan.drink = DrawAttribute(random, settings, kAttributeDrink);
  plan.music = DrawAttribute(random, settings, kAttributeMusic);
  plan.resit = DrawAttribute(random, settings, kAttributeResit);
  // Coffee and tissue chances are drawn only for the uncle and the aunt, so other types take fewer
  // draws from the generator.
  if (plan.type == kGuestUncle) plan.coffee = DrawAttribute(random, settings, kAttributeCoffee);
  if (plan.type == kGuestAunt) plan.tissue = DrawAttribute(random, settings, kAttributeTissue);
  plan.seating = DrawSeatingWish(random, guests, tables);
  // Patience is the last draw of a guest. The bonus is added after the draw, so it does not affect
  // the sequence.
  plan.patience = DrawAttribute(random, settings, kAttributeTolerance) + patienceBonus;
  return plan;
}

bool EndlessGoalReached(int score, int goal) {
  return goal > 0 && score >= goal;
}

bool ApplyEndlessGoal(TEndlessSettings* settings, TEndlessProgress* progress) {
  for (int a = kFirstShrinkingAttribute; a <= kLastShrinkingAttribute; ++a) {
    // Each bound is truncated toward zero. Example: 10000 becomes 9000, and 7 becomes 6.
    for (int& bound : settings->attributeRanges[static_cast<size_t>(a)])
      bound = static_cast<int>(bound * kGoalShrink);
  }
  const int delay = settings->creationDelay;
  // Example: a delay of 60000 with an increase of 10000 gives max(50000, 10000) = 50000. A delay
  // of 15000 gives max(5000, 10000) = 10000. A delay of 8000 gives max(-2000, 8000) = 8000.
  settings->creationDelay =
      std::max(delay - settings->speedIncrease, std::min(delay, kEndlessMinDelayMs));
  ++progress->upgradesPending;
  ++progress->level;
  // A goal above INT_MAX / 2 saturates at INT_MAX instead of overflowing when doubled.
  progress->goal = progress->goal > INT_MAX / 2 ? INT_MAX : progress->goal * 2;
  // The pending count has already been raised here. Example: 3 taken and 4 pending gives 7, below
  // 8, so the answer is true.
  return progress->upgradesTaken + progress->upgradesPending < kEndlessUpgradeLimit;
}
