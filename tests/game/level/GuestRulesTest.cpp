// The guests' and the heroine's rules that need no running level: rating a seat, settling,
// reseating, the lovesick pair's draw, the problems' timing and the endless waiting columns.
#include <gtest/gtest.h>

#include "game/level/LovesickPair.h"
#include "game/level/ProblemRules.h"
#include "game/level/SeatingRules.h"
#include "game/level/WaitingColumns.h"
#include "tvlib/core/TRandom.h"

namespace {

TEST(SeatRatingTest, TheSeatScoreAndWhatFollows) {
  struct TCase {
    const char* name;
    int preference, colour, left, right;
    int score;
    int free;
    bool penalised, settles;
  };
  const int none = kNoNeighbour;
  const TCase cases[] = {
      {"no wish, one neighbour", -1, 0, 3, none, 1, 1, false, true},
      {"no wish, alone", -1, 0, none, none, 0, 2, false, false},
      {"likes type 3 between two of them", 3, 0, 3, 3, 2, 0, false, true},
      {"likes type 3, none beside, no chair free", 3, 0, 1, 2, 0, 0, true, true},
      {"likes type 3, alone", 3, 0, none, none, 0, 2, false, false},
      {"dislikes type 3 beside one", 23, 0, 3, 1, 0, 0, true, true},
      {"dislikes type 3 beside two others", 23, 0, 1, 2, 2, 0, false, true},
      {"dislikes type 3 beside one other, a chair free", 23, 0, 1, none, 1, 1, false, false},
      {"at its colour", 101, 1, none, none, 1, 2, false, true},
      {"not at its colour", 100, 1, 3, none, 0, 1, true, true},
      {"avoids the colour of another table", 150, 1, none, none, 1, 2, false, true},
      {"avoids this table's colour", 151, 1, none, none, 0, 2, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int score = SeatScore(c.preference, c.colour, c.left, c.right);
    EXPECT_EQ(score, c.score);
    const int neighbours = 2;
    EXPECT_EQ(SeatPenalised(score, c.free, c.preference), c.penalised);
    EXPECT_EQ(SettlesNow(score, neighbours, c.free, c.preference), c.settles);
  }
  // A waiting neighbour settles on a guest it likes, on one it dislikes, or once full.
  EXPECT_TRUE(NeighbourSettles(1, -1, 1));
  EXPECT_FALSE(NeighbourSettles(1, 25, 1)) << "a disliker keeps waiting for the other side";
  EXPECT_TRUE(NeighbourSettles(-1, 25, 1));
  EXPECT_FALSE(NeighbourSettles(0, 3, 1));
  EXPECT_TRUE(NeighbourSettles(0, 3, 0));
}

TEST(SeatRatingTest, AReseatedGuestIsPleasedByItsWish) {
  struct TCase {
    int preference, left, right, colour;
    bool pleased;
  };
  const TCase cases[] = {
      {-1, kNoNeighbour, kNoNeighbour, 0, true},
      {4, 4, kNoNeighbour, 0, true},
      {4, 1, 2, 0, false},
      {24, 1, 2, 0, true},
      {24, 1, 4, 0, false},
      {101, kNoNeighbour, kNoNeighbour, 1, true},
      {101, kNoNeighbour, kNoNeighbour, 0, false},
      {150, kNoNeighbour, kNoNeighbour, 1, false},
      {100, kNoNeighbour, kNoNeighbour, -1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.preference);
    EXPECT_EQ(ReseatPleased(c.preference, c.left, c.right, c.colour), c.pleased);
  }
}

TEST(LovesickPairTest, PicksAManAndAWomanWhoAreNotNeighbours) {
  // Table 0: a man in chair 1, women in chairs 0 and 2; table 1: a woman in chair 2.
  const std::vector<TSeatPlace> men = {{0, 1}, {1, 0}};
  const std::vector<TSeatPlace> women = {{0, 0}, {0, 2}, {1, 2}};
  for (uint32_t seed : {1u, 2u, 3u, 77u}) {
    SCOPED_TRACE(seed);
    TRandom random(seed);
    const TLovesickChoice choice = PickLovesickPair(men, women, [&] { return random.Next(); });
    ASSERT_TRUE(choice.Found());
    EXPECT_FALSE(AreNeighbours(men[choice.man], women[choice.woman]));
  }
  TRandom fixed(1);
  const TLovesickChoice first = PickLovesickPair(men, women, [&] { return fixed.Next(); });
  EXPECT_EQ(first.woman, 2);
  EXPECT_EQ(first.man, 1);
  // Chairs one apart at different tables are no neighbours.
  EXPECT_FALSE(AreNeighbours({0, 1}, {1, 2}));
  EXPECT_TRUE(AreNeighbours({1, 3}, {1, 2}));

  int draws = 0;
  const TLovesickChoice none = PickLovesickPair({{0, 1}}, {{0, 2}}, [&] { return ++draws; });
  EXPECT_FALSE(none.Found());
  EXPECT_EQ(draws, 2 * kLovesickDraws) << "a man and a woman each time, ten times";
  EXPECT_FALSE(PickLovesickPair({}, women, [] { return 0; }).Found());
}

// A pair a lesson teaches with must be matchable at once: one partner has a free chair beside
// them for the other, or two free chairs stand side by side for both.
TEST(LovesickPairTest, AMatchablePairHasRoomToSitSideBySide) {
  // Two tables of four: a man in chair 0 of table 0, a woman in chair 3 of table 1.
  const TSeatPlace man{0, 0}, woman{1, 3};
  struct TCase {
    const char* name;
    TFreeChairs free;
    bool room;
  };
  const TCase cases[] = {
      {"every chair taken", {{false, false, false, false}, {false, false, false, false}}, false},
      {"a chair beside him", {{false, true, false, false}, {false, false, false, false}}, true},
      {"a chair beside her", {{false, false, false, false}, {false, false, true, false}}, true},
      {"two side by side", {{false, false, true, true}, {false, false, false, false}}, true},
      {"free chairs apart", {{false, false, true, false}, {true, false, false, false}}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HasRoomToMatch(man, woman, c.free), c.room);
    int draws = 0;
    const TLovesickChoice choice = PickMatchablePair({man}, {woman}, c.free, [&] {
      ++draws;
      return 0;
    });
    EXPECT_EQ(choice.Found(), c.room);
    EXPECT_EQ(draws, c.room ? 1 : 0) << "one draw among the matchable pairs";
  }
  // Of two women, only the one with room beside her is matchable.
  const TFreeChairs free = {{false, false, false, false}, {false, true, false, false}};
  for (int draw = 0; draw < 4; ++draw) {
    const TLovesickChoice choice =
        PickMatchablePair({man}, {woman, TSeatPlace{1, 0}}, free, [&] { return draw; });
    ASSERT_TRUE(choice.Found());
    EXPECT_EQ(choice.woman, 1);
  }
}

TEST(ProblemRulesTest, PenaltyShakeAndBox) {
  int active = 0;
  EXPECT_FALSE(ProblemPenaltyDue(&active, 7980));
  EXPECT_FALSE(ProblemPenaltyDue(&active, 20)) << "exactly 8000";
  EXPECT_TRUE(ProblemPenaltyDue(&active, 30));
  EXPECT_EQ(active, 0) << "the excess is not kept";
  EXPECT_TRUE(BalloonShakes(0.0f));
  EXPECT_FALSE(BalloonShakes(314.0f));  // cos(1.57) is about 0
  // A room problem's box ends 50 px above its spot, a dynamic one's at the spot.
  EXPECT_TRUE(InProblemBox({100, 150}, 100, 200, 1));
  EXPECT_FALSE(InProblemBox({100, 190}, 100, 200, 1));
  EXPECT_TRUE(InProblemBox({150, 190}, 100, 200, 2001));
  EXPECT_FALSE(InProblemBox({151, 190}, 100, 200, 2001));
  EXPECT_TRUE(ChanceHits(99, 100));
  EXPECT_FALSE(ChanceHits(0, 0));
  TSpeakerProblem speaker;
  EXPECT_FALSE(speaker.IsArmed());
  speaker.Arm(0);
  EXPECT_EQ(speaker.delay, TSpeakerProblem::kMinDelayMs);
  EXPECT_FALSE(speaker.Due(TSpeakerProblem::kMinDelayMs - 1));
  EXPECT_TRUE(speaker.Due(1));
  EXPECT_FALSE(speaker.Due(100000)) << "once per level";
  EXPECT_TRUE(speaker.IsArmed());
}

TEST(WaitingColumnsTest, EachGuestTakesAFreeColumnAndGivesItBack) {
  TWaitingColumns columns;
  for (int c = 0; c < TWaitingColumns::kColumns; ++c) EXPECT_EQ(columns.Take(), c);
  EXPECT_EQ(columns.Take(), -1);
  columns.Free(TWaitingColumns::ColumnOf(2 * 40 + 39));
  EXPECT_TRUE(columns.IsFree(2));
  columns.Free(99);  // outside the area: nothing
  EXPECT_EQ(columns.Take(), 2);
  EXPECT_EQ(TWaitingColumns::Spot(2).x, 100);
  EXPECT_EQ(TWaitingColumns::Spot(2).y, 402) << "the front rank";
}

}  // namespace
