// The heroine's problems on the harness: keys, the wait before a problem shows, its penalty
// every 8000 ms strictly after, hover, picks and the fix; the tipped cake and the speaker's
// problem; the angry couple and the crying aunt and drunk uncle she is sent to, with her
// marker; and where a press in the room goes when the things under it overlap.
#include <gtest/gtest.h>

#include "game/level/ProblemRules.h"
#include "game/room/RoomCodes.h"
#include "game/room/TCakeTable.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraObject.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TSpeaker.h"
#include "tests/game/level/GuestLevelFixture.h"

namespace {

constexpr const char* kRefuseSound = "assets/audio/sfx/planning_wrong_choice.ogg";
// A tutorial that notes whom the player chose.
constexpr const char* kChoiceSteps = R"(
  chosen = ""
  TutorialSteps = {
    start = { triggers = {
      { condition = "WAITRESS_SELECTED", parameter = "SERVER", next = "server" },
      { condition = "WAITRESS_SELECTED", parameter = "PLANNER", next = "planner" } } },
    server = { action = function() chosen = "SERVER" end },
    planner = { action = function() chosen = "PLANNER" end },
  })";

class ProblemsTest : public GuestLevelTest {
 protected:
  static TPoint Centre(const TRect& r) {
    return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  TPoint DishBinCentre(TGameLevel* level) {
    return Centre(level->GetRoom().GetProps().dishBin->GetLocalBounds(-1));
  }
  // A scripted problem whose box covers the point, shown from the next tick.
  int DynamicProblemAt(TGameLevel* level, TPoint at) {
    return level->GetVelkaEvents().CreateEvent(kDynamicEventCode, at.x, at.y + 10, at.x - 50,
                                               at.y - 90, at.x, at.y, TString(), 0);
  }
  std::shared_ptr<TFestraWaitress> FirstServer(TGameLevel* level) {
    for (const auto& w : level->GetRoom().GetWaitresses()) {
      if (w->GetRole() == TFestraWaitress::kServer) return w;
    }
    return nullptr;
  }
  // The character stands with the centre of her picture on the point.
  void StandOver(TFestraWaitress& character, TPoint at) {
    character.SetStartPosition(at.x, at.y);
    const TRect r = character.GetLocalBounds(-1);
    character.SetStartPosition(2 * at.x - (r.left + r.right) / 2,
                               2 * at.y - (r.top + r.bottom) / 2);
  }
  // The couple angry (two steps of 25 with a happiness of 50 at most): their table locked
  // and their alert shown.
  bool AngerTheCouple(TGameLevel* level) {
    const auto& couple = level->GetRoom().GetProps().headTable;
    couple->SetMaxHappiness(50.0f);
    couple->ChangeHappiness(-50.0f);
    for (int i = 0; i < 200 && !couple->IsLocked(); ++i) RunTicks(1);
    RunTicks(1);
    return couple->IsLocked() && level->GetVelkaEvents().HasActiveEventObject(kEventHeadTable);
  }
  bool PlannerHeadsFor(TGameLevel* level, int key) {
    const auto object = level->GetVelkaEvents().GetObjectByKey(key);
    if (level->GetRoom().GetPlanner()->GetCurrentObject() == object) return true;
    for (const auto& task : level->GetRoom().GetPlanner()->GetQueue()) {
      if (task.object.lock() == object) return true;
    }
    return false;
  }
};

TEST(VelkaEventListTest, KeysCountFromOneAndDynamicOnesAdd2000) {
  TVelkaEventList list;
  EXPECT_EQ(list.AddEvent(kEventHeadTable, 340, 0, 340, 0, 340, 50), 1);
  EXPECT_EQ(list.CreateEvent(kDynamicEventCode, 10, 10, 0, 0, 0, 0, TString(), 500), 2002);
  EXPECT_EQ(list.CreateEvent(kDynamicEventCode, 10, 10, 0, 0, 0, 0, TString(), 0), 2003);
  EXPECT_EQ(list.GetObjectByKey(2003)->GetObjectType(), 2003);
  EXPECT_EQ(list.GetObjectByKey(2003)->GetPosition().y, 130) << "below its spot";
  EXPECT_FALSE(list.HasActiveEvent(kEventHeadTable)) << "shown at the next update";
  list.Update(0);
  EXPECT_TRUE(list.HasActiveEvent(kEventHeadTable));
  EXPECT_FALSE(list.FindByKey(2002)->active);
  list.Update(499);
  EXPECT_FALSE(list.FindByKey(2002)->active);
  list.Update(1);
  EXPECT_TRUE(list.FindByKey(2002)->active);
  list.RemoveMatchingEvent(kEventHeadTable, 2002);  // no such pair
  EXPECT_EQ(list.GetEvents().size(), 3u);
  list.RemoveEvent(kEventHeadTable);
  EXPECT_EQ(list.FindByKey(1), nullptr);
}

// The heroine may be sent to a problem in the tick it is raised, before it shows: it then
// shows with her marker alone.
TEST(VelkaEventListTest, AProblemSelectedWhileItWaitsShowsItsSelectedBalloon) {
  TVelkaEventList list;
  const int key = list.AddEvent(kEventHeadTable, 340, 0, 340, 0, 340, 50);
  list.SelectByKey(key);
  list.Update(20);
  const TVelkaEvent* event = list.FindByKey(key);
  ASSERT_TRUE(event->active);
  EXPECT_EQ(event->balloon, nullptr);
  EXPECT_TRUE(event->selectedBalloon->IsVisible());
  EXPECT_FALSE(list.HasActiveEventObject(kEventHeadTable)) << "out of the pointer's reach";
  list.UpdateHover(TPoint{340, 0});
  EXPECT_FALSE(event->highlightBalloon->IsVisible());
}

TEST_F(ProblemsTest, AProblemCosts50Every8000MsStrictlyAfterAndAFixGives200) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  // The guests stand still: their requests cost nothing while the problem is timed.
  for (const auto& guest : level->GetRoom().GetGuests()) guest->SetSpecialState(kSpecialFrozen);
  level->GetRoom().GetProps().headTable->AddScore(1000);
  TVelkaEventList& events = level->GetVelkaEvents();
  const int problem = events.AddEvent(kEventHeadTable, 340, 0, 340, 0, 340, 50);
  RunTicks(1);
  ASSERT_TRUE(events.FindByKey(problem)->active);
  EXPECT_EQ(events.FindByKey(problem)->balloon->GetParent(), level->GetRoom().GetSceneRoot().get());
  EXPECT_EQ(Plays("assets/audio/sfx/velka_problem.ogg"), 1);
  const int score = Score(level);
  RunTicks(kProblemPenaltyMs / TGameLevel::kTickMs);
  EXPECT_EQ(Score(level), score) << "exactly 8000 ms costs nothing";
  RunTicks(1);
  EXPECT_EQ(Score(level), score - 50);
  RunTicks(kProblemPenaltyMs / TGameLevel::kTickMs);
  EXPECT_EQ(Score(level), score - 50) << "the count starts again from 0";
  RunTicks(1);
  EXPECT_EQ(Score(level), score - 100);

  level->StartBridesMaids();
  const int fight = events.GetEvents().back().key;
  EXPECT_EQ(fight, 2002);
  RunTicks(1);
  EXPECT_TRUE(events.FindByKey(fight)->active);
  EXPECT_NE(events.FindByKey(fight)->effectId, -1);
  const int before = Score(level);
  level->FixDynamicVelkaEvent(fight);
  EXPECT_EQ(Score(level), before + 200);
  EXPECT_EQ(events.FindByKey(fight), nullptr);
  level->FixDynamicVelkaEvent(fight);
  EXPECT_TRUE(Logged("Can't find event by key. Key = 2002"));
  level->FixDynamicVelkaEvent(problem);
  EXPECT_TRUE(Logged("FixDynamicVelkaEvent() -- eventKey = 1"));
  EXPECT_EQ(Score(level), before + 200);
  EXPECT_NE(events.FindByKey(problem), nullptr) << "only dynamic problems are fixed here";
}

TEST_F(ProblemsTest, HoverHighlightsAndAPickSelectsOnlyDynamicProblems) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  TVelkaEventList& events = level->GetVelkaEvents();
  const int room = events.AddEvent(kEventHeadTable, 200, 300, 150, 150, 200, 300);
  const int dynamic = DynamicProblemAt(level, TPoint{280, 240});
  RunTicks(1);
  // (240, 230) is in both boxes: both light up.
  events.UpdateHover(TPoint{240, 230});
  EXPECT_TRUE(events.FindByKey(room)->highlightBalloon->IsVisible());
  EXPECT_TRUE(events.FindByKey(dynamic)->highlightBalloon->IsVisible());
  EXPECT_FALSE(events.FindByKey(room)->balloon->IsVisible());
  events.UpdateHover(TPoint{700, 50});
  EXPECT_FALSE(events.FindByKey(room)->highlightBalloon->IsVisible());
  EXPECT_TRUE(events.FindByKey(room)->balloon->IsVisible());
  // Only the dynamic problem can be picked; once selected it is out of reach, and its
  // penalty goes on.
  EXPECT_EQ(events.PickDynamicEvent(TPoint{200, 230}), 0) << "only the room problem's box";
  EXPECT_EQ(events.PickDynamicEvent(TPoint{240, 230}), dynamic);
  EXPECT_EQ(events.FindByKey(dynamic)->balloon, nullptr);
  EXPECT_TRUE(events.FindByKey(dynamic)->selectedBalloon->IsVisible());
  EXPECT_EQ(events.PickDynamicEvent(TPoint{240, 230}), 0);
  EXPECT_TRUE(events.HasActiveEvent(kDynamicEventCode));
  EXPECT_FALSE(events.HasActiveEventObjectByKey(dynamic));
}

TEST_F(ProblemsTest, TheSpeakerProblemComesOnceWithTheLevelsChance) {
  for (const int chance : {0, 100}) {
    SCOPED_TRACE(chance);
    TGameLevel* level =
        ServeStarted(StartEdited("level_guests.lua", "scripts/game3.3.lua", "speakerChance = 0",
                                 "speakerChance = " + std::to_string(chance)));
    ASSERT_NE(level, nullptr);
    RunTicks(1);
    const int delay = level->GetSpeakerProblem().delay;
    EXPECT_GE(delay, TSpeakerProblem::kMinDelayMs);
    EXPECT_LT(delay, TSpeakerProblem::kMinDelayMs + TSpeakerProblem::kDelaySpreadMs);
    RunTicks(delay / TGameLevel::kTickMs + 1);
    EXPECT_TRUE(level->GetSpeakerProblem().decided);
    EXPECT_EQ(level->GetVelkaEvents().GetObjectByCode(kEventSpeaker) != nullptr, chance == 100);
    if (chance == 0) continue;
    EXPECT_NE(level->GetRoom().GetProps().speaker->GetAttachedSprite(), nullptr);
    // A press on the speaker sends the heroine and counts the problem solved at once.
    RunTicks(1);
    const TRect r = level->GetRoom().GetProps().speaker->GetLocalBounds(-1);
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(level->GetRoom().GetProps().speaker->GetAttachedSprite(), nullptr);
    EXPECT_FALSE(level->GetVelkaEvents().HasActiveEventObject(kEventSpeaker));
    EXPECT_EQ(level->GetRoom().GetPlanner()->GetCurrentObject(),
              level->GetVelkaEvents().GetObjectByCode(kEventSpeaker));
    Manager().PopModal();
  }
}

// The cake table tips after its delay with the level's chance: a press on it sends the heroine
// (its balloon turns to her marker), and her arrival puts it right for 200. Upright, a press on
// it is nobody's problem.
TEST_F(ProblemsTest, APressOnTheTippedCakeSendsTheHeroineWhoPutsItRightFor200) {
  TGameLevel* level =
      ServeStarted(StartEdited("level_guests.lua", "scripts/game3.3.lua", "speakerChance = 0",
                               "speakerChance = 0, cakeTipDelay = 100, cakeTipChance = 100"));
  ASSERT_NE(level, nullptr);
  level->HideTalkBubble();  // a press would only close it
  const auto& cake = level->GetRoom().GetProps().cakeTable;
  ASSERT_NE(cake, nullptr);
  const TPoint at = Centre(cake->GetLocalBounds(-1));
  Click(at.x, at.y);
  EXPECT_EQ(level->GetRoom().GetPlanner()->GetCurrentObject(), nullptr) << "upright";
  TVelkaEventList& events = level->GetVelkaEvents();
  for (int i = 0; i < 200 && !events.HasActiveEventObject(kEventCakeTipped); ++i) RunTicks(1);
  ASSERT_TRUE(events.HasActiveEventObject(kEventCakeTipped));
  EXPECT_EQ(cake->GetState(), TCakeTable::kTipped);
  const int score = Score(level);
  Click(at.x, at.y);
  EXPECT_EQ(level->GetRoom().GetPlanner()->GetCurrentObject(),
            events.GetObjectByCode(kEventCakeTipped));
  EXPECT_FALSE(events.HasActiveEventObject(kEventCakeTipped)) << "its balloon is her marker";
  for (int i = 0; i < 1000 && events.HasActiveEvent(kEventCakeTipped); ++i) RunTicks(1);
  EXPECT_FALSE(events.HasActiveEvent(kEventCakeTipped));
  EXPECT_EQ(cake->GetState(), TCakeTable::kUpright);
  EXPECT_EQ(Score(level) - score, 200);
}

// The couple angry: a press on their table sends the heroine with her marker over their
// problem, which goes, marker and all, when her visit brings their happiness back.
TEST_F(ProblemsTest, APressOnTheAngryCouplesTableSendsTheHeroineUnderHerMarker) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  const auto& couple = level->GetRoom().GetProps().headTable;
  ASSERT_TRUE(AngerTheCouple(level));
  TVelkaEventList& events = level->GetVelkaEvents();
  const std::shared_ptr<TFestraSprite> marker = events.GetEvents().front().selectedBalloon;
  EXPECT_FALSE(marker->IsVisible());
  const TPoint at = Centre(couple->GetLocalBounds(-1));
  Click(at.x, at.y);
  EXPECT_EQ(level->GetRoom().GetPlanner()->GetCurrentObject(), couple);
  EXPECT_TRUE(marker->IsVisible());
  EXPECT_FALSE(events.HasActiveEventObject(kEventHeadTable)) << "its alert balloon is gone";
  for (int i = 0; i < 500 && couple->IsLocked(); ++i) RunTicks(1);
  EXPECT_FALSE(couple->IsLocked());
  EXPECT_FALSE(events.HasActiveEvent(kEventHeadTable));
  EXPECT_EQ(marker->GetParent(), nullptr);
}

// The couple's "!" alert stands above their table, out of its bounds. Pressed at a person's
// pace, a second apart, the first press sends the heroine; the later ones neither call her
// back nor send her twice, and her visit ends the problem.
TEST_F(ProblemsTest, TheFirstPressOnTheAngryCouplesAlertSendsTheHeroine) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  const auto& couple = level->GetRoom().GetProps().headTable;
  ASSERT_TRUE(AngerTheCouple(level));
  TVelkaEventList& events = level->GetVelkaEvents();
  const TRect alert = events.GetEvents().front().balloon->GetLocalBounds(-1);
  const TPoint at = Centre(alert);
  ASSERT_FALSE(couple->GetLocalBounds(-1).Contains(at.x, at.y)) << "the alert is off the table";
  const auto planner = level->GetRoom().GetPlanner();
  Click(at.x, at.y);
  EXPECT_EQ(planner->GetCurrentObject(), couple) << "on her way at the first press";
  EXPECT_FALSE(events.HasActiveEventObject(kEventHeadTable)) << "the alert turned to her marker";
  bool fixed = false;
  for (int press = 1; press < 20 && !fixed; ++press) {
    RunTicks(1000 / TGameLevel::kTickMs);
    fixed = !couple->IsLocked();
    if (fixed) break;
    EXPECT_EQ(planner->GetCurrentObject(), couple) << press;
    EXPECT_TRUE(planner->GetQueue().empty()) << press;
    Click(at.x, at.y);
  }
  for (int i = 0; i < 500 && couple->IsLocked(); ++i) RunTicks(1);
  EXPECT_FALSE(couple->IsLocked());
  EXPECT_FALSE(events.HasActiveEvent(kEventHeadTable));
}

// What lies under the press, and which one the room's order of priority gives it to. A
// character that wins is chosen: the tutorial hears whom, and only a server becomes the one
// the clicks go to.
TEST_F(ProblemsTest, APressGoesToTheFirstOfTheOverlappingThingsInTheRoomsOrder) {
  enum TWinner { kBubble, kProblem, kGuest, kServer, kHeroine, kDishBin, kNothing };
  enum TFront { kNone, kServerInFront, kHeroineInFront };
  struct TCase {
    const char* name;
    bool bubble, problem, guest, server, heroine;
    TFront front;
    bool paused;
    TWinner winner;
  };
  const TCase cases[] = {
      {"talk bubble over a problem over a guest over the dish bin", true, true, true, false, false,
       kNone, false, kBubble},
      {"a problem over a guest over the dish bin", false, true, true, false, false, kNone, false,
       kProblem},
      {"a problem over a server over the dish bin", false, true, false, true, false, kNone, false,
       kProblem},
      {"a problem over the dish bin", false, true, false, false, false, kNone, false, kProblem},
      {"a waiting guest over the dish bin", false, false, true, false, false, kNone, false, kGuest},
      {"a waiting guest over a server and the heroine over the dish bin", false, false, true, true,
       true, kNone, false, kGuest},
      {"a server over the dish bin", false, false, false, true, false, kNone, false, kServer},
      {"the heroine over the dish bin", false, false, false, false, true, kNone, false, kHeroine},
      {"a server in front of the heroine", false, false, false, true, true, kServerInFront, false,
       kServer},
      {"the heroine in front of a server", false, false, false, true, true, kHeroineInFront, false,
       kHeroine},
      {"the dish bin alone, the heroine selected", false, false, false, false, false, kNone, false,
       kDishBin},
      {"anything while paused", true, true, true, true, true, kNone, true, kNothing},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGameLevel* level = ServeGuestsWaiting();
    ASSERT_NE(level, nullptr);
    Script().DoLuaString(kChoiceSteps);
    level->GetTutorial().Start();
    const TPoint at = DishBinCentre(level);
    const auto guest = GuestOfType(level, 4);
    const auto server = FirstServer(level);
    const auto heroine = level->GetRoom().GetPlanner();
    ASSERT_NE(server, nullptr);
    if (c.guest) guest->SetPosition(static_cast<float>(at.x), static_cast<float>(at.y + 30), -1);
    if (c.server) StandOver(*server, at);
    if (c.heroine) StandOver(*heroine, at);
    const int key = c.problem ? DynamicProblemAt(level, at) : 0;
    RunTicks(1);
    if (c.front != kNone) {
      const auto& back = c.front == kServerInFront ? heroine : server;
      const auto& front = c.front == kServerInFront ? server : heroine;
      front->SetLayer(back->GetLayer() + 1);
    }
    if (c.bubble) level->ShowTalkBubble("Hello");
    const int refusals = Plays(kRefuseSound);
    if (c.paused) {
      level->TogglePause();
      TPoint press = at;
      level->OnMouseDown(&press);
    } else {
      Click(at.x, at.y);
    }
    const bool picked = key && !level->GetVelkaEvents().HasActiveEventObjectByKey(key);
    const std::string chosen = Script().GetGlobalString("chosen").c_str();
    EXPECT_EQ(c.bubble && !level->IsTalkBubbleShown(), c.winner == kBubble);
    EXPECT_EQ(picked, c.winner == kProblem);
    EXPECT_EQ(key && PlannerHeadsFor(level, key), c.winner == kProblem);
    EXPECT_EQ(Plays(kRefuseSound) - refusals, c.winner == kDishBin ? 1 : 0);
    EXPECT_EQ(level->GetHand().GetGuest() == guest, c.winner == kGuest) << "taken in hand";
    EXPECT_EQ(level->GetCurrentServer(), c.winner == kServer ? server : heroine);
    EXPECT_EQ(chosen, c.winner == kServer ? "SERVER" : c.winner == kHeroine ? "PLANNER" : "");
    Manager().PopModal();
  }
}

constexpr const char* kSobSound = "assets/audio/sfx/aunt_sobs.ogg";

// The problems' level: an aunt and an uncle who ask the heroine for a tissue and for coffee
// once their gifts are taken, and a tutorial whose step names the problems solved.
class GuestProblemsTest : public ProblemsTest {
 protected:
  // The server, chosen, takes the guest's gift and is sent on to the couple's table; false
  // when it could not take it.
  bool TakeGift(TGameLevel* level, const std::shared_ptr<TFestraGuest>& guest) {
    const TPoint at = Centre(guest->GetLocalBounds(-1));
    Click(at.x, at.y);
    const auto& icon = guest->GetRequestIcon();
    for (int tick = 0; tick < 500 && icon->IsVisible(); ++tick) RunTicks(1);
    const TPoint table = Centre(level->GetRoom().GetProps().headTable->GetLocalBounds(-1));
    Click(table.x, table.y);
    return !icon->IsVisible();
  }
  // Both guests seated with the mouse, and the server chosen.
  void SeatGuests(TGameLevel* level) {
    RunTicks(5);  // they arrive in the waiting line
    const int types[] = {kGuestAunt, kGuestUncle};
    for (int seat = 0; seat < 2; ++seat) {
      const TPoint from = Centre(GuestOfType(level, types[seat])->GetLocalBounds(-1));
      const TPoint to = ChairCentre(level, 0, seat);
      Drag(from.x, from.y, to.x, to.y);
    }
    level->OnObjectClicked(level->GetRoom().GetWaitresses().back().get(), kClickCharacter);
  }
};

// An aunt crying and an uncle drunk: a click on each sends the heroine, whose arrival scores
// the fix, takes the problem away and tells the tutorial which one she solved; then she is
// free again and walks back to her corner.
TEST_F(GuestProblemsTest, AClickOnACryingAuntOrADrunkUncleSendsTheHeroineToFixIt) {
  TGameLevel* level = Serve("level_problems.lua");
  ASSERT_NE(level, nullptr);
  SeatGuests(level);
  struct TCase {
    int type, code, desire;
    int allowance;  // the level's "tissueRequestTime" and "coffeeRequestTime"
    const char* step;
  };
  const TCase cases[] = {{kGuestAunt, kEventTissue, kDesireTissue, 15000, "AuntComforted"},
                         {kGuestUncle, kEventCoffee, kDesireCoffee, 12000, "BothSolved"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.step);
    const auto guest = GuestOfType(level, c.type);
    // After her gift the guest asks for the heroine.
    ASSERT_TRUE(TakeGift(level, guest));
    for (int tick = 0; tick < 100 && guest->GetDesire() != c.desire; ++tick) RunTicks(1);
    ASSERT_EQ(guest->GetDesire(), c.desire);
    // The request lasts the level's time for it: so much patience may go before it runs out.
    EXPECT_NEAR(guest->GetPatience() - guest->GetRequestThreshold(), c.allowance,
                TGameLevel::kTickMs);
    EXPECT_EQ(guest->GetState(), kAnimProblem);
    RunTicks(1);  // the problem shows
    TVelkaEventList& events = level->GetVelkaEvents();
    const int key = guest->GetPlannerEventId();
    const TVelkaEvent* event = events.FindByKey(key);
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(event->active);
    EXPECT_EQ(event->code, c.code);
    const std::shared_ptr<TFestraSprite> marker = event->selectedBalloon;
    EXPECT_FALSE(marker->IsVisible());
    const int sobHandle = guest->GetSobHandle();
    EXPECT_EQ(sobHandle >= 0, c.type == kGuestAunt) << "only the aunt sobs";
    const auto& server = level->GetRoom().GetWaitresses().back();
    for (int tick = 0; tick < 500 && server->GetFirstItem(); ++tick) RunTicks(1);
    ASSERT_EQ(server->GetFirstItem(), nullptr) << "the gift is the couple's";
    const int score = level->GetRoom().GetProps().headTable->GetCoupleScore();

    const TPoint at = Centre(guest->GetLocalBounds(-1));
    Click(at.x, at.y);
    EXPECT_EQ(level->GetRoom().GetPlanner()->GetCurrentGuest(), guest)
        << "the heroine is on her way";
    EXPECT_EQ(guest->GetMarkCount(), 1);
    EXPECT_TRUE(marker->IsVisible()) << "her marker shows over the problem";
    EXPECT_EQ(events.FindByKey(key)->balloon, nullptr);
    EXPECT_EQ(marker->GetParent(), level->GetRoom().GetSceneRoot().get());

    for (int tick = 0; tick < 500 && guest->GetDesire() == c.desire; ++tick) RunTicks(1);
    EXPECT_NE(guest->GetDesire(), c.desire) << "fixed before the request ran out";
    // She fixed it standing below the guest, not wherever her walk happened to end.
    const TRect seat = guest->GetLocalBounds(0);
    const TPoint her = level->GetRoom().GetPlanner()->GetPosition();
    EXPECT_NEAR(her.x, (seat.left + seat.right) / 2, 2);
    EXPECT_GT(her.y, seat.bottom);
    EXPECT_LT(her.y, seat.bottom + 100);
    EXPECT_EQ(events.FindByKey(key), nullptr);
    EXPECT_EQ(marker->GetParent(), nullptr) << "the marker goes with the problem";
    EXPECT_EQ(guest->GetMarkCount(), 0);
    EXPECT_EQ(guest->GetPlannerEventId(), -1);
    EXPECT_EQ(level->GetRoom().GetProps().headTable->GetCoupleScore() - score, 200);
    EXPECT_EQ(level->GetTutorial().GetStepName(), c.step);
    EXPECT_EQ(guest->GetSobHandle(), -1);
    if (sobHandle >= 0) {
      const TString file = ResolveAssetName(kSobSound, TAssetKind::kSound);
      EXPECT_FALSE(TSound::Get(file.c_str(), true, TSoundManager::kGroupEffects)->Stop(sobHandle))
          << "her sobbing has stopped";
    }
  }
  EXPECT_EQ(Plays(kSobSound), 1);
  // Her fixing done, she is free again and walks back to her corner.
  const auto& heroine = level->GetRoom().GetPlanner();
  for (int tick = 0; tick < 500 && heroine->IsBusy(); ++tick) RunTicks(1);
  EXPECT_FALSE(heroine->IsBusy());
  const TPoint home = heroine->GetStartPosition();
  for (int tick = 0; tick < 1000 && heroine->IsWalking(); ++tick) RunTicks(1);
  EXPECT_NEAR(heroine->GetPosition().x, home.x, 2);
  EXPECT_NEAR(heroine->GetPosition().y, home.y, 2);
}

// With a guest in the player's hand a character cannot be chosen, and the tutorial hears of
// no choice; once the guest is seated she can.
TEST_F(ProblemsTest, NoCharacterIsChosenWhileAGuestIsHeld) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  Script().DoLuaString(kChoiceSteps);
  level->GetTutorial().Start();
  const auto server = FirstServer(level);
  level->PickUpGuest(GuestOfType(level, 4));
  ASSERT_NE(level->GetHand().GetGuest(), nullptr);
  level->OnObjectClicked(server.get(), kClickCharacter);
  EXPECT_EQ(level->GetCurrentServer(), level->GetRoom().GetPlanner());
  EXPECT_EQ(std::string(Script().GetGlobalString("chosen").c_str()), "");
  const TPoint chair = ChairCentre(level, 0, 0);
  Move(chair.x, chair.y);
  level->DropHeldGuest();
  ASSERT_EQ(level->GetHand().GetGuest(), nullptr);
  level->OnObjectClicked(server.get(), kClickCharacter);
  EXPECT_EQ(level->GetCurrentServer(), server);
  EXPECT_EQ(std::string(Script().GetGlobalString("chosen").c_str()), "SERVER");
}

// A room object laid on a guest table that notes the presses it is offered, and takes them.
class TTableProbe : public TFestraSprite {
 public:
  TTableProbe() : TFestraSprite(0) {}
  bool OnClick(TPoint point) override {
    presses.push_back(point);
    return true;
  }
  std::vector<TPoint> presses;
};

// The last step of a press: the objects laid on a guest table take it, and only while a
// server is the one the clicks go to.
TEST_F(ProblemsTest, APressOnAGuestTableGoesToItsObjectsOnlyForAServer) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  const auto& table = level->GetRoom().GetTables()[0];
  auto probe = std::make_shared<TTableProbe>();
  table->AttachObject(1, probe);
  const TRect r = table->GetLocalBounds(-1);
  const TPoint at{(r.left + r.right) / 2, r.bottom - 5};
  const TPoint tableAt = table->GetPosition();
  const int refusals = Plays(kRefuseSound);
  Click(at.x, at.y);
  EXPECT_TRUE(probe->presses.empty()) << "the heroine takes nothing from the tables";
  level->OnObjectClicked(FirstServer(level).get(), kClickCharacter);
  Click(at.x, at.y);
  ASSERT_EQ(probe->presses.size(), 1u);
  EXPECT_EQ(probe->presses[0].x, at.x - tableAt.x) << "in the table's co-ordinates";
  EXPECT_EQ(probe->presses[0].y, at.y - tableAt.y);
  Click(r.left - 20, r.top - 20);
  EXPECT_EQ(probe->presses.size(), 1u) << "beside the table";
  EXPECT_EQ(Plays(kRefuseSound), refusals);
}

// A guest's press box reaches a guest's height above its head; a server standing there, among
// the tables, and not behind the guest's own figure, is chosen by a press on her.
TEST_F(ProblemsTest, APressOnAServerAboveAGuestsHeadChoosesHer) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  Script().DoLuaString(kChoiceSteps);
  level->GetTutorial().Start();
  const TPoint at = DishBinCentre(level);
  const auto guest = GuestOfType(level, 4);
  const auto server = FirstServer(level);
  ASSERT_NE(server, nullptr);
  StandOver(*server, at);
  // The guest's head just below the press: inside its raised box, off its figure.
  const TPoint was = guest->GetPosition();
  const TRect r = guest->GetLocalBounds(-1);
  guest->SetPosition(static_cast<float>(was.x + at.x - (r.left + r.right) / 2),
                     static_cast<float>(was.y + at.y + 5 - r.top), -1);
  RunTicks(1);
  const TRect moved = guest->GetLocalBounds(-1);
  ASSERT_FALSE(moved.Contains(at.x, at.y));
  ASSERT_TRUE((TRect{moved.left, 2 * moved.top - moved.bottom, moved.right, moved.bottom})
                  .Contains(at.x, at.y));
  Click(at.x, at.y);
  EXPECT_EQ(level->GetCurrentServer(), server);
  EXPECT_EQ(level->GetHand().GetGuest(), nullptr);
  EXPECT_EQ(std::string(Script().GetGlobalString("chosen").c_str()), "SERVER");
}

}  // namespace
