// The tutorial controller: the parameter names, a fixture tutorial walked by posted gameplay
// events on the level harness, and the script functions' flags, text box and arrows.
#include <gtest/gtest.h>

#include "game/level/LessonBoxPlace.h"
#include "game/level/TutorialMatch.h"
#include "game/level/WaitingLine.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraText.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/THintBox.h"
#include "game/room/TScoreTable.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/ServingFixture.h"
#include "tvlib/script/TLuaBindings.h"

namespace {

TEST(TutorialMatchTest, NamesMatchTheirValuesAndEverythingElseMatches) {
  struct TCase {
    const char* condition;
    const char* parameter;
    int value;
    bool match;
  };
  const TCase cases[] = {
      {"REQUEST_DESIRE", "WANT_SIT", 0, true},
      {"REQUEST_DESIRE", "WANT_SIT", 1, false},
      {"REQUEST_DESIRE", "WANT_DANCE", 10, true},
      {"REQUEST_DESIRE", "WANT_MATCH", 7, true},
      {"REQUEST_DESIRE", "WANT_RESIT", 7, true},
      {"REQUEST_DESIRE", "WANT_TISSUE", 7, false},
      {"REQUEST_DESIRE", "", 5, false},  // a named value wants its name
      {"REQUEST_DESIRE", "", 11, true},  // a value without a name matches anything
      {"REQUEST_DESIRE", "want_sit", 0, false},
      {"ITEM_CREATED", "BONUS_SIT", 0, true},
      {"ITEM_PICKEDUP", "BONUS_DANCE", 8, true},
      {"ITEM_PICKEDUP", "BONUS_GIFT", 3, false},
      {"ITEM_DELIVERED", "BONUS_MATCH", 0, true},
      {"ITEM_DELIVERED", "BONUS_MATCH", 5, true},
      {"ITEM_DELIVERED", "BONUS_MATCH", 8, true},
      {"ITEM_DELIVERED", "BONUS_MATCH", 4, false},
      {"ITEM_DELIVERED", "BONUS_GIFT", 4, true},
      {"WAITRESS_SELECTED", "SERVER", 0, true},
      {"WAITRESS_SELECTED", "PLANNER", 0, false},
      {"WAITRESS_SELECTED", "PLANNER", 1, true},
      {"VELKA_EVENT_STARTED", "VELKA_ON_HER_WAY", -1, true},
      {"VELKA_EVENT_SOLVED", "LOVESICK_PAIR", 5, true},
      {"VELKA_EVENT_SOLVED", "CAKE_TIPPING", 4, false},
      {"GUEST_CLICKED", "", 0, true},
      {"GUEST_CLICKED", "WANT_SIT", 3, true},
      {"CLOSE_VELKA_TALK_BUBBLE", "anything", 0, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.condition) + " " + c.parameter + " " + std::to_string(c.value));
    EXPECT_EQ(MatchTutorialParameter(c.condition, c.parameter, c.value), c.match);
  }
}

// The tutorial of the level running; the fixture's actions read its trigger count through it.
TTutorial* gTutorial = nullptr;
int CurrentTriggerCount() {
  return gTutorial ? static_cast<int>(gTutorial->GetTriggers().size()) : -1;
}

// The lesson box's place on a screen of 800 x 600 (a box of 340 x 226): where it is asked when
// that leaves all in sight; else clear of what is to stay in sight, and hiding least of the
// room; where no place leaves that in sight, where it is asked (every place hides as much);
// always wholly on the screen.
TEST(LessonBoxPlaceTest, TheBoxLeavesWhatItMustInSightAndHidesLeastOfTheRoom) {
  const TPoint asked{230, 374}, size{340, 226};
  const TRect under{300, 450, 340, 500};  // a guest where the box is asked
  const auto hides = [&](TPoint at, const TRect& r) {
    return at.x <= r.right && r.left < at.x + size.x && at.y <= r.bottom && r.top < at.y + size.y;
  };
  struct TCase {
    const char* name;
    std::vector<TRect> kept;
    std::vector<TSightWeight> room;
    bool asAsked;
  };
  const TCase cases[] = {
      {"nothing about", {}, {}, true},
      {"a guest to keep in sight under it", {under}, {}, false},
      {"a table under it", {}, {TSightWeight{under, kGuestSightWeight}}, false},
      {"the whole screen to keep in sight", {TRect{0, 0, 799, 599}}, {}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TPoint at = ChooseLessonBoxPlace(asked, size, c.kept, c.room);
    EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + size.x <= 800 && at.y + size.y <= 600);
    EXPECT_EQ(at.x == asked.x && at.y == asked.y, c.asAsked);
    EXPECT_TRUE(c.asAsked || !hides(at, under));
  }
}

class TutorialTest : public LevelTest {
 protected:
  // The basic level with the fixture tutorial defined before its first loading step.
  TGameLevel* LoadWithTutorial() {
    PutFixture("level_basic.lua", "scripts/game1.2.lua");
    TGameLevel* level = StartLevel("assets/scripts/game1.2.lua");
    if (!level) return nullptr;
    gTutorial = &level->GetTutorial();
    BindFunction(Script().GetState(), "CurrentTriggerCount", &CurrentTriggerCount);
    const std::string steps =
        ReadWholeFile(std::string(TV_TEST_DATA) + "/level/tutorial_steps.lua");
    Script().DoLuaString(steps.c_str(), static_cast<int>(steps.size()));
    RunTicks(TGameLevel::kLastLoadStep + 1);
    return level;
  }
  void TearDown() override {
    gTutorial = nullptr;
    LevelTest::TearDown();
  }
  // The steps walked so far, joined by blanks.
  std::string Walked() {
    Script().DoLuaString("walkedText = table.concat(walked, ' ')");
    return Script().GetGlobalString("walkedText").c_str();
  }
  double Number(const char* expression) {
    Script().DoLuaString((std::string("probe = ") + expression).c_str());
    return Script().GetGlobalNumber("probe");
  }
};

TEST_F(TutorialTest, AFixtureTutorialWalksItsStepsOnGameplayEvents) {
  TGameLevel* level = LoadWithTutorial();
  ASSERT_NE(level, nullptr);
  TTutorial& tutorial = level->GetTutorial();
  EXPECT_EQ(Walked(), "start");
  EXPECT_EQ(Number("seen.start"), 0);  // the action ran before its triggers were loaded
  ASSERT_EQ(tutorial.GetTriggers().size(), 2u);
  EXPECT_TRUE(tutorial.IsSeatingPaused());
  EXPECT_TRUE(tutorial.GetTextBox()->IsVisible());

  tutorial.PostEvent("REQUEST_DESIRE", 1);  // a gift request is not WANT_SIT
  tutorial.PostEvent("GUEST_CLICKED", 0);   // no trigger of this step
  EXPECT_EQ(Walked(), "start");
  tutorial.PostEvent("REQUEST_DESIRE", 0);  // both triggers match: the first wins
  EXPECT_EQ(Walked(), "start Seat");
  EXPECT_EQ(tutorial.GetStepName(), "Seat");
  EXPECT_FALSE(tutorial.IsSeatingPaused());
  ASSERT_EQ(tutorial.GetArrows().size(), 1u);  // at the heroine
  const TPoint heroine = level->GetRoom().GetPlanner()->GetPosition();
  EXPECT_EQ(tutorial.GetArrows()[0]->GetPosition().x, heroine.x + 25);
  EXPECT_EQ(tutorial.GetArrows()[0]->GetPosition().y, heroine.y - 85);

  tutorial.PostEvent("GUEST_CLICKED", 0);
  // The failing action is reported and its step's triggers still load.
  EXPECT_EQ(Walked(), "start Seat Clicked");
  EXPECT_TRUE(Logged("a failing action"));
  ASSERT_EQ(tutorial.GetTriggers().size(), 1u);

  tutorial.PostEvent("REQUEST_DESIRE", 7);  // a lovesick pair answers WANT_RESIT
  EXPECT_EQ(Walked(), "start Seat Clicked Matched");
  EXPECT_TRUE(tutorial.GetArrows().empty());
  EXPECT_TRUE(level->CanServerPickUp(4));
  EXPECT_FALSE(level->CanServerPickUp(1));

  tutorial.PostEvent("WAITRESS_SELECTED", 0);
  tutorial.PostEvent("WAITRESS_SELECTED", 1);  // a step leading to itself runs again
  EXPECT_EQ(Walked(), "start Seat Clicked Matched Matched");
  ASSERT_TRUE(level->IsTalkBubbleShown());  // the level's note, shown since it loaded
  level->UpdateTalkBubble(12001);           // closes, and the level tells the tutorial
  EXPECT_EQ(Walked(), "start Seat Clicked Matched Matched DoneWithTutorial");
  EXPECT_TRUE(tutorial.GetTriggers().empty());  // the last step has no triggers: it is over
  tutorial.PostEvent("CLOSE_VELKA_TALK_BUBBLE", 0);
  EXPECT_EQ(Walked(), "start Seat Clicked Matched Matched DoneWithTutorial");
}

TEST_F(TutorialTest, ALevelWithoutTutorialStepsNeverReacts) {
  TGameLevel* level = StartLoaded("level_basic.lua", "scripts/game1.2.lua");
  ASSERT_NE(level, nullptr);
  TTutorial& tutorial = level->GetTutorial();
  EXPECT_TRUE(tutorial.GetTriggers().empty());
  tutorial.PostEvent("REQUEST_DESIRE", 0);
  EXPECT_TRUE(tutorial.GetTriggers().empty());
  EXPECT_FALSE(level->IsWaitressPaused());
  EXPECT_TRUE(level->CanServerPickUp(3));
}

TEST_F(TutorialTest, TheScriptFunctionsSetTheFlagsTheLevelAsks) {
  TGameLevel* level = StartLoaded("level_basic.lua", "scripts/game1.2.lua");
  ASSERT_NE(level, nullptr);
  TTutorial& tutorial = level->GetTutorial();
  struct TCase {
    const char* code;
    bool (TTutorial::*flag)() const;
    bool expected;
  };
  const TCase cases[] = {
      {"PauseRequests()", &TTutorial::IsRequestsPaused, true},
      {"UnpauseRequests()", &TTutorial::IsRequestsPaused, false},
      {"PauseSeating()", &TTutorial::IsSeatingPaused, true},
      {"UnpauseSeating()", &TTutorial::IsSeatingPaused, false},
      {"PauseWaitress()", &TTutorial::IsWaitressPaused, true},
      {"UnpauseWaitress()", &TTutorial::IsWaitressPaused, false},
      {"PauseCook()", &TTutorial::IsCookPaused, true},
      {"UnpauseCook()", &TTutorial::IsCookPaused, false},
      {"PauseDishBin()", &TTutorial::IsDishBinPaused, true},
      {"UnpauseDishBin()", &TTutorial::IsDishBinPaused, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.code);
    Script().DoLuaString(c.code);
    EXPECT_EQ((tutorial.*c.flag)(), c.expected);
  }
  Script().DoLuaString("PauseWaitress()");
  EXPECT_TRUE(level->IsWaitressPaused());  // the room's servers ask the level, which asks here

  // Chairs.
  EXPECT_TRUE(tutorial.IsChairAllowed(3));
  Script().DoLuaString("RestrictSeatingToSpecificChairNumber(2)");
  EXPECT_TRUE(tutorial.IsChairAllowed(2));
  EXPECT_FALSE(tutorial.IsChairAllowed(3));
  Script().DoLuaString("TurnOffRestrictedSeating()");
  EXPECT_TRUE(tutorial.IsChairAllowed(3));

  // Pick-up: a pause outlasts "anything"; a restriction to one kind lifts the pause.
  Script().DoLuaString("PauseServerPickup(); ServerCanPickUpAnything()");
  for (int kind = 1; kind <= 4; ++kind) EXPECT_FALSE(level->CanServerPickUp(kind));
  const struct {
    const char* code;
    int kind;
  } restrictions[] = {{"RestrictServerPickUpToGiftsOnly()", 4},
                      {"RestrictServerPickUpToAppetizersOnly()", 1},
                      {"RestrictServerPickUpToDinnersOnly()", 2},
                      {"RestrictServerPickUpToCakeOnly()", 3}};
  for (const auto& r : restrictions) {
    SCOPED_TRACE(r.code);
    Script().DoLuaString(r.code);
    for (int kind = 1; kind <= 4; ++kind) EXPECT_EQ(level->CanServerPickUp(kind), kind == r.kind);
  }
  Script().DoLuaString("ServerCanPickUpAnything()");
  for (int kind = 1; kind <= 7; ++kind) EXPECT_TRUE(level->CanServerPickUp(kind));

  // The delayed seating pause starts on the tick its delay runs out.
  Script().DoLuaString("PauseSeatingAfterDelay(0)");
  EXPECT_FALSE(tutorial.IsSeatingPaused());
  tutorial.Update(0);
  EXPECT_TRUE(tutorial.IsSeatingPaused());
  Script().DoLuaString("UnpauseSeating(); PauseSeatingAfterDelay(50)");
  tutorial.Update(30);
  EXPECT_FALSE(tutorial.IsSeatingPaused());
  tutorial.Update(20);
  EXPECT_TRUE(tutorial.IsSeatingPaused());

  // The bridesmaids' fight is a problem event at the chef's table.
  Script().DoLuaString("StartBridesMaids()");
  ASSERT_FALSE(level->GetVelkaEvents().GetEvents().empty());
  const TVelkaEvent& fight = level->GetVelkaEvents().GetEvents().back();
  EXPECT_EQ(fight.code, kDynamicEventCode);
  EXPECT_EQ(fight.effectPath, "fx/fx_chef_table_fire.lua");
  EXPECT_EQ(fight.x, 660);
  EXPECT_EQ(fight.balloonX, 550);
}

TEST_F(TutorialTest, TheTextBoxShowsForItsTimeAndArrowsPointWhereTold) {
  TGameLevel* level = StartLoaded("level_basic.lua", "scripts/game1.2.lua");
  ASSERT_NE(level, nullptr);
  TTutorial& tutorial = level->GetTutorial();
  THintBox& box = *tutorial.GetTextBox();
  EXPECT_FALSE(box.IsVisible());
  EXPECT_EQ(box.GetLayer(), kLessonTextBoxLayer);

  Script().DoLuaString("TextBox(120, 140, 'tutorialIntro', 100)");
  EXPECT_TRUE(box.IsVisible());
  EXPECT_EQ(box.GetText()->GetText(), platform->GetStringTable()->GetString("tutorialIntro"));
  tutorial.Update(60);
  Script().DoLuaString("TextBox(10, 20, 'no such key', 100)");  // replaces it, timer from 0
  EXPECT_EQ(box.GetText()->GetText(), platform->GetStringTable()->GetString("no such key"));
  tutorial.Update(60);
  EXPECT_TRUE(box.IsVisible());
  tutorial.Update(60);
  EXPECT_FALSE(box.IsVisible());
  Script().DoLuaString("TextBox(10, 20, 'tutorialIntro', 0)");  // until hidden
  tutorial.Update(100000);
  EXPECT_TRUE(box.IsVisible());
  Script().DoLuaString("HideTextBox()");
  EXPECT_FALSE(box.IsVisible());
  Script().DoLuaString("TextBox(10, 20, 'tutorialIntro', -1)");  // gone on the next tick
  tutorial.Update(0);
  EXPECT_FALSE(box.IsVisible());

  Script().DoLuaString(
      "PlaceArrow(450, 300); PlaceArrowEntity('LOVESICK_MAN');"
      "PlaceArrowEntity('GUEST'); PlaceArrowEntity('SOMETHING')");
  ASSERT_EQ(tutorial.GetArrows().size(), 1u);  // no lovesick pair, no guest yet
  EXPECT_EQ(tutorial.GetArrows()[0]->GetPosition().x, 450);
  EXPECT_EQ(tutorial.GetArrows()[0]->GetLayer(), kLessonArrowLayer);
  Script().DoLuaString("HideArrows()");
  EXPECT_TRUE(tutorial.GetArrows().empty());
}

TEST_F(TutorialTest, TheFunctionsFallSilentWhenTheLevelGoes) {
  TGameLevel* level = StartLoaded("level_basic.lua", "scripts/game1.2.lua");
  ASSERT_NE(level, nullptr);
  Manager().PopModal();
  Manager().DeletePending();
  Script().DoLuaString("PauseSeating(); TextBox(1, 2, 'tutorialIntro', 5)");
  EXPECT_TRUE(Logged("PauseSeating"));
}

class TutorialArrowTest : public ServingTest {};

// Arrows named by the object they point at stand beside the heroine's lovesick pair, the
// guest and the item the last event was about, or between them for a request.
TEST_F(TutorialArrowTest, NamedArrowsStandBesideTheObjectsTheEventsWereAbout) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  TTutorial& tutorial = level->GetTutorial();
  auto man = Guest(*level, 5, -1);
  auto woman = Guest(*level, 2, -1);
  tutorial.SetLovesickPair(man, woman);
  auto guest = Guest(*level, 1, -1);
  auto item = TFestraSprite::Create(600);
  guest->AddChild(item);
  item->PlaceAt(12, -30, kAnchorTopLeft);
  tutorial.PostEventAboutItem("ITEM_CREATED", 6, item);  // the item's guest is the subject
  auto plus = [](const TPoint& at, int dx, int dy) { return TPoint{at.x + dx, at.y + dy}; };
  const TPoint g = guest->GetPosition();
  const TPoint i = item->GetPosition();
  struct TCase {
    const char* name;
    TPoint at;
  };
  const TCase cases[] = {
      {"LOVESICK_MAN", plus(man->GetPosition(), 25, -85)},
      {"LOVESICK_WOMAN", plus(woman->GetPosition(), 25, -85)},
      {"GUEST", plus(g, 25, -85)},
      {"ITEM", plus(i, 0, -45)},
      {"MUSIC", plus(g, i.x + 10, i.y - 20)},
      {"GIFT", plus(g, i.x + 10, i.y - 20)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    tutorial.HideArrows();
    tutorial.PlaceArrowEntity(c.name);
    ASSERT_EQ(tutorial.GetArrows().size(), 1u);
    EXPECT_EQ(tutorial.GetArrows()[0]->GetPosition().x, c.at.x);
    EXPECT_EQ(tutorial.GetArrows()[0]->GetPosition().y, c.at.y);
  }
  // A seated guest busy at its table has the arrow lower, over its head as it sits.
  guest->PlayState(kAnimEating, 1);
  tutorial.HideArrows();
  tutorial.PlaceArrowEntity("GUEST");
  ASSERT_EQ(tutorial.GetArrows().size(), 1u);
  EXPECT_EQ(tutorial.GetArrows()[0]->GetPosition().y, g.y - 45);
  // Two men are no lovesick pair.
  tutorial.SetLovesickPair(man, man);
  tutorial.HideArrows();
  tutorial.PlaceArrowEntity("LOVESICK_MAN");
  EXPECT_TRUE(tutorial.GetArrows().empty());
}

// A lesson that keeps the servers still or their hands from an item holds the patience of the
// guests whose wish needs that item; a wish no server answers with an item (coffee, for the
// heroine) waits as usual, and so does every wish once the lesson lets go.
TEST_F(TutorialArrowTest, TheLessonHoldsThePatienceOfGuestsItKeepsFromBeingServed) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  auto guest = Guest(*level, 1, 0);
  struct TCase {
    const char* lesson;
    int desire;
    bool held;
  };
  const TCase cases[] = {
      {"RestrictServerPickUpToGiftsOnly()", kDesireAppetizer, true},
      {"RestrictServerPickUpToGiftsOnly()", kDesireGift, false},
      {"RestrictServerPickUpToDinnersOnly()", kDesireMusic, true},
      {"PauseServerPickup()", kDesireCake, true},
      {"PauseServerPickup()", kDesireCoffee, false},
      {"ServerCanPickUpAnything(); RestrictServerPickUpToCakeOnly(); PauseWaitress()", kDesireCake,
       true},
      {"UnpauseWaitress(); ServerCanPickUpAnything()", kDesireDrink, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.lesson);
    Script().DoLuaString(c.lesson);
    guest->SetDesire(c.desire);
    EXPECT_EQ(level->HoldsPatienceOf(*guest), c.held);
  }
}

// The first level's lesson, as shipped, played by dragging guests where its steps ask.
class FirstLessonTest : public LevelTest {
 protected:
  // The level serving: the planning lesson over its introduction answered, the introduction
  // passed, the planning choice closed and the level's note put away.
  TGameLevel* Serve() {
    TGameLevel* level = StartLevel("assets/scripts/game1.1.lua");
    if (!level) return nullptr;
    RunTicks(TGameLevel::kLastLoadStep + 2);
    ClickButton("gotit");
    Continue(level);
    SkipPlanning(level);
    level->HideTalkBubble();
    return level;
  }
  // Play until the lesson enters the step, for at most `ms`; whether it did.
  bool PlayToStep(TGameLevel& level, const char* step, int ms) {
    for (int t = 0; t <= ms; t += TGameLevel::kTickMs) {
      if (level.GetTutorial().GetStepName() == step) return true;
      RunTicks(1);
    }
    return false;
  }
  // The first guest of the waiting line dragged onto the seat of the first table.
  void SeatWaitingGuest(TGameLevel& level, int seat) {
    for (const auto& guest : level.GetRoom().GetGuests()) {
      if (!guest->IsVisible() || guest->GetTable() ||
          !level.GetRoom().GetWaitingLine().Contains(guest.get()))
        continue;
      const TRect from = guest->GetLocalBounds(-1);
      const TRect to = level.GetRoom().GetTables().front()->GetChair(seat)->GetSeatBounds();
      Drag((from.left + from.right) / 2, (from.top + from.bottom) / 2, (to.left + to.right) / 2,
           (to.top + to.bottom) / 2);
      return;
    }
    ADD_FAILURE() << "no guest waits";
  }
};

// The lesson holds the guests' requests until its gift step; a pair seated before it (side
// by side, or apart and waiting for neighbours) asks for its gifts once the step has begun.
TEST_F(FirstLessonTest, TheGiftStepHearsTheSeatedPairsFirstWish) {
  for (const int second : {1, 2}) {
    SCOPED_TRACE(second);
    TGameLevel* level = Serve();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(PlayToStep(*level, "TakeAGuest", 10000));
    SeatWaitingGuest(*level, 0);
    ASSERT_EQ(level->GetTutorial().GetStepName(), "SeatTheOther");
    SeatWaitingGuest(*level, second);
    ASSERT_EQ(level->GetTutorial().GetStepName(), "WaitForAGift");
    for (const auto& guest : level->GetRoom().GetGuests()) {
      if (guest->GetTable()) {
        EXPECT_LT(guest->GetDesire(), kDesireGift);  // no wish shown before the step began
      }
    }
    // Side by side the pair asks at once; apart, once its wait for neighbours is over.
    EXPECT_TRUE(PlayToStep(*level, "PickAServer", second == 1 ? 40 : 6000));
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
  }
}

}  // namespace

namespace {

// Whether the arrow stands inside the 800 x 600 screen and within `reach` of the rectangle.
bool Beside(const TRect& arrow, const TRect& thing, int reach) {
  const bool onScreen =
      arrow.left >= 0 && arrow.top >= 0 && arrow.right <= 800 && arrow.bottom <= 600;
  const bool near = arrow.left <= thing.right + reach && arrow.right >= thing.left - reach &&
                    arrow.top <= thing.bottom + reach && arrow.bottom >= thing.top - reach;
  return onScreen && near;
}

// The first hint names a guest who has arrived and the chair to drag her to: one arrow stands
// beside her in the waiting line, the other beside that chair, and she is a woman, as the
// text says.
TEST_F(FirstLessonTest, TheFirstHintsArrowsStandBesideTheGuestAndTheChairItNames) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(PlayToStep(*level, "TakeAGuest", 10000));
  RunTicks(1);
  const auto& arrows = level->GetTutorial().GetArrows();
  ASSERT_EQ(arrows.size(), 2u);
  std::shared_ptr<TFestraGuest> named;
  for (const auto& guest : level->GetRoom().GetGuests()) {
    if (level->GetRoom().GetWaitingLine().Contains(guest.get()) &&
        Beside(arrows[0]->GetLocalBounds(-1), guest->GetLocalBounds(-1), 10))
      named = guest;
  }
  ASSERT_NE(named, nullptr) << "no waiting guest beside the first arrow";
  EXPECT_LE(named->GetGuestType(), 3) << "the hint says \"her\"";
  const TRect chair = level->GetRoom().GetTables().front()->GetChair(0)->GetSeatBounds();
  EXPECT_TRUE(Beside(arrows[1]->GetLocalBounds(-1), chair, 10));
  Frame("lesson_1_1_first_hint.png");
}

// A player slower than the guests: the gift is handed over only once its giver has asked for
// her appetizer. The step that waits for that request hears it as it begins, and while the
// lesson holds the server back nothing costs points.
TEST_F(FirstLessonTest, AStepHearsTheRequestMadeBeforeItBegan) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(PlayToStep(*level, "TakeAGuest", 10000));
  SeatWaitingGuest(*level, 0);
  SeatWaitingGuest(*level, 1);
  ASSERT_TRUE(PlayToStep(*level, "PickAServer", 100));
  auto centre = [](const TRect& r) {
    return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  for (const auto& waitress : level->GetRoom().GetWaitresses()) {
    if (waitress->GetRole() != TFestraWaitress::kServer) continue;
    const TPoint at = centre(waitress->GetLocalBounds(-1));
    Click(at.x, at.y);
    break;
  }
  ASSERT_EQ(level->GetTutorial().GetStepName(), "FetchTheGift");
  std::shared_ptr<TFestraGuest> giver;
  for (const auto& guest : level->GetRoom().GetGuests()) {
    if (guest->GetTable() && guest->GetDesire() == kDesireGift) giver = guest;
  }
  ASSERT_NE(giver, nullptr);
  const TPoint at = centre(giver->GetLocalBounds(-1));
  Click(at.x, at.y);
  ASSERT_TRUE(PlayToStep(*level, "DeliverTheGift", 10000));
  const int score = level->GetRoom().GetProps().headTable->GetCoupleScore();
  int waited = 0;
  for (; waited < 20000 && level->ShownRequest(*giver) != kDesireAppetizer;
       waited += TGameLevel::kTickMs)
    RunTicks(1);
  ASSERT_EQ(level->ShownRequest(*giver), kDesireAppetizer) << "she never asked";
  RunTicks(8000 / TGameLevel::kTickMs);  // reading the hint
  const TPoint couple = centre(level->GetRoom().GetProps().headTable->GetLocalBounds(-1));
  Click(couple.x, couple.y);
  EXPECT_TRUE(PlayToStep(*level, "FetchAnAppetizer", 10000))
      << "the lesson waits in " << level->GetTutorial().GetStepName().c_str();
  EXPECT_GE(level->GetRoom().GetProps().headTable->GetCoupleScore(), score);
}

// 5.2's arrow stands beside the boost meter, inside the screen.
TEST_F(FirstLessonTest, TheBoostMeterLessonsArrowStandsBesideTheMeter) {
  TGameLevel* level = StartLevel("assets/scripts/game5.2.lua");
  ASSERT_NE(level, nullptr);
  ServeStarted(level);
  level->GetTutorial().PostEvent("CLOSE_VELKA_TALK_BUBBLE", 0);
  ASSERT_TRUE(PlayToStep(*level, "BoostMeter", 100));
  const auto& arrows = level->GetTutorial().GetArrows();
  ASSERT_EQ(arrows.size(), 1u);
  ASSERT_NE(level->GetRoom().GetProps().boostMeter, nullptr);
  const TRect arrow = arrows[0]->GetLocalBounds(-1);
  const TRect meter = level->GetRoom().GetProps().boostMeter->GetLocalBounds(-1);
  EXPECT_TRUE(Beside(arrow, meter, 4));
  EXPECT_GE(arrow.left, meter.right) << "the arrow points at the meter from its right";
  const TRect text = level->GetTutorial().GetTextBox()->GetLocalBounds(-1);
  EXPECT_GE(text.left, arrow.right) << "the text box leaves the arrow and the meter in sight";
}

}  // namespace
