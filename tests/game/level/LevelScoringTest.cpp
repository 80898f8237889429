// The level's scoring on the harness: the base points, the score's floor in both places it is
// kept, the point and combo pop-ups with their explosions, the seating combo's cap, the
// request penalty with its grace, the goals, and the pop-up queue.
#include <gtest/gtest.h>

#include "game/room/GuestCodes.h"
#include "tests/game/level/ServingFixture.h"

namespace {

class LevelScoringTest : public ServingTest {
 protected:
  // Each PutEffect gives an effect name the number of effects its file holds; the normal and
  // lost-points explosions hold none, so in these tests only the small, medium and large
  // explosions change the effect counts that are compared.
  void SetUp() override {
    ServingTest::SetUp();
    PutEffect("fx_small_point_explosion", 1);
    PutEffect("fx_medium_point_explosion", 2);
    PutEffect("fx_large_point_explosion", 3);
    PutEffect("fx_normal_point_explosion", 0);
    PutEffect("fx_lost_points", 0);
  }
};

TEST_F(LevelScoringTest, TheNineBasePointsAreTheDesignedOnes) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  const TGameLevel::TPoints& p = level->GetPoints();
  // The values are listed in the same order as the designed numbers below, so a failure's streamed
  // index names the field: 0 is seating, 5 is reseat, 8 is dance.
  const int values[] = {p.seating, p.appetizer, p.dinner, p.cake, p.gift,
                        p.reseat,  p.song,      p.drink,  p.dance};
  const int designed[] = {30, 20, 20, 20, 10, 100, 200, 200, 20};
  for (size_t i = 0; i < std::size(designed); ++i) EXPECT_EQ(values[i], designed[i]) << i;
}

TEST_F(LevelScoringTest, TheScoreGoesToBothPlacesAndNeverBelowZero) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  struct TCase {
    int points, score;
  };
  // Each step adds to the score left by the one before, and the floor is applied after each
  // addition, so a loss is not carried over: 20 gives 20, -50 gives 0 (not -30), a second -50
  // stays 0, then 30, 230 and 130.
  const TCase cases[] = {{20, 20}, {-50, 0}, {-50, 0}, {30, 30}, {200, 230}, {-100, 130}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.points);
    level->AddScore(c.points);
    EXPECT_EQ(Score(*level), c.score);
    EXPECT_EQ(Shown(*level), c.score);
  }
}

TEST_F(LevelScoringTest, ComboPopupsExplodeFromThreeAndGrowAtFiveAndSeven) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  // The explosions' files hold 1 (small), 2 (medium) and 3 (large) effects.
  const int effects[] = {0, 0, 0, 1, 1, 2, 2, 3, 3};
  // Explosions start at combo 3 and grow at 5 and 7: combos 0 to 2 add nothing, 3 and 4 add the
  // small explosion's 1 effect, 5 and 6 the medium's 2, 7 and 8 the large's 3.
  for (int combo = 0; combo <= 8; ++combo) {
    SCOPED_TRACE(combo);
    // Effects from earlier combos stay in the list, so only the difference made by this pop-up is
    // compared.
    const int before = level->GetEffects().GetCount();
    level->ShowPointsPopup(combo, 300, 200, TGameLevel::kPopupCombo, nullptr, TString());
    EXPECT_EQ(level->GetEffects().GetCount() - before, effects[combo]);
  }
}

TEST_F(LevelScoringTest, PointTextsFormatTheNumberApartFromTheLabel) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  // In "scoreOdd" the doubled percent sign is shown as one, giving "100% fresh +20"; in
  // "dinnerCombo" the value replaces %1%, giving "Dinner x 4".
  UseStrings({{"scoreOdd", "100%% fresh "},
              {"scoreCombo", "Combo!"},
              {"dinnerCombo", "Dinner x %1%"},
              {"scoreBonus", "Bonus "}});
  const int lostBefore = Plays("audio/sfx/lost_points.ogg");
  struct TCase {
    int value, kind;
    const char* label;
    const char* text;
  };
  // Positive points and bonuses get a "+" sign after their label, while 0 and losses show the bare
  // number in their own colour; a combo with no label shows "x" and the value above the
  // "scoreCombo" text.
  const TCase cases[] = {
      {20, TGameLevel::kPopupPoints, "scoreOdd",
       "<outline color=\"46380a\" size=\"2\">100% fresh +20</outline>"},
      {0, TGameLevel::kPopupPoints, "", "<outline color=\"410516\" size=\"2\">0</outline>"},
      {-50, TGameLevel::kPopupPoints, "", "<outline color=\"410516\" size=\"2\">-50</outline>"},
      {200, TGameLevel::kPopupBonus, "",
       "<outline color=\"401045\" size=\"2\">Bonus +200</outline>"},
      {2, TGameLevel::kPopupCombo, "",
       "<outline color=\"000000\" size=\"2\">x 2\nCombo!</outline>"},
      {4, TGameLevel::kPopupCombo, "dinnerCombo",
       "<outline color=\"000000\" size=\"2\">Dinner x 4</outline>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    level->ShowPointsPopup(c.value, 100, 300, c.kind, nullptr, c.label);
    EXPECT_EQ(LastPopupText(*level), c.text);
  }
  EXPECT_EQ(Plays("audio/sfx/lost_points.ogg") - lostBefore, 2) << "0 and -50 are losses";
  EXPECT_EQ(Score(*level), 0) << "a pop-up adds no points";
}

TEST_F(LevelScoringTest, TheSeatingComboMultipliesUpToTen) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  auto guest = Guest(*level, 0, 0);
  int total = 0;
  // The n-th match in a row scores min(n, 10) times the 30 seating points: the third adds 90, the
  // eleventh and twelfth add 300 each, so the total after twelve is 1650 + 600 = 2250.
  for (int combo = 1; combo <= 12; ++combo) {
    SCOPED_TRACE(combo);
    level->AwardSeatingMatch(guest.get());  // the first plainly, then as a combo
    ASSERT_EQ(level->GetHand().GetCombo(), combo);
    total += std::min(combo, 10) * 30;
    EXPECT_EQ(Score(*level), total);
  }
}

TEST_F(LevelScoringTest, ARequestLeftTooLongCostsFiftyOncePerGrace) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  auto guest = Guest(*level, 0, 0);
  level->AddScore(120);
  struct TCase {
    int graceLeft;  // what is left of the guest's grace when its request runs out
    int score;
  };
  // Starting from 120: grace 0 costs 50 (70) and restarts the timer; the next case leaves that
  // full timer as it is, so nothing is lost; 1 ms left is still grace; 0 costs 50 again (20); -5
  // costs 50 but the floor holds the score at 0.
  const TCase cases[] = {{0, 70}, {TGameLevel::kRequestGraceMs, 70}, {1, 70}, {0, 20}, {-5, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.graceLeft);
    // The full-grace case relies on the restart done by the penalty before it rather than setting
    // the timer itself.
    if (c.graceLeft != TGameLevel::kRequestGraceMs) guest->StartGraceTimer(c.graceLeft);
    level->ApplyGuestDesire(guest.get(), kGuestPatienceOut, true);
    EXPECT_EQ(Score(*level), c.score);
  }
  EXPECT_EQ(guest->GetGraceTimer(), TGameLevel::kRequestGraceMs) << "each penalty restarts it";
}

// A song request's bubble stands for the level's time for requests (its list stays over the
// guest's head); a seat's, a drink's and a course's stand until the next bubble replaces them.
TEST_F(LevelScoringTest, RequestBubblesStandOverTheGuestForTheirTime) {
  TGameLevel* level = Serve();  // request bubbles 3000 ms
  ASSERT_NE(level, nullptr);
  // With guests still to come, the level keeps serving while the ticks run.
  level->SetGuestsTotal(10);
  struct TCase {
    int desire;
    int ms;  // how long the bubble stands; 0: until the next one
  };
  const TCase cases[] = {
      {kDesireSit, 0}, {kDesireMusic, 3000}, {kDesireDrink, 0}, {kDesireDinner, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.desire);
    auto guest = Guest(*level, 0, -1);
    guest->SetSpecialState(kSpecialFrozen);  // the guest's own timing stands still
    level->ShowDesireIcon(c.desire, guest.get());
    ASSERT_NE(guest->GetBubble(), nullptr);
    const TPoint at = guest->GetBubble()->GetPosition();
    // A bubble that stands until the next one is run for 20000 ms instead of its time; for the
    // song's 3000 ms, the bubble is checked 5 ticks before its end and again 5 ticks after it.
    RunTicks((c.ms ? c.ms : 20000) / TGameLevel::kTickMs - 5);
    ASSERT_NE(guest->GetBubble(), nullptr);
    EXPECT_EQ(guest->GetBubble()->GetPosition().y, at.y) << "it does not move";
    RunTicks(10);
    EXPECT_EQ(guest->GetBubble() == nullptr, c.ms != 0);
  }
}

TEST_F(LevelScoringTest, TheGoalsAreReachedOnceEachInOrder) {
  TGameLevel* level = Serve();  // goal 50, expert goal 100
  ASSERT_NE(level, nullptr);
  PutEffect("fx_goal_reached", 1);
  PutEffect("fx_expert_goal_reached", 2);
  const int endSound = Plays("assets/audio/sfx/end_of_level.ogg");
  struct TCase {
    int points;
    bool goal, expert;
    int effects;
  };
  // The goal is reached at exactly 50 (40 + 10) with its 1 effect; dropping to 0 does not take it
  // back, and 200 more reach the expert goal with its 2 effects; no goal fires a second time.
  const TCase cases[] = {{40, false, false, 0},
                         {10, true, false, 1},
                         {-50, true, false, 0},
                         {200, true, true, 2},
                         {10, true, true, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.points);
    const int before = level->GetEffects().GetCount();
    level->AddScore(c.points);
    level->CheckGoals();
    EXPECT_EQ(level->IsGoalReached(), c.goal);
    EXPECT_EQ(level->IsExpertGoalReached(), c.expert);
    EXPECT_EQ(level->GetEffects().GetCount() - before, c.effects);
  }
  // Across all five checks, the end-of-level sound plays only once.
  EXPECT_EQ(Plays("assets/audio/sfx/end_of_level.ogg") - endSound, 1);
  // Both goals in one check: goal first, then the expert goal.
  TGameLevel* again = Serve();
  ASSERT_NE(again, nullptr);
  const int before = again->GetEffects().GetCount();
  again->AddScore(500);
  again->CheckGoals();
  EXPECT_TRUE(again->IsGoalReached() && again->IsExpertGoalReached());
  // Three effects: the goal's 1 and the expert goal's 2, both from one check.
  EXPECT_EQ(again->GetEffects().GetCount() - before, 3);
}

TEST_F(LevelScoringTest, APopupWaitsWhileAnotherIsNearAndFliesLater) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  TPopupQueue& popups = level->GetPopups();
  // Both pop-ups start at the same point, so the second overlaps the first.
  level->ShowPointsPopup(20, 400, 300, TGameLevel::kPopupPoints, nullptr, TString());
  level->ShowPointsPopup(40, 400, 300, TGameLevel::kPopupPoints, nullptr, TString());
  ASSERT_EQ(popups.GetWaiting().size(), 2u);
  const auto second = popups.GetWaiting().back();
  const TRect start = second->GetTextChild()->GetBounds(-1);
  popups.Update(20);
  EXPECT_EQ(popups.GetActive().size(), 1u);
  ASSERT_EQ(popups.GetWaiting().size(), 1u) << "the second lies on the first";
  EXPECT_EQ(second->GetTextChild()->GetBounds(-1).top, start.top)
      << "a waiting pop-up stands still";
  int ticks = 0;
  // The loop is capped at 100 updates, so a pop-up that never leaves the queue fails the test
  // instead of hanging it.
  while (!popups.GetWaiting().empty() && ticks < 100) {
    popups.Update(20);
    ++ticks;
  }
  EXPECT_TRUE(popups.GetWaiting().empty()) << "it flies once the first has moved away";
  EXPECT_GT(ticks, 1);
  EXPECT_EQ(popups.GetActive().size(), 2u);
  // A finished pop-up is removed from the active list and detached from its parent.
  for (int i = 0; i < 200 && !popups.GetActive().empty(); ++i) popups.Update(20);
  EXPECT_TRUE(popups.GetActive().empty()) << "finished pop-ups leave";
  EXPECT_EQ(second->GetParent(), nullptr);
}

}  // namespace
