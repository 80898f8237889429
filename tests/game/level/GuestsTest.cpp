// The level's guests on the harness: the guest list in its rows and order with every key's
// default, arrival in the waiting line, and seating by dragging: the points of a seat against
// the guest's wish and its neighbours, occupied chairs, the own chair, and reseating.
#include <gtest/gtest.h>

#include <functional>

#include "game/level/RoomRules.h"
#include "game/level/TTutorial.h"
#include "game/room/THintBox.h"
#include "game/room/TMovingParticle.h"
#include "tests/game/level/GuestLevelFixture.h"
#include "tvlib/render/TTexture.h"

namespace {

class GuestsTest : public GuestLevelTest {
 protected:
  // Takes the guest in hand, moves it over the chair and drops it there.
  void Seat(TGameLevel* level, const std::shared_ptr<TFestraGuest>& guest, int table, int seat) {
    level->PickUpGuest(guest);
    const TPoint at = ChairCentre(level, table, seat);
    Move(at.x, at.y);
    level->DropHeldGuest();
  }
};

TEST_F(GuestsTest, TheGuestListStandsInRowsOfFourTheLastEntryFirst) {
  TGameLevel* level = StartLoaded("level_guests.lua", "scripts/game3.3.lua");
  ASSERT_NE(level, nullptr);
  const auto& guests = level->GetRoom().GetGuests();
  ASSERT_EQ(guests.size(), 5u);
  EXPECT_EQ(level->GetGuestsTotal(), 5);
  struct TCase {
    int type, x, y;
  };
  // Entries 5, 4, 3 and 2 in the first row; entry 1 alone in the row below.
  const TCase cases[] = {
      {2, 32, -612}, {5, 72, -612}, {1, 112, -612}, {4, 152, -612}, {0, 32, -534}};
  for (size_t i = 0; i < guests.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(guests[i]->GetGuestType(), cases[i].type);
    EXPECT_EQ(guests[i]->GetPosition().x, cases[i].x);
    EXPECT_EQ(guests[i]->GetPosition().y, cases[i].y);
    EXPECT_FALSE(guests[i]->IsVisible());
    EXPECT_EQ(guests[i]->GetTable(), nullptr);
  }
  // An entry without keys: type 0, every wait 800 ms, no chances, no wish, and a patience of
  // at least 3 (its mood is read in thirds).
  const auto& plain = guests[4];
  EXPECT_EQ(plain->GetStepTimer(), 800);
  EXPECT_EQ(plain->GetMaxPatience(), kMinPatience);
  EXPECT_EQ(plain->GetChances().music + plain->GetChances().resit, 0);
  EXPECT_EQ(plain->GetSeatingPreference(), -1);
  EXPECT_EQ(plain->GetIconImage(), "assets/images/iconAlone");
  // Wishes: beside a type, not beside one, a table colour; a type past the ten rows is none.
  EXPECT_EQ(guests[3]->GetSeatingPreference(), 0);
  // The wished type shows as the still picture of its first animation.
  EXPECT_EQ(guests[3]->GetIconImage(), "images/character/guests/female01_idle.png");
  EXPECT_NE(TTexture::Get(guests[3]->GetIconImage(), 0), nullptr);
  EXPECT_EQ(guests[3]->GetMaxPatience(), 60000);
  EXPECT_EQ(guests[2]->GetSeatingPreference(), 24);
  EXPECT_EQ(guests[2]->GetLevelState().likedTypes, std::vector<int>{3});
  EXPECT_EQ(guests[1]->GetSeatingPreference(), 101);
  EXPECT_EQ(guests[1]->GetIconImage(), level->GetRoom().GetTables()[1]->GetMarkImage());
  EXPECT_EQ(guests[0]->GetSeatingPreference(), -1);
  EXPECT_EQ(guests[0]->GetLevelState().dislikedTypes, (std::vector<int>{7, 8}));
  EXPECT_TRUE(Logged("matchType 15 names no guest type"));
}

TEST_F(GuestsTest, ArrivingGuestsWaitInTheLineAndTheLastArrivalPlaysItsEffectOnce) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->GetState(), TGameLevel::kServing);
  int waiting = 0;
  for (const auto& guest : level->GetRoom().GetGuests()) {
    if (guest->GetGuestType() == 0) continue;  // still on its way
    EXPECT_TRUE(guest->IsVisible());
    EXPECT_EQ(guest->GetDesire(), kDesireSit);
    waiting += level->GetRoom().GetWaitingLine().Contains(guest.get()) ? 1 : 0;
  }
  EXPECT_EQ(waiting, 4);
  EXPECT_FALSE(level->IsLastGuestShown());
  RunTicks(40);
  EXPECT_TRUE(level->IsLastGuestShown());
}

TEST_F(GuestsTest, ASeatScoresByTheWishAndTheNeighbours) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto guest = GuestOfType(level, 4);
  const auto neighbour = GuestOfType(level, 1);
  neighbour->SetSeat(level->GetRoom().GetTables()[0], 1);
  struct TCase {
    const char* name;
    int preference;
    int points;
    bool penalised;
  };
  // The guest sits at the end of the red table, beside a type 1 guest: no free chair beside.
  const TCase cases[] = {
      {"no wish", -1, 30, false},
      {"likes the neighbour's type", 1, 30, false},
      {"likes a type not beside it", 3, 0, true},
      {"dislikes the neighbour's type", 21, 0, true},
      {"dislikes a type not beside it", 23, 30, false},
      {"wants the red table", 100, 30, false},
      {"wants the blue table", 101, 0, true},
      {"avoids the red table", 150, 0, true},
      {"avoids the blue table", 151, 30, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    guest->SetSeatingPreference(c.preference);
    guest->SetPatience(30000);
    level->ResetSeatingCombo();
    const int before = Score(level);
    Seat(level, guest, 0, 0);
    ASSERT_EQ(guest->GetTable(), level->GetRoom().GetTables()[0]);
    EXPECT_EQ(guest->GetSeat(), 0);
    EXPECT_EQ(Score(level) - before, c.points);
    EXPECT_EQ(guest->GetPatience() < 30000, c.penalised);
    EXPECT_NE(guest->GetDesire(), kDesireSeatWait);  // decided at once
    Seat(level, guest, 1, 3);                        // out of the way for the next case
  }
}

TEST_F(GuestsTest, DraggingAWaitingGuestOntoAChairSeatsIt) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto guest = GuestOfType(level, 5);  // wants the blue table
  const TRect r = guest->GetLocalBounds(-1);
  const TPoint chair = ChairCentre(level, 1, 2);
  const int before = Score(level);
  Drag((r.left + r.right) / 2, (r.top + r.bottom) / 2, chair.x, chair.y);
  EXPECT_EQ(level->GetHand().GetGuest(), nullptr);
  EXPECT_EQ(guest->GetTable(), level->GetRoom().GetTables()[1]);
  EXPECT_EQ(guest->GetSeat(), 2);
  EXPECT_EQ(Score(level) - before, 30);
  EXPECT_EQ(Plays("assets/audio/sfx/seat_guest.ogg"), 1);
  EXPECT_FALSE(level->GetRoom().GetWaitingLine().Contains(guest.get()));
}

// A tutorial level greets with its hint box, which gives way to the lesson's own text box or,
// without one, to the first seated guest.
TEST_F(GuestsTest, TheTutorialsGreetingGoesWhenTheLessonSpeaksOrAGuestIsSeated) {
  for (const bool lessonSpeaks : {true, false}) {
    SCOPED_TRACE(lessonSpeaks);
    TGameLevel* level =
        ServeEditedGuestsWaiting("speakerChance = 0,", "speakerChance = 0, tutorial = {},");
    ASSERT_NE(level, nullptr);
    const THintBox& greeting = *level->GetHintBox();
    EXPECT_TRUE(greeting.IsVisible());
    if (lessonSpeaks) {
      Script().DoLuaString("TextBox(230, 374, 'tutorialIntro', 0)");
    } else {
      const auto guest = GuestOfType(level, 5);
      const TRect r = guest->GetLocalBounds(-1);
      const TPoint chair = ChairCentre(level, 1, 2);
      Drag((r.left + r.right) / 2, (r.top + r.bottom) / 2, chair.x, chair.y);
      ASSERT_NE(guest->GetTable(), nullptr);
    }
    RunTicks(1);
    EXPECT_FALSE(greeting.IsVisible());
    Manager().PopModal();
    Manager().DeletePending();
  }
}

TEST_F(GuestsTest, AGuestThatLikesATypeWaitsBesideAnEmptyChairForANeighbour) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto guest = GuestOfType(level, 4);  // likes type 0
  const int before = Score(level);
  const int patience = guest->GetPatience();
  Script().DoLuaString(R"(TutorialSteps = {
    start = { triggers = { { condition = "REQUEST_DESIRE", parameter = "WANT_GIFT", next = "Heard" } } },
    Heard = {},
  })");
  level->GetTutorial().Start();
  Seat(level, guest, 0, 0);
  EXPECT_EQ(guest->GetDesire(), kDesireSeatWait);
  EXPECT_EQ(Score(level), before);
  EXPECT_EQ(guest->GetPatience(), patience);
  // A guest without a wish fills its last free neighbour's chair: its own seat scores, and
  // the waiting guest settles without what it wished for.
  const auto other = GuestOfType(level, 2);
  Seat(level, other, 0, 1);
  EXPECT_EQ(Score(level) - before, 30);
  EXPECT_EQ(guest->GetDesire(), kDesireGift);
  EXPECT_LT(guest->GetPatience(), patience);
  EXPECT_EQ(level->GetHand().GetCombo(), 0);
  // The request it settles into is heard like any other: a tutorial waiting for it goes on.
  EXPECT_EQ(level->GetTutorial().GetStepName(), "Heard");
}

TEST_F(GuestsTest, OccupiedAndForbiddenChairsRefuseTheDropAndTheOwnChairTakesItBackUnrated) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto guest = GuestOfType(level, 4);
  const auto neighbour = GuestOfType(level, 1);
  Seat(level, neighbour, 0, 1);
  ASSERT_EQ(neighbour->GetSeat(), 1);
  level->PickUpGuest(guest);
  ASSERT_EQ(level->GetHand().GetGuest(), guest);
  EXPECT_FALSE(level->GetRoom().GetWaitingLine().Contains(guest.get()));
  const TPoint taken = ChairCentre(level, 0, 1);
  Move(taken.x, taken.y);
  EXPECT_EQ(level->GetHand().GetChairUnder(), nullptr);
  EXPECT_FALSE(level->GetHand().GetMarker() && level->GetHand().GetMarker()->IsVisible());
  level->DropHeldGuest();
  EXPECT_EQ(level->GetHand().GetGuest(), guest) << "still in hand";
  Move(taken.x + 200, taken.y + 200);  // nowhere near a chair
  level->DropHeldGuest();
  EXPECT_EQ(level->GetHand().GetGuest(), guest);
  // A chair the tutorial does not allow is no target either.
  level->GetTutorial().RestrictSeatingToSpecificChairNumber(2);
  const TPoint forbidden = ChairCentre(level, 0, 3);
  Move(forbidden.x, forbidden.y);
  EXPECT_EQ(level->GetHand().GetChairUnder(), nullptr);
  level->DropHeldGuest();
  EXPECT_EQ(level->GetHand().GetGuest(), guest);
  const TPoint free = ChairCentre(level, 0, 2);
  Move(free.x, free.y);
  ASSERT_NE(level->GetHand().GetChairUnder(), nullptr);
  EXPECT_TRUE(level->GetHand().GetMarker()->IsVisible());
  level->DropHeldGuest();
  EXPECT_EQ(level->GetHand().GetGuest(), nullptr);
  EXPECT_EQ(guest->GetSeat(), 2);
  EXPECT_EQ(level->GetGuestsSeated(), 2);

  // Back onto its own chair: no rating, no points, no seating sound.
  const int score = Score(level);
  const int sounds = Plays("assets/audio/sfx/seat_guest.ogg");
  guest->SaveState();
  Seat(level, guest, 0, 2);
  EXPECT_EQ(guest->GetSeat(), 2);
  EXPECT_EQ(Score(level), score);
  EXPECT_EQ(Plays("assets/audio/sfx/seat_guest.ogg"), sounds);
  EXPECT_EQ(level->GetGuestsSeated(), 2);
}

TEST_F(GuestsTest, AReseatedGuestScoresWhenItsNewSeatPleasesIt) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto guest = GuestOfType(level, 4);
  const auto neighbour = GuestOfType(level, 1);
  Seat(level, neighbour, 1, 1);
  Seat(level, guest, 0, 3);
  struct TCase {
    const char* name;
    int preference;
    int table, seat;
    int points;
  };
  const TCase cases[] = {
      {"beside the liked type", 1, 1, 0, 100},
      {"alone, liking a type", 1, 0, 0, 0},
      {"no wish", -1, 0, 3, 100},
      {"beside the disliked type", 21, 1, 2, 0},
      {"at its table colour", 101, 1, 3, 100},
      {"avoiding a colour is never pleased", 150, 1, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    guest->SetSeatingPreference(c.preference);
    guest->SaveState();
    guest->SetDesire(kDesireResit);
    const int before = Score(level);
    Seat(level, guest, c.table, c.seat);
    EXPECT_EQ(guest->GetSeat(), c.seat);
    EXPECT_EQ(Score(level) - before, c.points);
    EXPECT_NE(guest->GetDesire(), kDesireResit) << "restored either way";
  }
}

TEST_F(GuestsTest, AReseatingRequestFindsAChairAwayFromItsNeighboursTypes) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto guest = GuestOfType(level, 4);
  const auto neighbour = GuestOfType(level, 1);
  Seat(level, neighbour, 0, 1);
  Seat(level, guest, 0, 0);
  EXPECT_TRUE(level->GenerateReseatRequest(guest.get()));
  const auto chair = guest->GetLevelState().reseatChair.lock();
  ASSERT_NE(chair, nullptr);
  // Not the taken chairs, not beside the type 1 neighbour.
  EXPECT_FALSE(chair->GetTable() == level->GetRoom().GetTables()[0].get() &&
               chair->GetSeatIndex() <= 2);
  EXPECT_FALSE(level->GenerateReseatRequest(GuestOfType(level, 5).get())) << "not seated";
}

// A timed reseating request asks a guest seated at a table, of the type the list names (any
// for -1), while it waits for its gift or a course before the cake; never one of the lovesick
// pair. Without such a guest nobody is asked.
TEST_F(GuestsTest, ATimedReseatingAsksASeatedGuestOfTheTypeBetweenItsCourses) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto guest = GuestOfType(level, 4);
  struct TCase {
    const char* name;
    bool seated;
    int desire;
    bool lovesick;
    int type;  // the type the list asks for
    bool asked;
  };
  const TCase cases[] = {
      {"of the type, waiting for its appetizer", true, kDesireAppetizer, false, 4, true},
      {"any type, waiting for its gift", true, kDesireGift, false, -1, true},
      {"any type, waiting for its dinner", true, kDesireDinner, false, -1, true},
      {"another type", true, kDesireDinner, false, 1, false},
      {"waiting for its cake", true, kDesireCake, false, -1, false},
      {"waiting for music", true, kDesireMusic, false, -1, false},
      {"one of the lovesick pair", true, kDesireAppetizer, true, -1, false},
      {"still standing", false, kDesireAppetizer, false, -1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    guest->SetInterruptRequest(false);
    if (c.seated) {
      guest->SetSeat(level->GetRoom().GetTables()[0], 2);
    } else {
      guest->SetSeat(nullptr, -1);
    }
    guest->SetDesire(c.desire);
    guest->GetLevelState().lovesick = c.lovesick;
    level->MarkRandomGuest(c.type);
    EXPECT_EQ(guest->IsInterruptRequested(), c.asked);
  }
}

// A wish to move that finds no chair is never shown: the guest goes on to its next wish, and
// that is the request a lesson hears of, not a wish to move it could not follow.
TEST_F(GuestsTest, AWishToMoveThatFindsNoChairIsNotHeardAsOne) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto guest = GuestOfType(level, 5);  // wants the blue table: settled at once
  Seat(level, guest, 1, 0);
  RunTicks(50);  // its first request is up
  Script().DoLuaString(R"(TutorialSteps = {
    start = { triggers = { { condition = "REQUEST_DESIRE", parameter = "WANT_RESIT", next = "Moving" } } },
    Moving = {},
  })");
  level->GetTutorial().Start();
  level->MarkRandomGuest(5);
  ASSERT_TRUE(guest->IsInterruptRequested());
  guest->SetSpecialState(kSpecialChoose);  // its request answered, it chooses the next
  for (int tick = 0; tick < 500 && !guest->IsResitPending(); ++tick) RunTicks(1);
  ASSERT_TRUE(guest->IsResitPending());
  guest->SetSeat(nullptr, -1);  // nowhere to ask to move from
  RunTicks(1);
  EXPECT_NE(guest->GetDesire(), kDesireResit);
  EXPECT_EQ(level->GetTutorial().GetStepName(), "start");
}

// The lesson's text box leaves the guest its arrow names in sight, wherever she sits: asked to
// stand over her (a guest at the lower table) or not, it stands clear of her and the arrow.
TEST_F(GuestsTest, TheLessonBoxLeavesTheGuestItsArrowNamesInSight) {
  const auto disjoint = [](const TRect& a, const TRect& b) {
    return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
  };
  struct TCase {
    const char* name;
    int table;
  };
  for (const TCase& c : {TCase{"the lower table", 1}, TCase{"the upper table", 0}}) {
    SCOPED_TRACE(c.name);
    TGameLevel* level = ServeGuestsWaiting();
    ASSERT_NE(level, nullptr);
    const auto guest = GuestOfType(level, 5);
    Script().DoLuaString(R"(TutorialSteps = {
      start = { triggers = { { condition = "REQUEST_DESIRE", parameter = "WANT_GIFT", next = "Hint" } } },
      Hint = { action = function()
        HideArrows(); PlaceArrowEntity("GUEST"); TextBox(230, 374, "tutorial_reseat", 0)
      end },
    })");
    TTutorial& lesson = level->GetTutorial();
    lesson.Start();
    Seat(level, guest, c.table, 0);
    for (int tick = 0; tick < 500 && lesson.GetStepName() != "Hint"; ++tick) RunTicks(1);
    ASSERT_EQ(lesson.GetArrows().size(), 1u);
    const TRect box = lesson.GetTextBox()->GetLocalBounds(-1);
    EXPECT_TRUE(disjoint(box, guest->GetLocalBounds(-1)));
    EXPECT_TRUE(disjoint(box, lesson.GetArrows()[0]->GetLocalBounds(-1)));
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.right, 800);
    EXPECT_LE(box.bottom, 600);
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
  }
}

// The tutorial's pauses hold the guests' own updates in the sweep: with seating held the
// guests standing in the line lose no patience, with requests held the guests busy at their
// tables lose none.
TEST_F(GuestsTest, TheTutorialsPausesHoldTheGuestsTheyName) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto standing = GuestOfType(level, 4);
  const auto seated = GuestOfType(level, 5);  // wants the blue table: settled at once
  Seat(level, seated, 1, 0);
  ASSERT_NE(seated->GetTable(), nullptr);
  RunTicks(50);  // its first request is up
  TTutorial& tutorial = level->GetTutorial();
  struct TCase {
    const char* name;
    bool seating, requests;
    bool standingHeld, seatedHeld;
  };
  const TCase cases[] = {
      {"nothing held", false, false, false, false},
      {"seating held", true, false, true, false},
      {"requests held", false, true, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.seating ? tutorial.PauseSeating() : tutorial.UnpauseSeating();
    c.requests ? tutorial.PauseRequests() : tutorial.UnpauseRequests();
    const int standingBefore = standing->GetPatience();
    const int seatedBefore = seated->GetPatience();
    RunTicks(25);
    EXPECT_EQ(standing->GetPatience() == standingBefore, c.standingHeld);
    EXPECT_EQ(seated->GetPatience() == seatedBefore, c.seatedHeld);
  }
}

// A guest whose wish a lesson keeps the servers from waits without losing patience while that
// lesson holds play, through its later steps that allow the wish again: the player, told to
// leave her, follows the steps' boxes. Once the lesson leaves play free, she waits as any.
TEST_F(GuestsTest, AGuestTheLessonForbidsServingLosesNoPatienceWhileItHoldsPlay) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto guest = GuestOfType(level, 5);  // wants the blue table: settled at once
  Seat(level, guest, 1, 0);
  TTutorial& lesson = level->GetTutorial();
  for (int tick = 0; tick < 200 && guest->GetDesire() != kDesireGift; ++tick) RunTicks(1);
  ASSERT_EQ(guest->GetDesire(), kDesireGift);
  struct TCase {
    const char* name;
    std::function<void()> step;
    bool held;
  };
  const TCase cases[] = {
      {"appetizers only, the line held",
       [&] {
         lesson.PauseSeating();
         lesson.RestrictServerPickUpToAppetizersOnly();
       },
       true},
      {"anything, the line still held", [&] { lesson.ServerCanPickUpAnything(); }, true},
      {"play left free", [&] { lesson.UnpauseSeating(); }, false},
      {"the line held again", [&] { lesson.PauseSeating(); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.step();
    const int before = guest->GetPatience();
    RunTicks(25);
    ASSERT_EQ(guest->GetDesire(), kDesireGift);
    EXPECT_EQ(guest->GetPatience() == before, c.held);
  }
}

// A guest who waits for a course or a drink shows her wish over her head for as long as she
// waits: through her mood's last third and long past her patience's end, when she still waits
// and costs points again and again.
TEST_F(GuestsTest, AWaitingGuestShowsHerWishAsLongAsSheWaits) {
  struct TCase {
    const char* name;
    int step;
    int wish;
  };
  const TCase cases[] = {
      {"the appetizer", kDesireAppetizer, kDesireAppetizer},
      {"dinner", kDesireDinner, kDesireDinner},
      {"the cake", kDesireCake, kDesireCake},
      {"a drink", kDesireAppetizer, kDesireDrink},
  };
  constexpr int kWaitedMs = 160000;  // her patience lasts a minute
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGameLevel* level = ServeGuestsWaiting();
    ASSERT_NE(level, nullptr);
    const auto guest = GuestOfType(level, 5);  // wants the blue table: settled at once
    Seat(level, guest, 1, 0);
    ASSERT_NE(guest->GetTable(), nullptr);
    if (c.wish == kDesireDrink) {
      TFestraGuest::TRequestChances chances;
      chances.drink = 100;
      guest->SetChances(chances);
      TFestraGuest::TRequestAllowances allowances;
      allowances.drink = kWaitedMs;
      guest->SetAllowances(allowances);
    }
    guest->SetDesireStep(c.step);
    guest->HoldNextDesire();
    Manager().mDrawingDisabled = true;
    RunTicks(1);
    ASSERT_EQ(guest->GetDesire(), c.wish);
    for (int second = 1; second <= kWaitedMs / 1000; ++second) {
      RunTicks(1000 / TGameLevel::kTickMs);
      ASSERT_EQ(guest->GetDesire(), c.wish) << "at " << second << " s";
      const auto& bubble = guest->GetBubble();
      ASSERT_TRUE(bubble && bubble->GetParent() && bubble->IsVisible())
          << "no wish over her head at " << second << " s, patience " << guest->GetPatience();
    }
    EXPECT_EQ(guest->GetPatience(), 0);
    Manager().mDrawingDisabled = false;
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
  }
}

TEST_F(GuestsTest, EndlessGuestsWaitEachInAFreeColumnOfTheFrontRank) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  const int columns[] = {0, 1};
  for (const int column : columns) {
    const auto guest = level->GetRoom().GetGuests()[column];
    level->PlaceInWaitingColumn(guest.get());
    const TRect r = guest->GetLocalBounds(-1);
    EXPECT_EQ(TWaitingColumns::ColumnOf((r.left + r.right) / 2), column);
    EXPECT_EQ(guest->GetPosition().y, TWaitingColumns::Spot(column).y);
    EXPECT_FALSE(level->GetRoom().GetWaitingColumns().IsFree(column));
  }
  EXPECT_TRUE(level->GetRoom().GetWaitingColumns().IsFree(2));
}

}  // namespace
