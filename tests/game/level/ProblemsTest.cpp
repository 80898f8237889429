// The heroine's problems on the harness: keys, the wait before a problem shows, its penalty
// every 8000 ms strictly after, hover, picks and the fix; the speaker's problem; and where a
// press in the room goes when the things under it overlap.
#include <gtest/gtest.h>

#include "game/level/ProblemRules.h"
#include "game/room/RoomCodes.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraObject.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TSpeaker.h"
#include "tests/game/level/GuestLevelFixture.h"

namespace {

constexpr const char* kRefuseSound = "assets/audio/sfx/planning_wrong_choice.ogg";

class ProblemsTest : public GuestLevelTest {
 protected:
  TPoint DishBinCentre(TGameLevel* level) {
    const TRect r = level->GetDishBin()->GetLocalBounds(-1);
    return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // A scripted problem whose box covers the point, shown from the next tick.
  int DynamicProblemAt(TGameLevel* level, TPoint at) {
    return level->GetVelkaEvents().CreateEvent(kDynamicEventCode, at.x, at.y + 10, at.x - 50,
                                               at.y - 90, at.x, at.y, TString(), 0);
  }
  bool PlannerHeadsFor(TGameLevel* level, int key) {
    const auto object = level->GetVelkaEvents().GetObjectByKey(key);
    if (level->GetPlanner()->GetCurrentObject() == object) return true;
    for (const auto& task : level->GetPlanner()->GetQueue()) {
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

TEST_F(ProblemsTest, AProblemCosts50Every8000MsStrictlyAfterAndAFixGives200) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  // The guests stand still: their requests cost nothing while the problem is timed.
  for (const auto& guest : level->GetGuests()) guest->SetSpecialState(kSpecialFrozen);
  level->GetHeadTable()->AddScore(1000);
  TVelkaEventList& events = level->GetVelkaEvents();
  const int problem = events.AddEvent(kEventHeadTable, 340, 0, 340, 0, 340, 50);
  RunTicks(1);
  ASSERT_TRUE(events.FindByKey(problem)->active);
  EXPECT_EQ(events.FindByKey(problem)->balloon->GetParent(), level->GetSceneRoot().get());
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
    EXPECT_NE(level->GetSpeaker()->GetAttachedSprite(), nullptr);
    // A press on the speaker sends the heroine and counts the problem solved at once.
    RunTicks(1);
    const TRect r = level->GetSpeaker()->GetLocalBounds(-1);
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(level->GetSpeaker()->GetAttachedSprite(), nullptr);
    EXPECT_FALSE(level->GetVelkaEvents().HasActiveEventObject(kEventSpeaker));
    EXPECT_EQ(level->GetPlanner()->GetCurrentObject(),
              level->GetVelkaEvents().GetObjectByCode(kEventSpeaker));
    Manager().PopModal();
  }
}

// What lies under the press, and which one the room's order of priority gives it to.
TEST_F(ProblemsTest, APressGoesToTheFirstOfTheOverlappingThingsInTheRoomsOrder) {
  enum TWinner { kBubble, kProblem, kGuest, kDishBin, kNothing };
  struct TCase {
    const char* name;
    bool bubble, problem, guest, paused;
    TWinner winner;
  };
  const TCase cases[] = {
      {"talk bubble over a problem over a guest over the dish bin", true, true, true, false,
       kBubble},
      {"a problem over a guest over the dish bin", false, true, true, false, kProblem},
      {"a problem over the dish bin", false, true, false, false, kProblem},
      {"a waiting guest over the dish bin", false, false, true, false, kGuest},
      {"the dish bin alone, the heroine selected", false, false, false, false, kDishBin},
      {"anything while paused", true, true, true, true, kNothing},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGameLevel* level = ServeGuestsWaiting();
    ASSERT_NE(level, nullptr);
    const TPoint at = DishBinCentre(level);
    const auto guest = GuestOfType(level, 4);
    if (c.guest) guest->SetPosition(static_cast<float>(at.x), static_cast<float>(at.y + 30), -1);
    const int key = c.problem ? DynamicProblemAt(level, at) : 0;
    RunTicks(1);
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
    EXPECT_EQ(c.bubble && !level->IsTalkBubbleShown(), c.winner == kBubble);
    EXPECT_EQ(picked, c.winner == kProblem);
    EXPECT_EQ(key && PlannerHeadsFor(level, key), c.winner == kProblem);
    EXPECT_EQ(Plays(kRefuseSound) - refusals, c.winner == kDishBin ? 1 : 0);
    EXPECT_EQ(level->GetHeldGuest() == guest, c.winner == kGuest) << "taken in hand";
    Manager().PopModal();
  }
}

}  // namespace
