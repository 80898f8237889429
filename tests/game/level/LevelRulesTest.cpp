// The level's rules that need no running level: the waiting line's spots and ranks, the
// depth order, asset names as scripts write them, the checks on guest entries and the goals.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/level/LevelAssets.h"
#include "game/level/RoomRules.h"
#include "game/level/TLevelGoals.h"
#include "game/level/WaitingLine.h"
#include "game/room/TFestraGuest.h"
#include "tests/game/level/LevelFixture.h"

namespace {

// For ranks 13 and 12 each place moves 40 px right: place 0 of rank 13 is at x 32 and place 3 at x
// 152. Rank 12 sits 78 px higher and 20 px further right than rank 13. Ranks 10 and 0 come out at
// y -500, above the screen.
TEST(WaitingLineTest, SpotsOfTheRanks) {
  struct TCase {
    int rank, place, x, y;
  };
  const TCase cases[] = {
      {13, 3, 152, 402}, {13, 0, 32, 402},  {12, 3, 172, 324}, {12, 0, 52, 324},
      {11, 2, 112, 246}, {10, 1, 72, -500}, {0, 0, 32, -500},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rank " << c.rank << " place " << c.place);
    const TPoint p = TWaitingLine::SpotPoint(c.rank, c.place);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

// Guests stand for themselves by address only: the line never looks into them.
std::vector<TFestraGuest*> Guests(int n) {
  // Each pointer is the address of a different byte of one static 64-byte buffer, so n must stay
  // at or below 64. The pointers are only compared and never read through.
  static std::vector<char> storage(64);
  std::vector<TFestraGuest*> guests;
  for (int i = 0; i < n; ++i) guests.push_back(reinterpret_cast<TFestraGuest*>(&storage[i]));
  return guests;
}

TEST(WaitingLineTest, FillsFromTheFrontAndMovesUpWhenARankEmpties) {
  TWaitingLine line;
  const std::vector<TFestraGuest*> g = Guests(9);
  struct TSpotCase {
    int rank, place;
  };
  // The line fills rank 13 first, from place 3 down to place 0, then rank 12 in the same order, so
  // the ninth guest opens rank 11.
  const TSpotCase spots[] = {{13, 3}, {13, 2}, {13, 1}, {13, 0}, {12, 3},
                             {12, 2}, {12, 1}, {12, 0}, {11, 3}};
  for (int i = 0; i < 9; ++i) {
    const TWaitingLine::TSpot spot = line.Add(g[i]);
    EXPECT_EQ(spot.rank, spots[i].rank) << i;
    EXPECT_EQ(spot.place, spots[i].place) << i;
  }
  EXPECT_EQ(line.FirstOccupiedRank(), 11);
  // Rank 13 keeps three guests: nothing moves.
  EXPECT_TRUE(line.Remove(g[0]).empty());
  // Removing g[1] to g[3] empties rank 13, so every occupied rank shifts forward by one.
  for (int i = 1; i < 4; ++i) line.Remove(g[i]);
  // Rank 13 emptied: rank 12 moved into it, rank 11 into 12.
  EXPECT_EQ(line.Find(g[4]).rank, 13);
  EXPECT_EQ(line.Find(g[4]).place, 3);
  EXPECT_EQ(line.Find(g[8]).rank, 12);
  EXPECT_EQ(line.FirstOccupiedRank(), 12);
  // A new guest goes before the first taken place.
  const TWaitingLine::TSpot next = line.Add(g[0]);
  EXPECT_EQ(next.rank, 12);
  EXPECT_EQ(next.place, 2);
}

// The line holds 56 guests. The full line's last guest lands at rank 0, place 0, which the At
// check confirms.
TEST(WaitingLineTest, AFullLineTakesNoMoreGuests) {
  TWaitingLine line;
  const std::vector<TFestraGuest*> g = Guests(57);
  for (int i = 0; i < 56; ++i) EXPECT_GE(line.Add(g[i]).rank, 0);
  // On a full line Add returns rank -1 and does not store the guest, which Contains then confirms.
  EXPECT_EQ(line.Add(g[56]).rank, -1);
  EXPECT_FALSE(line.Contains(g[56]));
  EXPECT_EQ(line.At(0, 0), g[55]);
}

// The fields of TDepthKey, as these cases use them, are the bottom edge, the x that settles a tie,
// and whether the guest is seated. In the last case a seated bottom of 130 counts as 105, which
// ties with 105, so the key at x 100 draws before the one at x 500.
TEST(DepthOrderTest, BottomsThenTheTieBandAcross) {
  struct TCase {
    TDepthKey a, b;
    bool aFirst;
  };
  const TCase cases[] = {
      {{100, 500, false}, {110, 100, false}, true},  // higher bottom first
      {{110, 100, false}, {100, 500, false}, false},
      {{100, 500, false}, {104, 100, false}, false},  // 4 px: a tie, the left one first
      {{104, 100, false}, {100, 500, false}, true},
      {{100, 500, false}, {105, 100, false}, true},  // 5 px: by the bottoms
      {{130, 100, true}, {110, 500, false}, true},   // a seated guest counts 25 px higher
      {{130, 500, true}, {105, 100, false}, false},  // 105 against 105: across
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(DrawsBefore(cases[i].a, cases[i].b), cases[i].aFirst) << "case " << i;
  }
}

// CheckSeatingTarget returns 1 for target -1 or a target equal to the guest's type, and 0 for
// another type. TargetBesideType(4, true) gives -1 for a type-4 guest but 1 for a type-5 guest.
TEST(SeatingRulesTest, TargetsAndItems) {
  EXPECT_EQ(CheckSeatingTarget(-1, 4), 1);
  EXPECT_EQ(CheckSeatingTarget(4, 4), 1);
  EXPECT_EQ(CheckSeatingTarget(TargetBesideType(4, true), 4), -1);
  EXPECT_EQ(CheckSeatingTarget(TargetBesideType(4, true), 5), 1);
  EXPECT_EQ(CheckSeatingTarget(3, 4), 0);
  EXPECT_EQ(CheckSeatingTarget(TargetTableColour(1, false), 4), 0);
  const int matches[][2] = {{2, 1}, {3, 2}, {4, 3}, {6, 7}};
  for (const auto& m : matches) EXPECT_TRUE(ItemMatchesDesire(m[0], m[1]));
  EXPECT_FALSE(ItemMatchesDesire(1, 4));
  EXPECT_FALSE(ItemMatchesDesire(5, 6));
}

TEST(GuestEntryTest, MatchTypesOutsideTheRowsAndTablesAreNoPreference) {
  struct TCase {
    int matchType, value, row, table;
    bool avoid;
  };
  // Ten rows of guest types, two tables.
  const TCase cases[] = {
      {-1, -1, -1, -1, false},  {4, 4, 4, -1, false},     {9, 9, 9, -1, false},
      {24, 24, 4, -1, true},    {10, -1, -1, -1, false},  {19, -1, -1, -1, false},
      {30, -1, -1, -1, false},  {99, -1, -1, -1, false},  {100, 100, -1, 0, false},
      {101, 101, -1, 1, false}, {102, -1, -1, -1, false}, {150, 150, -1, 0, true},
      {152, -1, -1, -1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.matchType);
    const TMatchPreference p = DecodeMatchType(c.matchType, 10, 2);
    EXPECT_EQ(p.value, c.value);
    EXPECT_EQ(p.row, c.row);
    EXPECT_EQ(p.table, c.table);
    EXPECT_EQ(p.avoid, c.avoid);
  }
}

TEST(GuestEntryTest, PatienceIsAtLeastThree) {
  EXPECT_EQ(GuestPatience(0, 0), kMinPatience);
  EXPECT_EQ(GuestPatience(1, 1), kMinPatience);
  // The result is the two times added together, 60000 + 4000 = 64000, and never less than
  // kMinPatience.
  EXPECT_EQ(GuestPatience(60000, 4000), 64000);
}

// The fixture supplies the asset store, so PutAsset and the texture and animation loads in the
// name test work.
class AssetNameTest : public LevelTest {};

// A goal is reached at its score, and each is celebrated once: a score that falls back and
// climbs again, or an endless reception's next pass goal, reaches nothing new.
TEST(LevelGoalsTest, EachGoalIsReachedOnceAtItsScore) {
  TLevelGoals goals;
  // The first argument is the pass score and the second the expert score.
  goals.Set(100, 300);
  EXPECT_FALSE(goals.Passes(99));
  EXPECT_TRUE(goals.Passes(100));
  EXPECT_FALSE(goals.Reach(99).pass);
  EXPECT_TRUE(goals.Reach(100).pass);
  // Reach reports only goals reached for the first time. 150 comes after 100 already passed, so it
  // reports no pass.
  EXPECT_FALSE(goals.Reach(150).pass);
  goals.SetPass(200);
  // The pass goal was already reached, so raising it to 200 and reaching 250 reports nothing new.
  EXPECT_FALSE(goals.Reach(250).pass);
  EXPECT_TRUE(goals.IsPassReached());
  EXPECT_FALSE(goals.IsExpertReached());
  const TLevelGoals::TNewlyReached both = TLevelGoals().Reach(0);
  EXPECT_TRUE(both.pass && both.expert) << "goals of 0 are reached at once";
  EXPECT_TRUE(goals.Reach(300).expert);
  EXPECT_FALSE(goals.Reach(400).expert);
}

TEST_F(AssetNameTest, NamesAsScriptsWriteThem) {
  // Only the mixed-case file exists here. The lowercase name below still resolves to it with the
  // kind's extension, so the match ignores case. A name with no file, like "images/table/nothing",
  // comes back unchanged.
  PutAsset("images/Loose/Own Picture.png", "not read");
  struct TCase {
    const char* name;
    TAssetKind kind;
    const char* resolved;
  };
  // The cases strip a leading "assets", lower the case, turn backslashes into slashes, add the
  // kind's extension and collapse a doubled one.
  const TCase cases[] = {
      {"assets/images/table/dishbin", TAssetKind::kPicture, "images/table/dishbin.png"},
      {"images/table/dishbin", TAssetKind::kPicture, "images/table/dishbin.png"},
      {"images/table/dishbin.png", TAssetKind::kPicture, "images/table/dishbin.png"},
      {"Assets/Images/Table/DishBin", TAssetKind::kPicture, "images/table/dishbin.png"},
      {"assets\\images\\table\\dishbin", TAssetKind::kPicture, "images/table/dishbin.png"},
      {"images/loading/loading", TAssetKind::kAnimation, "images/loading/loading.xml"},
      {"assets/images/Festra Panning/CAKE6", TAssetKind::kAnimation,
       "images/festra panning/cake6.xml"},
      {"fonts/arial.mvec.mvec", TAssetKind::kFont, "fonts/arial.mvec"},
      {"fonts/arial", TAssetKind::kFont, "fonts/arial.mvec"},
      {"assets/audio/sfx/seat_guest", TAssetKind::kSound, "audio/sfx/seat_guest.ogg"},
      {"audio/sfx/Seat_Guest.ogg.ogg", TAssetKind::kSound, "audio/sfx/seat_guest.ogg"},
      {"fx/fx_kiss", TAssetKind::kScript, "fx/fx_kiss.lua"},
      {"images/loose/own picture", TAssetKind::kPicture, "images/loose/own picture.png"},
      {"images/table/nothing", TAssetKind::kPicture, "images/table/nothing"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResolveAssetName(c.name, c.kind), c.resolved);
  }
  // The loaders accept the same script-style spellings that ResolveAssetName resolves.
  EXPECT_NE(GetLevelTexture("Assets/Images/Table/DishBin"), nullptr);
  EXPECT_NE(GetLevelAnimation("assets/images/loading/LOADING"), nullptr);
}

}  // namespace
