// Guests driven through a recording level with the engine clock and the seeded generator:
// seats, marks, clicks, patience and mood thirds, desire sequences, side requests, the
// seat-wait, saved state, the look of a guest, and what leaving cleans up.
#include <gtest/gtest.h>

#include "game/room/RoomArt.h"
#include "game/room/RoomCodes.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TMovingParticle.h"
#include "tests/game/room/RoomFixture.h"

namespace {

// Each test starts from RoomTest's recording level, engine clock and seeded generator. It adds the
// table, chair, check-mark and guest-state art, and a shared table whose chairs 0 to 3 the tests
// seat guests on.
class GuestTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The sheets are registered before `table->Setup` below, so the table can load its table and
    // chair art from them.
    PutSheet("images/table300.png", 300, 80);
    PutSheet("images/chair.png", 34, 52);
    PutAnimation("images/checkmark", 4, 30, 30, 15, 15,
                 "function DoAnim() delay(50); frames{1,2,3,4}; end");
    // All eight state animations have the same 40 by 90 frame anchored at (20, 89). A guest placed
    // at (200, 300) therefore spans (180, 211) to (220, 301), and the bubble and highlight
    // positions below are checked against that frame.
    for (int state = 0; state < 8; ++state) {
      PutAnimation("images/guest/g" + std::to_string(state), 2, 40, 90, 20, 89);
    }
    table = TFestraTable::Create(508);
    table->Setup("assets/images/table300", 4, 100, 200, "assets/images/chair");
  }

  // A guest of the type with its eight states, a level, patience `patience` of 300 and the
  // step times 800, 1000, 2000, 3000, 4000.
  std::shared_ptr<TFestraGuest> Guest(int type = 0, int patience = 300) {
    auto guest = TFestraGuest::Create(600);
    std::vector<TString> names;
    for (int state = 0; state < 8; ++state) {
      names.push_back(TString::Format("assets/images/guest/g%d", state));
    }
    guest->LoadAnimations(names, type);
    guest->SetOwner(&level);
    // The maximum is set before the patience, so the mood thirds are measured against 300 from the
    // start.
    guest->SetMaxPatience(300);
    guest->SetPatience(patience);
    // The first step time, 800, is the step timer a fresh guest starts with. Later desires reload
    // it from the following entries, as the first-desire test checks.
    guest->SetStepTimes({800, 1000, 2000, 3000, 4000});
    // (200, 300) is the guest's stored anchor, which is why planner spots and effect positions
    // below contain 200,300.
    guest->PlaceAt(200, 300, kStoredAnchor);
    return guest;
  }

  // Steps the clock and the guest by dt; answers the guest's code.
  int Tick(TFestraGuest& guest, int dt) {
    // The clock is stepped before `Update`, so any timer the guest reads from the engine agrees
    // with the dt it is given.
    Step(static_cast<uint32_t>(dt));
    return guest.Update(dt);
  }

  // Runs the guest in 100 ms ticks, serving each desire it shows at once (the level's
  // patience bonus), until it has shown `count` desires.
  std::vector<int> ServedDesires(TFestraGuest& guest, size_t count) {
    std::vector<int> shown;
    // 2000 ticks of 100 ms is 200 seconds of game time. A guest that never reaches `count` desires
    // ends the loop with a short list instead of hanging the run.
    for (int tick = 0; tick < 2000 && shown.size() < count; ++tick) {
      const int code = Tick(guest, 100);
      // Only codes from kDesireSit to kDesireDance count as shown desires. Nothing, patience-out
      // and request-out codes are stepped over.
      if (code >= kDesireSit && code <= kDesireDance) {
        shown.push_back(code);
        guest.AddPatienceBonus();
      }
    }
    return shown;
  }
  // Ticks until the guest answers something other than kGuestNothing; -99 if it never does.
  int NextCode(TFestraGuest& guest, int dt) {
    // -99 lies outside every code the tests compare against, so a guest that stays silent fails
    // the expectation instead of passing by chance.
    for (int tick = 0; tick < 2000; ++tick) {
      const int code = Tick(guest, dt);
      if (code != kGuestNothing) return code;
    }
    return -99;
  }
  // A guest waiting on the desire, as after the level's set-up.
  std::shared_ptr<TFestraGuest> Waiting(int desire, int type = 0) {
    auto guest = Guest(type);
    guest->SetDesire(desire);
    // Step 3 with kSpecialWaiting matches a guest already waiting on one of its main courses.
    guest->SetDesireStep(3);
    guest->SetSpecialState(kSpecialWaiting);
    return guest;
  }

  // Held as a shared_ptr so a test can reset it and check that a guest does not keep its table
  // alive.
  std::shared_ptr<TFestraTable> table;
};

// The check mark is a child of the guest at (0, 9). It stays hidden while the count is 0 and
// starts its animation once the count is positive.
TEST_F(GuestTest, MarkCountShowsAndHidesTheCheckMark) {
  auto guest = Guest();
  const auto& mark = guest->GetCheckMark();
  EXPECT_FALSE(mark->IsVisible());
  EXPECT_EQ(mark->GetParent(), guest.get());
  EXPECT_EQ(mark->GetPosition().x, 0);
  EXPECT_EQ(mark->GetPosition().y, 9);
  guest->SetMarkCount(2);
  EXPECT_EQ(guest->GetMarkCount(), 2);
  EXPECT_TRUE(mark->IsVisible());
  EXPECT_FALSE(mark->IsAnimationDone());
  guest->SetMarkCount(0);
  EXPECT_FALSE(mark->IsVisible());
}

// Types from kGuestUncle upward load all eight states; every lower type loads seven. The aunt must
// therefore sort at or above the uncle for this loop to hold.
TEST_F(GuestTest, OnlyTheUncleAndTheAuntHaveTheProblemState) {
  for (int type = 0; type < kGuestTypeCount; ++type) {
    auto guest = Guest(type);
    EXPECT_EQ(guest->GetStateCount(), type >= kGuestUncle ? 8 : 7) << type;
    EXPECT_EQ(guest->GetGuestType(), type);
    EXPECT_EQ(guest->GetState(), kAnimIdle);
  }
}

// Eating and every state from kAnimHappy upward count as special. A sit desire is always seated
// activity, while a gift desire counts only in a special state.
TEST_F(GuestTest, SpecialAnimationStatesAndTheWishToDance) {
  auto guest = Guest(kGuestAunt);
  for (int state = 0; state < 8; ++state) {
    guest->LoopState(state);
    const bool special = state == kAnimEating || state >= kAnimHappy;
    EXPECT_EQ(guest->IsInSpecialAnimState(), special) << state;
    guest->SetDesire(kDesireSit);
    EXPECT_TRUE(guest->IsSeatedActivity()) << "waiting to sit counts as seated activity";
    guest->SetDesire(kDesireGift);
    EXPECT_EQ(guest->IsSeatedActivity(), special) << state;
  }
  struct Case {
    int desire, step;
    bool dances;
  };
  // Dance is wanted for kDesireDance at any step, or for kDesireResit only at kDanceStep. A resit
  // at step 3 or a drink at kDanceStep does not count.
  for (const Case c :
       {Case{kDesireDance, 0, true}, Case{kDesireResit, TFestraGuest::kDanceStep, true},
        Case{kDesireResit, 3, false}, Case{kDesireDrink, TFestraGuest::kDanceStep, false}}) {
    guest->SetDesire(c.desire);
    guest->SetDesireStep(c.step);
    EXPECT_EQ(guest->WantsDance(), c.dances) << c.desire << " " << c.step;
  }
  guest->SetIconImage("assets/images/iconAlone");
  EXPECT_STREQ(guest->GetIconImage().c_str(), "assets/images/iconAlone");
}

// Neighbours are found through the level's `seated` map, keyed by table and seat, so seat 1 sees
// the aunt on seat 2.
TEST_F(GuestTest, LevelDataNeighboursAndPoints) {
  auto guest = Guest();
  guest->SetSeat(table, 1);
  auto aunt = Guest(kGuestAunt);
  aunt->SetSeat(table, 2);
  level.seated[{table.get(), 2}] = aunt;
  EXPECT_TRUE(guest->IsNextToGuestType(kGuestAunt));
  EXPECT_FALSE(guest->IsNextToGuestType(kGuestUncle));
  // Resetting the aunt frees seat 2, so the map's entry does not keep her alive. The lookup then
  // skips the empty entry.
  aunt.reset();
  EXPECT_FALSE(guest->IsNextToGuestType(kGuestAunt)) << "a guest that has left is skipped";
  EXPECT_FALSE(table->IsOccupied(2));

  guest->AddId(42);
  EXPECT_TRUE(guest->ContainsId(42));
  EXPECT_FALSE(guest->ContainsId(7));
  // Kind 3 is stored, while kind 10 is refused with a log line and reads back false.
  guest->SetServedFlag(3, true);
  guest->SetServedFlag(10, true);
  EXPECT_TRUE(guest->WasServed(3));
  EXPECT_FALSE(guest->WasServed(2));
  EXPECT_FALSE(guest->GetServedFlag(10));
  EXPECT_TRUE(Logged("TFestraGuest::SetServedFlag: kind 10"));

  // With an anchor offset of (5, 7), the anchor point reads (185, 218) and the effect point reads
  // (170, 166).
  guest->SetAnchorOffset(5, 7);
  EXPECT_EQ(guest->GetAnchorPoint().x, 185);
  EXPECT_EQ(guest->GetAnchorPoint().y, 218);
  EXPECT_EQ(guest->GetEffectPoint().x, 170);
  EXPECT_EQ(guest->GetEffectPoint().y, 166);
}

// Seats are claimed and released through the table's own counters.
TEST_F(GuestTest, SeatsAreTakenAndFreedThroughTheTable) {
  auto guest = Guest();
  guest->SetSeat(table, 1);
  EXPECT_TRUE(table->IsOccupied(1));
  EXPECT_EQ(table->GetSeatedCount(), 1);
  EXPECT_EQ(guest->GetTable(), table);
  // Sitting again on the same seat zeroes the seat value but keeps the chair. Moving to another
  // seat releases the old chair before the new one is counted, so the count stays at 1.
  guest->SetSeatValue(9);
  guest->SetSeat(table, 1);
  EXPECT_EQ(guest->GetSeatValue(), 0);
  EXPECT_TRUE(table->IsOccupied(1)) << "sitting down again on the same seat keeps it";
  guest->SetSeat(table, 2);
  EXPECT_FALSE(table->IsOccupied(1));
  EXPECT_TRUE(table->IsOccupied(2));
  EXPECT_EQ(table->GetSeatedCount(), 1);
  // `ClearSeat` frees the chair and leaves seat -1 and no table. It remembers the last table and
  // seat, and hides the guest.
  guest->ClearSeat();
  EXPECT_FALSE(table->IsOccupied(2));
  EXPECT_EQ(table->GetSeatedCount(), 0);
  EXPECT_EQ(guest->GetSeat(), -1);
  EXPECT_FALSE(guest->GetTable());
  EXPECT_EQ(guest->GetLastTable(), table);
  EXPECT_EQ(guest->GetLastSeat(), 2);
  EXPECT_FALSE(guest->IsVisible());
}

// The guest holds its table without owning it: after the test's reset, `GetTable` is empty.
// Neighbour lookups, `ClearSeat` and `Update` then run without a table.
TEST_F(GuestTest, AGuestOutlivingItsTableSkipsIt) {
  auto guest = Guest();
  guest->SetSeat(table, 0);
  table.reset();
  EXPECT_FALSE(guest->GetTable());
  EXPECT_FALSE(guest->IsNextToGuestType(0));
  guest->ClearSeat();
  EXPECT_EQ(guest->Update(16), kGuestNothing);
}

// Worked cases with maximum 300: 250 drops to 199, 300 to 200, and 50 and 0 both end at 0. With
// small maxima, 2 of 2 drops to 1 and 1 of 1 drops to 0.
TEST_F(GuestTest, DroppingAPatienceThirdLandsInTheNextLowerThird) {
  struct Case {
    int max, patience, left;
  };
  for (const Case c : {Case{300, 250, 199}, Case{300, 300, 200}, Case{300, 50, 0}, Case{300, 0, 0},
                       Case{2, 2, 1}, Case{1, 1, 0}}) {
    auto guest = Guest();
    guest->SetMaxPatience(c.max);
    guest->SetPatience(c.patience);
    guest->DropPatienceThird();
    EXPECT_EQ(guest->GetPatience(), c.left) << c.max << " " << c.patience;
  }
}

// With maximum 300, moods are 0 for 0 to 99, 1 for 100 to 199, and 2 from 200. A maximum of 2
// gives moods 1 and 2 for patience 1 and 2. A maximum of 0 gives mood 0, and patience above the
// maximum, 5 of 1, still gives mood 2.
TEST_F(GuestTest, MoodThirdsHoldForSmallMaximaToo) {
  struct Case {
    int max, patience, mood;
  };
  for (const Case c :
       {Case{300, 0, 0}, Case{300, 99, 0}, Case{300, 100, 1}, Case{300, 199, 1}, Case{300, 200, 2},
        Case{300, 300, 2}, Case{2, 1, 1}, Case{2, 2, 2}, Case{0, 0, 0}, Case{1, 5, 2}}) {
    auto guest = Guest();
    guest->SetMaxPatience(c.max);
    guest->SetPatience(c.patience);
    EXPECT_EQ(guest->GetMood(), c.mood) << c.max << " " << c.patience;
  }
}

// Plain clicks on a guest waiting for dinner report nothing. The first flag records
// kClickGuestBusy, while the second flag, a sit desire or the seated state each record
// kClickGuest.
TEST_F(GuestTest, ClicksReportServableAndBusyGuests) {
  auto guest = Guest();
  guest->SetDesire(kDesireDinner);
  EXPECT_FALSE(guest->OnGuestClicked(TPoint{0, 0}, false, false));
  EXPECT_TRUE(level.clicks.empty());
  EXPECT_TRUE(guest->OnGuestClicked(TPoint{0, 0}, true, false));
  EXPECT_TRUE(guest->OnGuestClicked(TPoint{0, 0}, false, true));
  guest->SetDesire(kDesireSit);
  EXPECT_TRUE(guest->OnGuestClicked(TPoint{0, 0}, false, false));
  guest->SetDesire(kDesireDinner);
  guest->LoopState(kAnimSeated);
  EXPECT_TRUE(guest->OnGuestClicked(TPoint{0, 0}, false, false));
  const std::vector<std::pair<TSprite*, int>> expected = {{guest.get(), kClickGuestBusy},
                                                          {guest.get(), kClickGuest},
                                                          {guest.get(), kClickGuest},
                                                          {guest.get(), kClickGuest}};
  EXPECT_EQ(level.clicks, expected);

  // Without an owner, a click returns false even with both flags set, and it is logged.
  auto stray = Guest();
  stray->SetOwner(nullptr);
  stray->SetDesire(kDesireSit);
  EXPECT_FALSE(stray->OnGuestClicked(TPoint{0, 0}, true, true));
  EXPECT_TRUE(Logged("TFestraGuest::OnGuestClicked -- Window is NULL."));
}

// Each chance of 100 fires its side request once, right after the sit desire: music (5), then
// drink (6), then coffee (9), then tissue (8). The main courses follow in order.
TEST_F(GuestTest, DesireSequencesInsertEachSideRequestOnceInItsOrder) {
  using Chances = TFestraGuest::TRequestChances;
  struct Case {
    int type;
    Chances chances;
    std::vector<int> desires;
  };
  const Case cases[] = {
      {0, Chances{}, {0, 1, 2, 3, 4}},
      {3, Chances{.music = 100}, {0, 5, 1, 2, 3, 4}},
      {4, Chances{.drink = 100}, {0, 6, 1, 2, 3, 4}},
      {6, Chances{.drink = 100, .music = 100}, {0, 5, 6, 1, 2, 3, 4}},
      {kGuestUncle, Chances{.coffee = 100}, {0, 9, 1, 2, 3, 4}},
      {kGuestAunt, Chances{.tissue = 100}, {0, 8, 1, 2, 3, 4}},
      {kGuestUncle,
       Chances{.drink = 100, .music = 100, .coffee = 100, .tissue = 100},
       {0, 5, 6, 9, 8, 1, 2}},
      {kGuestAunt, Chances{.drink = 100, .music = 100, .resit = 100}, {0, 5, 6, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    // Reseeding before each case makes every case draw the same sequence from the generator.
    TvSrand(1);
    auto guest = Guest(c.type);
    guest->SetChances(c.chances);
    // With all four side requests, only the first seven desires are compared, so the list stops
    // after kDesireGift.
    EXPECT_EQ(ServedDesires(*guest, c.desires.size()), c.desires) << "type " << c.type;
    const Chances left = guest->GetChances();
    EXPECT_EQ(left.music + left.drink + left.coffee + left.tissue, 0) << "each fired once";
    EXPECT_EQ(left.resit, c.chances.resit) << "seat changes are not allowed";
  }
}

TEST_F(GuestTest, TheFirstDesireComesWhenTheFirstStepTimerRunsOut) {
  auto guest = Guest();
  EXPECT_EQ(guest->GetStepTimer(), 800);
  // 500 plus 300 uses up exactly the 800 ms step timer without firing. The desire appears on the
  // next tick, after which the timer is reloaded from the second step time, 1000.
  EXPECT_EQ(Tick(*guest, 500), kGuestNothing);
  EXPECT_EQ(Tick(*guest, 300), kGuestNothing);
  EXPECT_EQ(guest->GetDesire(), kDesireNone);
  EXPECT_EQ(Tick(*guest, 16), kDesireSit);
  EXPECT_EQ(guest->GetSpecialState(), kSpecialWaiting);
  EXPECT_EQ(guest->GetDesireStep(), 1);
  EXPECT_EQ(guest->GetStepTimer(), 1000);
  const std::vector<std::pair<TFestraGuest*, int>> icons = {{guest.get(), kDesireSit}};
  EXPECT_EQ(level.desireIcons, icons);
  // Only the 16 ms of the tick that raised the desire is logged as PlayTime.
  const std::vector<std::pair<std::string, int>> counts = {{"PlayTime", 16}};
  EXPECT_EQ(level.counts, counts);
}

// A step time of 5000 keeps any desire from appearing. Patience stays at 25 while the table's
// service counter is 0.
TEST_F(GuestTest, PatienceDrainsBetweenDesiresOnlyAtABusyTableAndStopsAtZero) {
  auto guest = Guest(0, 25);
  guest->SetSeat(table, 0);
  guest->SetStepTimes({5000, 0, 0, 0, 0});
  Tick(*guest, 100);
  EXPECT_EQ(guest->GetPatience(), 25);
  // Once the table is busy, each 100 ms tick drains 10: 25 goes to 15, then 5, then stops at 0.
  // The step timer still runs down 4 times 100, from 5000 to 4600.
  table->SetServiceCounter(1, 1);
  Tick(*guest, 100);
  EXPECT_EQ(guest->GetPatience(), 15);
  Tick(*guest, 100);
  Tick(*guest, 100);
  EXPECT_EQ(guest->GetPatience(), 0);
  EXPECT_EQ(guest->GetStepTimer(), 4600);
}

TEST_F(GuestTest, PatienceDrainsIntoEachMoodThirdAndBack) {
  // At one point per millisecond, each 50 ms tick drains 50. The moods after the ticks at 250,
  // 200, 150, 100, 50 and 0 are 2, 2, 1, 1, 0 and 0, and reaching 0 reports patience-out.
  auto guest = Waiting(kDesireAppetizer);
  std::vector<int> moods;
  int code = kGuestNothing;
  while (code == kGuestNothing) {
    code = Tick(*guest, 50);
    moods.push_back(guest->GetMood());
  }
  EXPECT_EQ(moods, (std::vector<int>{2, 2, 1, 1, 0, 0}));
  EXPECT_EQ(code, kGuestPatienceOut);
  EXPECT_EQ(guest->GetPatience(), 0);
  const std::vector<std::pair<TFestraGuest*, int>> icons = {{guest.get(), kDesireAppetizer},
                                                            {guest.get(), kDesireAppetizer}};
  EXPECT_EQ(level.desireIcons, icons) << "popped again on entering thirds 1 and 0";

  // The grace timer counts down with the ticks: 8000 less 500 leaves 7500.
  guest->StartGraceTimer(8000);
  Tick(*guest, 500);
  EXPECT_EQ(guest->GetGraceTimer(), 7500);
  EXPECT_FALSE(guest->IsGraceTimerOver());
  // A boost adds 150, taking 0 to 150, and cancels the grace timer. A second boost reaches 300,
  // and the third leaves it at the maximum of 300.
  guest->BoostMood();
  EXPECT_EQ(guest->GetPatience(), 150);
  EXPECT_EQ(guest->GetGraceTimer(), 0);
  EXPECT_EQ(Tick(*guest, 10), kGuestNothing);
  EXPECT_EQ(level.desireIcons.size(), 3u) << "a boosted mood pops the icon again";
  guest->BoostMood();
  guest->BoostMood();
  EXPECT_EQ(guest->GetPatience(), 300);
  EXPECT_EQ(guest->GetMood(), 2);
}

// While the level's lesson keeps the player from answering it, a waiting guest keeps its
// patience; once it lets go, the patience drains again.
TEST_F(GuestTest, PatienceHoldsWhileTheLevelHoldsIt) {
  auto guest = Waiting(kDesireAppetizer);
  level.patienceHeld = true;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Tick(*guest, 50), kGuestNothing);
  EXPECT_EQ(guest->GetPatience(), 300);
  level.patienceHeld = false;
  Tick(*guest, 50);
  EXPECT_EQ(guest->GetPatience(), 250);
}

// At full patience, a boost switches a seated guest to kAnimHappy. An uncle in kAnimProblem keeps
// both his state and his patience of 100.
TEST_F(GuestTest, ABoostAtFullPatiencePlaysHappyButNotInTheProblemState) {
  auto guest = Waiting(kDesireAppetizer);
  guest->LoopState(kAnimSeated);
  guest->BoostMood();
  EXPECT_EQ(guest->GetState(), kAnimHappy);
  auto uncle = Waiting(kDesireCoffee, kGuestUncle);
  uncle->LoopState(kAnimProblem);
  uncle->SetPatience(100);
  uncle->BoostMood();
  EXPECT_EQ(uncle->GetPatience(), 100);
  EXPECT_EQ(uncle->GetState(), kAnimProblem);
}

// The music request's threshold is patience 300 less the allowance of 100, which gives 200.
// Draining to it reports request-out and takes the penalty of 30, leaving 170.
TEST_F(GuestTest, TimedRequestsRunOutAtTheirThresholdWithThePenalty) {
  auto guest = Guest();
  guest->SetChances({.music = 100});
  guest->SetAllowances({.music = 100});
  guest->SetRequestPenalty(30);
  EXPECT_EQ(ServedDesires(*guest, 1), std::vector<int>{kDesireSit});
  EXPECT_EQ(NextCode(*guest, 100), kDesireMusic);
  EXPECT_EQ(guest->GetRequestThreshold(), 200);
  EXPECT_EQ(guest->GetStepTimer(), 1000);
  EXPECT_EQ(NextCode(*guest, 50), kGuestRequestOut);
  EXPECT_EQ(guest->GetPatience(), 170);

  // With 20 patience and a drink allowance of 10, the weary guest ends at 0 and reports
  // patience-out rather than request-out.
  auto weary = Guest(0, 20);
  weary->SetChances({.drink = 100});
  weary->SetAllowances({.drink = 10});
  weary->SetRequestPenalty(30);
  ServedDesires(*weary, 1);
  EXPECT_EQ(NextCode(*weary, 100), kDesireDrink);
  EXPECT_EQ(NextCode(*weary, 10), kGuestPatienceOut);
  EXPECT_EQ(weary->GetPatience(), 0);
}

// Coffee puts the uncle into kAnimProblem and adds a kEventCoffee planner event with the guest's
// own point, (150, 290) and the point again. The event's id from the level, 1, is removed when the
// request runs out, and the guest's id returns to -1.
TEST_F(GuestTest, CoffeeAndTissueRaisePlannerEventsThatEndWithTheRequest) {
  auto uncle = Guest(kGuestUncle);
  uncle->SetSeat(table, 2);
  uncle->SetChances({.coffee = 100});
  uncle->SetAllowances({.coffee = 50});
  ServedDesires(*uncle, 1);
  EXPECT_EQ(NextCode(*uncle, 100), kDesireCoffee);
  EXPECT_EQ(uncle->GetState(), kAnimProblem);
  ASSERT_EQ(level.added.size(), 1u);
  EXPECT_EQ(level.added[0].code, kEventCoffee);
  EXPECT_EQ(level.added[0].spots, (std::vector<int>{200, 300, 150, 290, 200, 300}));
  EXPECT_EQ(uncle->GetPlannerEventId(), 1);
  EXPECT_EQ(NextCode(*uncle, 100), kGuestRequestOut);
  EXPECT_EQ(level.removedMatching, (std::vector<std::pair<int, int>>{{kEventCoffee, 1}}));
  EXPECT_EQ(uncle->GetPlannerEventId(), -1);

  // On odd seat 1, the aunt's tissue spot is at y 280 rather than 290. Tissue also starts sob 7,
  // which stops when the request runs out, and its event takes the level's next id, 2.
  auto aunt = Guest(kGuestAunt);
  aunt->SetSeat(table, 1);
  aunt->SetChances({.tissue = 100});
  aunt->SetAllowances({.tissue = 50});
  ServedDesires(*aunt, 1);
  EXPECT_EQ(NextCode(*aunt, 100), kDesireTissue);
  ASSERT_EQ(level.added.size(), 2u);
  EXPECT_EQ(level.added[1].code, kEventTissue);
  EXPECT_EQ(level.added[1].spots, (std::vector<int>{200, 300, 150, 280, 200, 300}))
      << "higher on an odd seat";
  EXPECT_EQ(level.sobbing, std::vector<int>{7});
  EXPECT_EQ(aunt->GetStepTimer(), 1000) << "the step time of its step";
  EXPECT_EQ(NextCode(*aunt, 100), kGuestRequestOut);
  EXPECT_EQ(level.stoppedSobs, std::vector<int>{7});
  EXPECT_EQ(level.removedMatching.back(), (std::pair<int, int>{kEventTissue, 2}));
}

// Leaving the seat during a tissue request stops the sob, removes the event and hides the request
// icon. Destroying the aunt afterwards does not stop the sob a second time.
TEST_F(GuestTest, LeavingWithATissueOrCoffeeRequestCleansUp) {
  auto aunt = Guest(kGuestAunt);
  aunt->SetSeat(table, 1);
  aunt->SetChances({.tissue = 100});
  ServedDesires(*aunt, 1);
  ASSERT_EQ(NextCode(*aunt, 100), kDesireTissue);
  aunt->ClearSeat();
  EXPECT_EQ(level.stoppedSobs, std::vector<int>{7});
  EXPECT_EQ(level.removedMatching, (std::vector<std::pair<int, int>>{{kEventTissue, 1}}));
  EXPECT_FALSE(aunt->GetRequestIcon()->IsVisible());
  aunt.reset();
  EXPECT_EQ(level.stoppedSobs.size(), 1u) << "cleaned up once";

  auto uncle = Guest(kGuestUncle);
  uncle->SetSeat(table, 3);
  uncle->SetChances({.coffee = 100});
  ServedDesires(*uncle, 1);
  ASSERT_EQ(NextCode(*uncle, 100), kDesireCoffee);
  // The bubble sits in a room sprite, so destroying the uncle shows it removes its coffee event,
  // frees chair 3 and takes the bubble out of that room.
  auto bubble = TMovingParticle::Create(0);
  auto room = TSprite::Create(0);
  room->AddChild(bubble);
  uncle->SetBubble(bubble);
  uncle.reset();
  EXPECT_EQ(level.removedMatching.back(), (std::pair<int, int>{kEventCoffee, 2}));
  EXPECT_FALSE(table->IsOccupied(3)) << "a guest that ends frees its chair";
  EXPECT_TRUE(room->GetChildren().empty()) << "and takes its bubble out of the room";
}

// With seat changes allowed and a resit chance, the draw re-shows the current gift and marks a
// resit pending with its chance spent. The resit then arrives on the next tick, and the guest is
// seated.
TEST_F(GuestTest, ASeatChangeSavesTheStateAndRestoresItWhenItRunsOut) {
  level.seatChanges = true;
  auto guest = Guest();
  guest->SetChances({.resit = 100});
  guest->SetAllowances({.resit = 50});
  EXPECT_EQ(ServedDesires(*guest, 2), (std::vector<int>{kDesireSit, kDesireGift}));
  EXPECT_EQ(NextCode(*guest, 100), kDesireGift) << "the draw keeps the desire";
  EXPECT_TRUE(guest->IsResitPending());
  EXPECT_EQ(guest->GetChances().resit, 0);
  EXPECT_EQ(Tick(*guest, 10), kDesireResit);
  EXPECT_EQ(guest->GetState(), kAnimSeated);
  // The resit lasts its allowance of 50 below the current patience. When it runs out, the saved
  // gift returns at step 2 in kSpecialChoose and the sequence carries on with the appetizer.
  EXPECT_EQ(guest->GetRequestThreshold(), guest->GetPatience() - 50);
  EXPECT_EQ(NextCode(*guest, 50), kDesireGift) << "restored";
  EXPECT_EQ(guest->GetDesireStep(), 2);
  EXPECT_EQ(guest->GetSpecialState(), kSpecialChoose);
  EXPECT_EQ(NextCode(*guest, 100), kDesireAppetizer);

  // Resits need both the level's `seatChanges` and a guest without `SetNoResit`. Otherwise the
  // plain order 0, 1, 2 comes out.
  level.seatChanges = false;
  auto kept = Guest();
  kept->SetChances({.resit = 100});
  EXPECT_EQ(ServedDesires(*kept, 3), (std::vector<int>{0, 1, 2})) << "not in this level";
  level.seatChanges = true;
  auto held = Guest();
  held->SetNoResit(true);
  held->SetChances({.resit = 100});
  EXPECT_EQ(ServedDesires(*held, 3), (std::vector<int>{0, 1, 2})) << "held by the level";
  EXPECT_FALSE(held->IsResitPending());

  // An interrupt request at step 3 brings dinner with a resit pending. The threshold is 100 less
  // 50, which gives 50, so 40 ms of drain leaves 60 and the resit is still shown.
  auto asked = Waiting(kDesireAppetizer);
  asked->SetInterruptRequest(true);
  asked->SetSpecialState(kSpecialChoose);
  asked->SetDesireStep(3);
  asked->SetAllowances({.resit = 50});
  asked->SetPatience(100);  // long past the allowance of a fresh guest
  EXPECT_EQ(NextCode(*asked, 100), kDesireDinner);
  EXPECT_TRUE(asked->IsResitPending());
  EXPECT_EQ(Tick(*asked, 10), kDesireResit);
  EXPECT_EQ(Tick(*asked, 40), kGuestNothing) << "a weary guest's wish lasts its allowance too";
  EXPECT_EQ(asked->GetDesire(), kDesireResit);
}

// The waiting guest sits on seat 1, between seats 0 and 2. A countdown of 300 runs out on the
// fourth 100 ms tick, but with both neighbour chairs taken the wait ends on the first tick. In
// every case the guest moves on to the gift at step 2.
TEST_F(GuestTest, TheSeatWaitEndsInAMatchAnAngryGuestOrAtOnce) {
  struct Case {
    bool neighbourSeated, bothSeated;
    int preference, rating;
    bool matched, angry;
  };
  // With a neighbour, rating 1 gives a match and rating -1 an angry guest. Without one, preference
  // 25 matches and 0 angers. An angry guest resets the combo, loses 1 patience (200 to 199) and
  // plays kAnimUpset.
  for (const Case c :
       {Case{true, true, 25, 1, false, false}, Case{true, false, 25, 1, true, false},
        Case{true, false, 25, -1, false, true}, Case{false, false, 25, 0, true, false},
        Case{false, false, 0, 0, false, true}}) {
    // The level is reset for each case so that handled, match and combo records do not accumulate.
    level = TRecordingLevel{};
    level.rating = c.rating;
    auto guests = std::vector<std::shared_ptr<TFestraGuest>>{};
    for (int seat : {0, 2}) {
      if (seat == 0 ? !c.neighbourSeated : !c.bothSeated) continue;
      guests.push_back(Guest(4));
      guests.back()->SetSeat(table, seat);
      level.seated[{table.get(), seat}] = guests.back();
    }
    auto guest = Waiting(kDesireSeatWait);
    guest->SetSeat(table, 1);
    guest->SetDesireStep(TFestraGuest::kSeatWaitStep);
    guest->SetSeatWaitCountdown(300);
    guest->SetSeatingPreference(c.preference);
    guest->SetPatience(200);
    int ticks = 0;
    while (level.handled.empty() && ticks < 10) {
      EXPECT_EQ(Tick(*guest, 100), kGuestNothing);
      ++ticks;
    }
    EXPECT_EQ(ticks, c.bothSeated ? 1 : 4) << "at once without a free neighbour chair";
    const std::vector<std::pair<TFestraGuest*, int>> handled = {{guest.get(), kDesireGift}};
    EXPECT_EQ(level.handled, handled);
    EXPECT_EQ(guest->GetDesire(), kDesireGift);
    EXPECT_EQ(guest->GetDesireStep(), 2);
    EXPECT_EQ(level.matches.size(), c.matched ? 1u : 0u) << c.rating;
    EXPECT_EQ(level.comboResets, c.angry ? 1 : 0) << c.rating;
    EXPECT_EQ(guest->GetPatience(), c.angry ? 199 : 200);
    EXPECT_EQ(guest->GetState(), c.angry ? kAnimUpset : kAnimIdle);
    // The table is shared across cases, so the neighbours' chairs are cleared before the next case
    // seats guests again.
    for (auto& g : guests) g->ClearSeat();
  }
}

// A first step time of 0 makes the first tick choose. Because chair 2 is free, the guest keeps
// waiting on kDesireSeatWait.
TEST_F(GuestTest, ASeatWaitChosenAfterItsTimerEndsTheSameWay) {
  auto left = Guest(4);
  left->SetSeat(table, 0);
  auto guest = Guest();
  guest->SetSeat(table, 1);
  guest->SetDesire(kDesireSeatWait);
  guest->SetDesireStep(TFestraGuest::kSeatWaitStep);
  guest->SetSeatWaitCountdown(150);
  guest->SetStepTimes({0, 1000, 2000, 3000, 4000});
  EXPECT_EQ(Tick(*guest, 100), kDesireSeatWait) << "a free chair beside it: it waits on";
  EXPECT_EQ(guest->GetSpecialState(), kSpecialWaiting);
  // Back in kSpecialChoose, the countdown of 150 has already run out after 200 ms. The wait ends
  // angry: the combo is reset and kAnimUpset plays.
  guest->SetSpecialState(kSpecialChoose);
  guest->SetDesireStep(TFestraGuest::kSeatWaitStep);
  EXPECT_EQ(Tick(*guest, 100), kGuestNothing);
  const std::vector<std::pair<TFestraGuest*, int>> handled = {{guest.get(), kDesireGift}};
  EXPECT_EQ(level.handled, handled);
  EXPECT_EQ(level.comboResets, 1) << "its countdown ran out";
  EXPECT_EQ(guest->GetState(), kAnimUpset);
}

TEST_F(GuestTest, TheLevelsSpecialStatesHoldTheGuest) {
  // Frozen, the guest answers nothing, ignores the patience bonus and the regain setting, keeping
  // 100, and stays frozen.
  auto frozen = Waiting(kDesireAppetizer);
  frozen->SetPatience(100);
  frozen->SetPatienceRegain(50);
  frozen->SetSpecialState(kSpecialFrozen);
  EXPECT_EQ(Tick(*frozen, 100), kGuestNothing);
  frozen->AddPatienceBonus();
  EXPECT_EQ(frozen->GetPatience(), 100);
  EXPECT_EQ(frozen->GetSpecialState(), kSpecialFrozen);

  auto held = Waiting(kDesireDinner);
  // Setting kSpecialLevel17 as a desire stores kDesireLevelWait at step 2. Ticks then report
  // kSpecialLevel17 without draining patience.
  held->SetDesire(kSpecialLevel17);
  EXPECT_EQ(held->GetDesire(), kDesireLevelWait);
  EXPECT_EQ(held->GetDesireStep(), 2);
  EXPECT_EQ(Tick(*held, 100), kSpecialLevel17);
  EXPECT_EQ(held->GetPatience(), 300);

  auto paused = Waiting(kDesireDinner);
  paused->SetSpecialState(kSpecialLevel18);
  // kSpecialLevel18 is reported by the tick. `AdvanceDesire` resumes the same dinner and sets the
  // guest waiting again.
  EXPECT_EQ(Tick(*paused, 100), kSpecialLevel18);
  EXPECT_EQ(paused->AdvanceDesire(), kDesireDinner);
  EXPECT_EQ(paused->GetSpecialState(), kSpecialWaiting);

  auto chosen = Waiting(kDesireGift);
  chosen->SetDesireStep(2);
  // Advancing from the gift at step 2 gives the appetizer at step 3, with the timer reloaded from
  // the fourth step time, 3000.
  EXPECT_EQ(chosen->AdvanceDesire(), kDesireAppetizer);
  EXPECT_EQ(chosen->GetDesireStep(), 3);
  EXPECT_EQ(chosen->GetStepTimer(), 3000);
}

// Flag 1 dances at once with timer 0. Flag 0 turns the phase into a resit with a 5000 ms timer.
// Both end at kDanceStep.
TEST_F(GuestTest, TheDancePhaseWaitsOrDancesByTheLevelsFlag) {
  for (const int flag : {0, 1}) {
    auto guest = Waiting(kDesireCake);
    guest->SetDesire(kDesireDance);
    guest->SetDanceFlag(flag);
    EXPECT_EQ(guest->GetSpecialState(), kSpecialChoose);
    EXPECT_EQ(NextCode(*guest, 100), flag ? kDesireDance : kDesireResit);
    EXPECT_EQ(guest->GetDesireStep(), TFestraGuest::kDanceStep);
    EXPECT_EQ(guest->GetStepTimer(), flag ? 0 : 5000);
  }
  auto guest = Guest();
  // A second call plays no second effect; the single effect is placed at the guest's point,
  // 200,300.
  guest->ShowReadyToDance();
  guest->ShowReadyToDance();
  EXPECT_EQ(guest->GetState(), kAnimHappy);
  EXPECT_EQ(level.effects, std::vector<std::string>{"fx/fx_guest_ready_to_dance.lua 200,300"});
}

TEST_F(GuestTest, SavedStateComesBackWithItsIconOrTheLevelsDesireIcon) {
  // When the saved state is eating, restoring it shows the guest's own request icon. Seated, it
  // asks the level for a desire icon instead. In both cases the saved desire, the choose state and
  // the animation come back.
  for (const int anim : {kAnimEating, kAnimSeated}) {
    level = TRecordingLevel{};
    auto guest = Waiting(kDesireAppetizer);
    guest->LoopState(anim);
    guest->SaveState();
    guest->SetDesire(kDesireResit);
    guest->LoopState(kAnimIdle);
    guest->RestoreState();
    EXPECT_EQ(guest->GetDesire(), kDesireAppetizer);
    EXPECT_EQ(guest->GetSpecialState(), kSpecialChoose);
    EXPECT_EQ(guest->GetState(), anim);
    EXPECT_EQ(guest->GetRequestIcon()->IsVisible(), anim == kAnimEating);
    EXPECT_EQ(level.desireIcons.size(), anim == kAnimEating ? 0u : 1u);
  }
}

// Each position is the type's offset less half the image width and less its height minus one. For
// the standing image that is 20/2 = 10 and 10 - 1 = 9; for the seated one, 30/2 = 15 and 12 - 1 =
// 11.
TEST_F(GuestTest, HighlightsStandByTypeAndFollowTheSeatedActivity) {
  PutSheet("images/hl.png", 20, 10);
  PutSheet("images/hl_sit.png", 30, 12);
  struct Case {
    int type, standingX, standingY, seatedX, seatedY;
  };
  for (const Case c :
       {Case{0, -3, 6, -3, 5}, Case{1, -2, 8, -3, 6}, Case{2, 0, 8, 1, 5}, Case{3, 1, 8, -1, 6},
        Case{4, 0, 8, -2, 5}, Case{5, -4, 8, -3, 6}, Case{6, 0, 10, 0, 6}, Case{7, -6, 9, -3, 6},
        Case{8, -1, 8, -1, 5}, Case{9, -3, 7, -2, 7}, Case{12, 0, 0, 0, 0}}) {
    auto guest = Guest(c.type);
    guest->SetHighlightImage("assets/images/hl");
    const TPoint standing = guest->GetStandingHighlight()->GetPosition();
    const TPoint seated = guest->GetSeatedHighlight()->GetPosition();
    EXPECT_EQ(standing.x, c.standingX - 10) << c.type;
    EXPECT_EQ(standing.y, c.standingY - 9) << c.type;
    EXPECT_EQ(seated.x, c.seatedX - 15) << c.type;
    EXPECT_EQ(seated.y, c.seatedY - 11) << c.type;
  }
  EXPECT_TRUE(Logged("Unhandled guest type in SetHighlightImage"));

  // Only one highlight is shown at a time: the standing one, or the seated one once the guest
  // loops kAnimSeated. Switching off hides it.
  auto guest = Guest();
  guest->SetHighlightImage("assets/images/hl");
  guest->SetHighlight(true);
  EXPECT_TRUE(guest->GetStandingHighlight()->IsVisible());
  EXPECT_FALSE(guest->GetSeatedHighlight()->IsVisible());
  guest->SetHighlight(false);
  guest->LoopState(kAnimSeated);
  guest->SetHighlight(true);
  EXPECT_FALSE(guest->GetStandingHighlight()->IsVisible());
  EXPECT_TRUE(guest->GetSeatedHighlight()->IsVisible());
  guest->SetHighlight(false);
  EXPECT_FALSE(guest->GetSeatedHighlight()->IsVisible());
}

// Bubble positions depend on the type, on whether the guest is seated and, for a standing type 5
// at patience 150, on the mood. `SetBubble` moves the bubble to kBubbleLayer.
TEST_F(GuestTest, TheBubbleFloatsAboveTheGuestByTypeAndMood) {
  struct Case {
    int type;
    bool seated;
    int patience, x, y;
  };
  // The guest's frame spans (180, 211) to (220, 301).
  for (const Case c :
       {Case{0, false, 300, 172, 131}, Case{0, true, 300, 171, 150}, Case{2, false, 300, 178, 131},
        Case{2, true, 300, 171, 150}, Case{5, false, 150, 176, 131}, Case{5, true, 300, 175, 150},
        Case{7, false, 300, 174, 126}, Case{7, true, 300, 171, 150}, Case{8, false, 300, 178, 131},
        Case{8, true, 300, 189, 150}, Case{9, false, 300, 172, 131},
        Case{9, true, 300, 175, 150}}) {
    auto guest = Guest(c.type, c.patience);
    if (c.seated) guest->LoopState(kAnimSeated);
    auto bubble = TMovingParticle::Create(0);
    guest->SetBubble(bubble);
    EXPECT_EQ(bubble->GetLayer(), kBubbleLayer) << "over every guest";
    guest->PlaceBubble(true);
    EXPECT_EQ(bubble->GetPosition().x, c.x) << c.type << " " << c.seated;
    EXPECT_EQ(bubble->GetPosition().y, c.y) << c.type << " " << c.seated;
  }
  // In the alert third, the x position shakes between 184 and 185, so the check takes a range
  // instead of one value.
  auto alert = Guest(5, 50);
  auto bubble = TMovingParticle::Create(0);
  alert->SetBubble(bubble);
  alert->PlaceBubble(true);
  EXPECT_GE(bubble->GetPosition().x, 184);
  EXPECT_LE(bubble->GetPosition().x, 185) << "13 further and shaking in the alert third";
  EXPECT_EQ(alert->GetBubble(), bubble);
}

// A guest's bubble stands over it only while it is in sight, and a new one takes the old one
// out of the room: no bubble is left without its guest.
TEST_F(GuestTest, ABubbleShowsOnlyOverItsGuestInSight) {
  // The bubble shows only while its guest is in the room, inside the room's top edge, and visible.
  // `ShowBubbleInSight` hides it again once the guest is hidden.
  auto room = TFestraSprite::Create(0);
  auto guest = Guest();
  auto bubble = TMovingParticle::Create(0);
  room->AddChild(bubble);
  guest->SetBubble(bubble);
  EXPECT_FALSE(bubble->IsVisible()) << "a guest out of the room";
  room->AddChild(guest);
  guest->PlaceBubble(true);
  EXPECT_TRUE(bubble->IsVisible());
  // Parked at the back of a long line, above the room's top edge.
  guest->PlaceAt(200, -500, kStoredAnchor);
  guest->PlaceBubble(true);
  EXPECT_FALSE(bubble->IsVisible());
  guest->PlaceAt(200, 300, kStoredAnchor);
  guest->PlaceBubble(true);
  EXPECT_TRUE(bubble->IsVisible());
  guest->SetVisible(false);
  guest->ShowBubbleInSight();
  EXPECT_FALSE(bubble->IsVisible());

  // Setting a new bubble detaches the old one from the room. `RemoveBubble` detaches the current
  // one and leaves the guest with none.
  auto next = TMovingParticle::Create(0);
  room->AddChild(next);
  guest->SetBubble(next);
  EXPECT_EQ(bubble->GetParent(), nullptr);
  EXPECT_EQ(next->GetParent(), room.get());
  guest->RemoveBubble();
  EXPECT_EQ(next->GetParent(), nullptr);
  EXPECT_FALSE(guest->GetBubble());
}

TEST_F(GuestTest, BubbleImagesFollowTheMoodAndTheSideRequests) {
  struct Case {
    int patience, desire;
    const char* image;
  };
  // The main desires pick the alert, warning or normal image by mood third at 50, 150 and 250 of
  // 300. Music, drink and resit pick the reseat images of the same third.
  for (const Case c : {Case{50, kDesireGift, "assets/images/guestbubble_alert0003"},
                       Case{150, kDesireGift, "assets/images/guestbubble_warning"},
                       Case{250, kDesireGift, "assets/images/guestbubble_normal"},
                       Case{50, kDesireMusic, "assets/images/guestbubble_alert_reseat.png"},
                       Case{150, kDesireDrink, "assets/images/guestbubble_warning_reseat.png"},
                       Case{250, kDesireResit, "assets/images/guestbubble_normal_reseat.png"}}) {
    auto guest = Guest(0, c.patience);
    guest->SetDesire(c.desire);
    EXPECT_EQ(std::string(guest->GetBubbleImage().c_str()), c.image);
  }
}

TEST_F(GuestTest, RequestIconsShowTheCourseTheGiftOrTheList) {
  // Every food and item image is registered at 20 by 20, so the icon's top centre at x 2 becomes 2
  // - 10.
  for (const char* name :
       {"item_gift", "item_list", "a_full", "a_empty", "d_full", "d_empty", "c_full", "c_empty"}) {
    PutSheet(std::string("images/food/") + name + ".png", 20, 20);
  }
  const auto image = [](const char* name) {
    return GetRoomTexture(TString("assets/images/food/") + name);
  };
  struct Case {
    int desire;
    bool empty, visible;
    const char* name;
  };
  // A full gift shows item_gift and an empty gift shows nothing. Courses show their full or empty
  // dish, music shows the list only when not empty, and a drink shows no icon.
  for (const Case c :
       {Case{kDesireGift, false, true, "item_gift"}, Case{kDesireGift, true, false, ""},
        Case{kDesireAppetizer, false, true, "a_full"},
        Case{kDesireAppetizer, true, true, "a_empty"}, Case{kDesireDinner, false, true, "d_full"},
        Case{kDesireCake, true, true, "c_empty"}, Case{kDesireMusic, false, true, "item_list"},
        Case{kDesireMusic, true, false, ""}, Case{kDesireDrink, false, false, ""}}) {
    auto guest = Guest();
    // The nine entries are three per course: full, empty and a blank third, for the appetizer,
    // dinner and cake in turn.
    guest->SetFoodImages({"assets/images/food/a_full", "assets/images/food/a_empty", "",
                          "assets/images/food/d_full", "assets/images/food/d_empty", "",
                          "assets/images/food/c_full", "assets/images/food/c_empty", ""});
    guest->LoopState(kAnimEating);
    guest->ShowRequestIcon(c.desire, c.empty);
    const auto& icon = guest->GetRequestIcon();
    EXPECT_EQ(icon->IsVisible(), c.visible) << c.desire << " " << c.empty;
    if (c.visible) {
      EXPECT_EQ(icon->GetTexture(), image(c.name)) << c.desire;
      EXPECT_EQ(icon->GetPosition().x, 2 - 10) << "top centre at (2, -6)";
      EXPECT_EQ(icon->GetPosition().y, -6);
    }
    // An empty dish or a music list drops the guest from eating to kAnimSeated. Otherwise it keeps
    // eating.
    const bool leavesTheDish = c.empty || c.desire == kDesireMusic;
    EXPECT_EQ(guest->GetState(), leavesTheDish ? kAnimSeated : kAnimEating) << c.desire;
  }
}

TEST_F(GuestTest, MoodAnimationsFollowTheThirdAndIdleFollowsPatience) {
  struct Case {
    int patience, anim;
  };
  // From kAnimSeated, the mood update picks kAnimHappy in third 2, stays seated in third 1 and
  // turns upset in third 0.
  for (const Case c : {Case{300, kAnimHappy}, Case{150, kAnimSeated}, Case{50, kAnimUpset}}) {
    auto guest = Waiting(kDesireDinner);
    guest->SetPatience(c.patience);
    guest->LoopState(kAnimSeated);
    Step(10);
    guest->UpdateMoodAnimation(10);
    EXPECT_EQ(guest->GetState(), c.anim) << c.patience;
  }
  // After `PlayAngry`, the next mood update keeps kAnimUpset at full patience, so the upset
  // animation plays out.
  auto angry = Waiting(kDesireDinner);
  angry->LoopState(kAnimSeated);
  angry->PlayAngry();
  angry->UpdateMoodAnimation(10);
  EXPECT_EQ(angry->GetState(), kAnimUpset) << "the upset animation plays out first";

  // A standing guest with a gift desire idles at 101 patience and turns impatient at 100.
  auto standing = Guest(0, 101);
  standing->SetDesire(kDesireGift);
  standing->LoopState(kAnimStanding);
  standing->RefreshIdleState();
  EXPECT_EQ(standing->GetState(), kAnimIdle);
  standing->SetPatience(100);
  standing->RefreshIdleState();
  EXPECT_EQ(standing->GetState(), kAnimImpatient);
}

}  // namespace
