// The endless reception's rules without a level: the range, group and type draws with their
// faulty inputs, the food waits by type, the seating wish, one whole guest from a seed, and
// the goal step with its floors and the eight upgrades.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/level/EndlessGenerator.h"

namespace {

TEST(EndlessRulesTest, RangesAndGroupsDrawWithinTheirBoundsAndNeverDivideByZero) {
  TRandom random(7);
  for (int i = 0; i < 500; ++i) {
    const int v = DrawFromRange(random, 1000, 1003);
    EXPECT_GE(v, 1000);
    EXPECT_LE(v, 1003);
    const int size = DrawGroupSize(random, 2, 3);
    EXPECT_TRUE(size == 2 || size == 3) << size;
  }
  // A second bound below the first, or a maximum below the minimum, gives the first.
  struct TCase {
    int first, second, drawn;
  };
  const TCase cases[] = {{5, 5, 5}, {9, 4, 9}, {0, -1, 0}, {3, -100, 3}, {-5, -5, -5}};
  for (const TCase& c : cases) {
    EXPECT_EQ(DrawFromRange(random, c.first, c.second), c.drawn) << c.first << ".." << c.second;
    EXPECT_EQ(DrawGroupSize(random, c.first, c.second), c.drawn);
  }
  // Bounds far apart do not overflow.
  const int wide = DrawFromRange(random, -2000000000, 2000000000);
  EXPECT_GE(wide, -2000000000);
}

TEST(EndlessRulesTest, TypesFollowThePercentsAndFallBackToTheLastTypeWithOne) {
  struct TCase {
    std::array<int, kGuestTypeCount> percents;
    std::set<int> types;
  };
  const TCase cases[] = {
      {{0, 0, 0, 100}, {3}},
      {{50, 0, 0, 0, 50}, {0, 4}},
      {{0, 0, 0, 0, 0, 0, 0, 0, 60, 40}, {8, 9}},
      // Summing to 30: draws above 30 go to type 5, the last with a percent.
      {{10, 0, 0, 0, 0, 20}, {0, 5}},
      {{}, {0}},                                // no percents at all
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 200}, {9}},  // more than 100
  };
  for (const TCase& c : cases) {
    TRandom random(3);
    std::map<int, int> drawn;
    for (int i = 0; i < 1000; ++i) ++drawn[DrawGuestType(random, c.percents)];
    std::set<int> types;
    for (const auto& [type, count] : drawn) types.insert(type);
    EXPECT_EQ(types, c.types);
  }
  // The share follows the percents.
  TRandom random(11);
  int women = 0;
  for (int i = 0; i < 4000; ++i) women += DrawGuestType(random, {25, 0, 0, 0, 75}) == 0;
  EXPECT_NEAR(women, 1000, 120);
}

TEST(EndlessRulesTest, DinnerAndCakeWaitsFollowTheTypeAndNeverFallBelow3000) {
  struct TCase {
    int type, ms, scaled;
  };
  const TCase cases[] = {
      {0, 8000, 8000},  {3, 8000, 12000}, {4, 8000, 4000}, {6, 9000, 4500}, {5, 8000, 3000},
      {5, 12000, 3000}, {5, 20000, 4000}, {4, 5000, 3000}, {9, 1000, 3000}, {7, 3001, 3001},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ScaleFoodWait(c.type, c.ms), c.scaled) << "type " << c.type << ", " << c.ms;
}

TEST(EndlessRulesTest, SeatingWishesPickAGuestOrATable) {
  const std::vector<TSeatingCandidate> none;
  const std::vector<TSeatingCandidate> guests = {{2, "female03"}, {6, "male03"}};
  const std::vector<TSeatingCandidate> oneTable = {{1, "mark_blue"}};
  const std::vector<TSeatingCandidate> tables = {{0, "mark_red"}, {1, "mark_blue"}};
  TRandom random(5);
  const TSeatingWish alone = DrawSeatingWish(random, none, none);
  EXPECT_EQ(alone.target, -1);
  EXPECT_EQ(alone.icon, TString(kAloneIcon));

  std::map<int, int> targets;
  for (int i = 0; i < 3000; ++i) {
    const TSeatingWish wish = DrawSeatingWish(random, guests, none);
    ++targets[wish.target];
    EXPECT_EQ(wish.icon, TString(wish.target % 20 == 2 ? "female03" : "male03"));
  }
  EXPECT_EQ(targets.size(), 4u);                    // 2, 6, 22 and 26
  EXPECT_NEAR(targets[22] + targets[26], 450, 80);  // avoiding: 15 in 100
  // Without guests the only table gives its colour + 100; it is never avoided alone.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(DrawSeatingWish(random, none, oneTable).target, 101);
  targets.clear();
  for (int i = 0; i < 4000; ++i) ++targets[DrawSeatingWish(random, guests, tables).target];
  // Half the guest wishes give way to a table wish.
  EXPECT_NEAR(targets[100] + targets[101] + targets[150] + targets[151], 2000, 150);
  EXPECT_GT(targets[150] + targets[151], 0);
}

TEST(EndlessRulesTest, AGuestIsDrawnWholeFromTheSeed) {
  TEndlessSettings settings;
  settings.typePercent = {0, 0, 0, 0, 0, 100};  // all type 5
  settings.attributeRanges = {{{30000, 30000},  // tolerance
                               {500, 500},      // sit
                               {4000, 4000},    // appetizer
                               {8000, 8000},    // dinner
                               {12000, 12000},  // cake
                               {2000, 2000},    // gift
                               {10, 10},        // drink
                               {20, 20},        // music
                               {30, 30},        // resit
                               {40, 40},        // coffee
                               {50, 50}}};      // tissue
  TRandom random(1);
  const TEndlessGuestPlan plan = PlanEndlessGuest(random, settings, {}, {}, 4000);
  EXPECT_EQ(plan.type, 5);
  EXPECT_EQ(plan.stepTimes, (std::array<int, kGuestStepCount>{500, 2000, 4000, 3000, 3000}));
  EXPECT_EQ(plan.drink, 10);
  EXPECT_EQ(plan.music, 20);
  EXPECT_EQ(plan.resit, 30);
  EXPECT_EQ(plan.coffee, 0);  // only the uncle
  EXPECT_EQ(plan.tissue, 0);  // only the aunt
  EXPECT_EQ(plan.seating.target, -1);
  EXPECT_EQ(plan.patience, 34000);

  settings.typePercent = {0, 0, 0, 0, 0, 0, 0, 0, 50, 50};
  bool uncle = false, aunt = false;
  for (int i = 0; i < 50; ++i) {
    const TEndlessGuestPlan p = PlanEndlessGuest(random, settings, {}, {}, 0);
    uncle |= p.type == kGuestUncle;
    aunt |= p.type == kGuestAunt;
    EXPECT_EQ(p.coffee, p.type == kGuestUncle ? 40 : 0);
    EXPECT_EQ(p.tissue, p.type == kGuestAunt ? 50 : 0);
  }
  EXPECT_TRUE(uncle && aunt);

  // The same seed makes the same guests.
  settings.typePercent = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
  settings.attributeRanges[kAttributeTolerance] = {20000, 40000};
  settings.attributeRanges[kAttributeWaitDinner] = {5000, 9000};
  TRandom a(99), b(99);
  for (int i = 0; i < 20; ++i) {
    const TEndlessGuestPlan x = PlanEndlessGuest(a, settings, {}, {{1, "mark"}}, 0);
    const TEndlessGuestPlan y = PlanEndlessGuest(b, settings, {}, {{1, "mark"}}, 0);
    EXPECT_EQ(x.type, y.type);
    EXPECT_EQ(x.stepTimes, y.stepTimes);
    EXPECT_EQ(x.patience, y.patience);
    EXPECT_EQ(x.seating.target, 101);
  }
}

TEST(EndlessRulesTest, EachGoalMakesTheReceptionHarderAndOffersUpgradesUntilEight) {
  TEndlessSettings settings;
  settings.creationDelay = 28000;
  settings.speedIncrease = 2500;
  for (auto& range : settings.attributeRanges) range = {1000, 2000};
  TEndlessProgress progress{1, 500, 0, 0};
  EXPECT_FALSE(EndlessGoalReached(499, 500));
  EXPECT_TRUE(EndlessGoalReached(500, 500));
  EXPECT_FALSE(EndlessGoalReached(0, 0));  // no goal is never reached
  EXPECT_FALSE(EndlessGoalReached(10, -5));

  const int delays[] = {25500, 23000, 20500, 18000, 15500, 13000, 10500, 10000, 10000};
  for (int goal = 0; goal < 9; ++goal) {
    SCOPED_TRACE(goal + 1);
    const bool offered = ApplyEndlessGoal(&settings, &progress);
    EXPECT_EQ(settings.creationDelay, delays[goal]);
    EXPECT_EQ(progress.level, goal + 2);
    EXPECT_EQ(progress.goal, 500 << (goal + 1));
    EXPECT_EQ(progress.upgradesPending, goal + 1);
    EXPECT_EQ(offered, goal + 1 < kEndlessUpgradeLimit);  // none taken: seven offers
  }
  // Patience and the sitting and food waits shrink; the gift wait and the chances stay.
  EXPECT_EQ(settings.attributeRanges[kAttributeTolerance], (std::array<int, 2>{386, 773}));
  EXPECT_EQ(settings.attributeRanges[kAttributeWaitCake], (std::array<int, 2>{386, 773}));
  EXPECT_EQ(settings.attributeRanges[kAttributeWaitGift], (std::array<int, 2>{1000, 2000}));
  EXPECT_EQ(settings.attributeRanges[kAttributeTissue], (std::array<int, 2>{1000, 2000}));

  // Taken upgrades count toward the eight.
  TEndlessProgress taken{1, 100, 0, 6};
  EXPECT_TRUE(ApplyEndlessGoal(&settings, &taken));   // 6 + 1
  EXPECT_FALSE(ApplyEndlessGoal(&settings, &taken));  // 6 + 2
  // A delay the script set below the floor stays; a goal does not overflow.
  settings.creationDelay = 5000;
  TEndlessProgress huge{1, 1500000000, 0, 0};
  ApplyEndlessGoal(&settings, &huge);
  EXPECT_EQ(settings.creationDelay, 5000);
  EXPECT_EQ(huge.goal, INT_MAX);
}

}  // namespace
