// Serving on the harness: clicks routed by their codes, the heroine as the first current
// server refusing what she cannot serve, presses on her champagne table and on the boost
// meter, a server walking its click queue in order and taking dishes from the serving table,
// and what deliveries, dumped food and the heroine's fixes score.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/level/UpgradeRules.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/TCakeTable.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraChair.h"
#include "game/room/TItemTable.h"
#include "game/room/TRequestItem.h"
#include "tests/game/level/ServingFixture.h"

namespace {

constexpr const char* kRefuse = "assets/audio/sfx/planning_wrong_choice.ogg";

class LevelServingTest : public ServingTest {
 protected:
  static std::shared_ptr<TFestraWaitress> Server(TGameLevel& level) {
    for (const auto& w : level.GetRoom().GetWaitresses()) {
      if (w->GetRole() == TFestraWaitress::kServer) return w;
    }
    return nullptr;
  }
  // The level keeps serving (guests to come) with its first server chosen; that server.
  std::shared_ptr<TFestraWaitress> ChooseTheServer(TGameLevel& level) {
    level.SetGuestsTotal(10);
    auto server = Server(level);
    level.OnObjectClicked(server.get(), kClickCharacter);
    return server;
  }
  static std::shared_ptr<TRequestItem> Item(int kind) {
    auto item = TRequestItem::Create(0);
    item->SetItemKind(kind);
    return item;
  }
  static void Hold(TFestraWaitress& w, int first, int second = 0) {
    w.ClearFirstItem();
    w.ClearSecondItem();
    if (first) w.SetFirstItem(Item(first));
    if (second) w.SetSecondItem(Item(second));
  }
  static int Carried(const TFestraWaitress& w) {
    return (w.GetFirstItem() ? 1 : 0) + (w.GetSecondItem() ? 1 : 0);
  }
  // The room object of the level that carries the object-type code.
  static std::shared_ptr<TFestraObject> ObjectOfType(TGameLevel& level, int type) {
    for (const auto& child : level.GetRoom().GetSceneRoot()->GetChildren()) {
      if (!child->IsKindOf(TFestraObject::GetClassId())) continue;
      auto object = std::static_pointer_cast<TFestraObject>(child);
      if (object->GetObjectType() == type) return object;
    }
    return nullptr;
  }
};

TEST_F(LevelServingTest, TheHeroineIsTheFirstServerAndRefusesWhatSheCannotServe) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->GetCurrentServer(), level->GetRoom().GetPlanner());
  auto guest = Guest(*level, 0, 0);
  guest->SetDesire(kDesireAppetizer);
  auto bin = ObjectOfType(*level, kObjectDishBin);
  ASSERT_NE(bin, nullptr);
  const int refused = Plays(kRefuse);
  level->OnObjectClicked(guest.get(), kClickGuest);
  level->OnObjectClicked(bin.get(), kObjectDishBin);
  EXPECT_EQ(Plays(kRefuse) - refused, 2) << "each click she cannot serve is answered";
  EXPECT_EQ(level->GetPopups().GetWaiting().size(), 1u) << "the newest note in the earlier's place";
  EXPECT_NE(LastPopupText(*level).find("Click a server first"), std::string::npos)
      << "and says what to click";
  EXPECT_FALSE(level->GetRoom().GetPlanner()->HasCurrentTask());
  EXPECT_EQ(guest->GetMarkCount(), 0);

  auto server = Server(*level);
  ASSERT_NE(server, nullptr);
  level->OnObjectClicked(server.get(), kClickCharacter);
  EXPECT_EQ(level->GetCurrentServer(), server);
  level->OnObjectClicked(level->GetRoom().GetPlanner().get(), kClickCharacter);
  EXPECT_EQ(level->GetCurrentServer(), server) << "the heroine is never chosen again";
  level->OnObjectClicked(guest.get(), kClickGuest);
  level->OnObjectClicked(bin.get(), kObjectDishBin);
  EXPECT_EQ(server->GetCurrentGuest(), guest);
  EXPECT_EQ(server->GetQueueCount(), 1);
  EXPECT_EQ(Plays(kRefuse) - refused, 2);
  // The champagne table goes to the heroine only while boosts are left.
  auto champagne = ObjectOfType(*level, kObjectHeroine);
  ASSERT_NE(champagne, nullptr);
  level->OnObjectClicked(champagne.get(), kObjectHeroine);
  EXPECT_EQ(level->GetRoom().GetPlanner()->GetCurrentObject(), champagne);
}

// A press the heroine cannot carry out is answered beside it: the note rises from the press
// (the chef's table stands at the screen's right and top edges), whole on the screen, and
// stays long enough to read; a second refusal takes the first note's place.
TEST_F(LevelServingTest, ARefusedPressesNoteRisesBesideItWholeAndLongEnoughToRead) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  level->SetGuestsTotal(10);
  const auto& table = level->GetRoom().GetProps().servingTable;
  for (int i = 0; i < 2000 && !level->GetKitchenOrders().empty(); ++i) RunTicks(1);
  ASSERT_TRUE(level->GetKitchenOrders().empty()) << "the kitchen has laid the table";
  level->HideTalkBubble();  // a press would only close it
  const auto notes = [level] {
    std::vector<std::shared_ptr<TMovingParticle>> found;
    for (const auto* list : {&level->GetPopups().GetWaiting(), &level->GetPopups().GetActive()}) {
      for (const auto& popup : *list) {
        const auto& text = popup->GetTextChild();
        if (text &&
            std::string(text->GetText().c_str()).find("Click a server") != std::string::npos)
          found.push_back(popup);
      }
    }
    return found;
  };
  const TPoint origin = table->GetPosition();
  for (int slot : {0, table->GetSlotCount() - 1}) {
    SCOPED_TRACE(testing::Message() << "the dish of slot " << slot);
    const TRect r = table->GetSlotRect(slot);
    ASSERT_NE(table->GetSlotItem(slot), nullptr);
    const TPoint press{origin.x + (r.left + r.right) / 2, origin.y + (r.top + r.bottom) / 2};
    Click(press.x, press.y);
    ASSERT_EQ(notes().size(), 1u) << "one note, the newest";
    const auto note = notes().front();
    RunTicks(1);
    for (int ms = 20; ms <= 2520; ms += 100) {
      SCOPED_TRACE(testing::Message() << ms << " ms after the press");
      ASSERT_NE(note->GetParent(), nullptr) << "still on the screen";
      Manager().RequestFullRedraw();
      Manager().DrawAll();
      const TRect shown = note->GetTextChild()->GetTextRect();
      EXPECT_TRUE(shown.left >= 0 && shown.top >= 0 && shown.right <= 800 && shown.bottom <= 600)
          << shown.left << "," << shown.top << " - " << shown.right << "," << shown.bottom;
      EXPECT_TRUE(shown.left <= press.x && press.x < shown.right) << "across the press";
      EXPECT_TRUE(shown.bottom <= press.y && shown.bottom >= press.y - 100) << "just above it";
      if (ms == 320 && slot == 0) Frame("refusal_note.png");
      RunTicks(5);
    }
  }
  for (int i = 0; i < 250 && !notes().empty(); ++i) RunTicks(1);
  EXPECT_TRUE(notes().empty()) << "and then it goes";
}

// With a server chosen, each object code goes where its routing sends it: the servers'
// stations to the server, the champagne to the heroine, the couple's table to the server while
// they are calm, guest tables and unknown codes nowhere; the love potion's code takes the
// potion into the hand and puts it back, never while a guest is held.
TEST_F(LevelServingTest, EachObjectCodeGoesWhereItsRoutingSendsIt) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  auto server = Server(*level);
  auto heroine = level->GetRoom().GetPlanner();
  level->OnObjectClicked(server.get(), kClickCharacter);
  enum TWho { kNobody, kToServer, kToHeroine };
  struct TCase {
    int code;
    TWho who;
  };
  const TCase cases[] = {
      {kObjectGuestTable, kNobody},
      {kObjectMusicTable, kToServer},
      {kObjectHeadTable, kToServer},
      {kObjectChefStation, kToServer},
      {1305, kNobody},
      {kObjectHeroine, kToHeroine},
      {kObjectDishBin, kToServer},
      {kObjectWineTable, kToServer},
      {4242, kNobody},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.code);
    const auto object = ObjectOfType(*level, c.code);
    ASSERT_EQ(object == nullptr, c.code == 1305 || c.code == 4242);
    for (const auto& w : {server, heroine}) {
      w->ClearQueue();
      w->StartNextTask();
    }
    const int refused = Plays(kRefuse);
    EXPECT_EQ(level->OnObjectClicked(object.get(), c.code), 1);
    EXPECT_EQ(server->GetCurrentObject(), c.who == kToServer ? object : nullptr);
    EXPECT_EQ(heroine->GetCurrentObject(), c.who == kToHeroine ? object : nullptr);
    EXPECT_EQ(Plays(kRefuse), refused);
  }
  const auto& potion = level->GetRoom().GetProps().lovePotion;
  level->OnObjectClicked(nullptr, kObjectLovePotion);
  EXPECT_EQ(potion->GetParent(), level->GetRoom().GetSceneRoot().get()) << "in the hand";
  level->OnObjectClicked(nullptr, kObjectLovePotion);
  EXPECT_EQ(potion->GetParent(), nullptr) << "put back";
  level->PickUpGuest(Guest(*level, 0, -1));
  level->OnObjectClicked(nullptr, kObjectLovePotion);
  EXPECT_EQ(potion->GetParent(), nullptr) << "not with a guest in the hand";
}

// The castle's table of eight stands just below the couple's table, and a seated guest is
// pressed in a box a guest's height above her head: a press on the couple's table reaches the
// couple's table whoever sits below it, as a press on any table reaches the table under the
// pointer. A press on a guest's own figure still reaches her.
TEST_F(LevelServingTest, APressOnTheCouplesTableReachesItOverTheGuestsSeatedBelow) {
  TGameLevel* level = ServeStarted(StartLevel("assets/scripts/game5.1.lua"));
  ASSERT_NE(level, nullptr);
  level->HideTalkBubble();  // a press would only close it
  const auto& eight = level->GetRoom().GetTables().front();
  ASSERT_EQ(eight->GetChairCount(), 8);
  std::vector<std::shared_ptr<TFestraGuest>> seated;
  for (int seat = 0; seat < eight->GetChairCount(); ++seat) {
    auto guest = Guest(*level, seat, -1);
    guest->SetVisible(true);
    level->PickUpGuest(guest);
    const TRect chair = eight->GetChair(seat)->GetSeatBounds();
    Move((chair.left + chair.right) / 2, (chair.top + chair.bottom) / 2);
    level->DropHeldGuest();
    ASSERT_EQ(guest->GetTable(), eight);
    seated.push_back(guest);
  }
  RunTicks(1);
  auto server = Server(*level);
  level->OnObjectClicked(server.get(), kClickCharacter);
  const auto press = [&](int x, int y) {
    server->ClearQueue();
    server->StartNextTask();
    Click(x, y);
  };
  const auto& couple = level->GetRoom().GetProps().headTable;
  const TRect r = couple->GetLocalBounds(-1);
  int pressed = 0;
  for (int y = r.top + 2; y < r.bottom; y += 8) {
    for (int x = r.left + 2; x < r.right; x += 8) {
      if (level->GetRoom().FrontCharacterAt(TPoint{x, y})) continue;  // she walks in front
      SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
      press(x, y);
      ASSERT_EQ(server->GetCurrentObject(), couple);
      ++pressed;
    }
  }
  EXPECT_GT(pressed, 100);
  for (const auto& guest : seated) {
    const TRect figure = guest->GetLocalBounds(-1);
    press((figure.left + figure.right) / 2, (figure.top + figure.bottom) / 2);
    EXPECT_EQ(server->GetCurrentGuest(), guest);
  }
}

// The couple angry: a click on their table sends the heroine in a story level (shown with the
// problems), the chosen server in the endless reception, which has no couple's problem.
TEST_F(LevelServingTest, TheAngryCouplesTableGoesToTheServerInTheEndlessReception) {
  TGameLevel* level = ServeEndless();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->GetKind().IsEndless());
  auto server = Server(*level);
  level->OnObjectClicked(server.get(), kClickCharacter);
  const auto& couple = level->GetRoom().GetProps().headTable;
  couple->SetMaxHappiness(50.0f);
  couple->ChangeHappiness(-50.0f);
  for (int i = 0; i < 200 && !couple->IsLocked(); ++i) RunTicks(1);
  ASSERT_TRUE(couple->IsLocked());
  level->OnObjectClicked(couple.get(), kObjectHeadTable);
  EXPECT_EQ(server->GetCurrentObject(), couple);
  EXPECT_EQ(level->GetRoom().GetPlanner()->GetCurrentObject(), nullptr);
}

// The champagne is the heroine's to pour whoever the clicks go to: a press on her table, or on
// a glass standing on it, sends her, each arrival pours one boost, and a press once none are
// left is refused.
TEST_F(LevelServingTest, APressOnTheChampagneTableSendsTheHeroineToPourABoost) {
  TGameLevel* level = Serve();  // two mood boosts
  ASSERT_NE(level, nullptr);
  level->SetGuestsTotal(10);
  level->HideTalkBubble();  // a press would only close it
  auto heroine = level->GetRoom().GetPlanner();
  const auto champagne = ObjectOfType(*level, kObjectHeroine);
  ASSERT_NE(champagne, nullptr);
  const TRect r = champagne->GetLocalBounds(-1);
  const TRect glass = level->GetRoom().GetChampagneGlasses().front()->GetLocalBounds(-1);
  ASSERT_LT(glass.top, r.top) << "the glasses stand above the table's top";
  for (int boosts = 2; boosts >= 0; --boosts) {
    SCOPED_TRACE(boosts);
    ASSERT_EQ(level->GetNumMoodBoosts(), boosts);
    const int refused = Plays(kRefuse);
    const TPoint at = boosts == 2 ? TPoint{(glass.left + glass.right) / 2, glass.top + 2}
                                  : TPoint{r.left + 10, r.top + 10};
    Click(at.x, at.y);
    EXPECT_EQ(Plays(kRefuse) - refused, boosts == 0 ? 1 : 0);
    EXPECT_EQ(heroine->GetCurrentObject(), boosts > 0 ? champagne : nullptr);
    for (int i = 0; i < 500 && heroine->HasCurrentTask(); ++i) RunTicks(1);
    EXPECT_EQ(level->GetNumMoodBoosts(), std::max(0, boosts - 1));
  }
}

// A server sent to a dish on the serving table takes it into a free hand and the kitchen
// makes another; with both hands full the dish stays, unmarked, for the next click.
TEST_F(LevelServingTest, AServerTakesAClickedDishAndTheKitchenMakesAnother) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  level->SetGuestsTotal(10);
  const auto& table = level->GetRoom().GetProps().servingTable;
  ASSERT_NE(table, nullptr);
  for (int i = 0; i < 2000 && !level->GetKitchenOrders().empty(); ++i) RunTicks(1);
  ASSERT_TRUE(level->GetKitchenOrders().empty()) << "the kitchen has laid the table";
  auto server = Server(*level);
  level->OnObjectClicked(server.get(), kClickCharacter);
  level->HideTalkBubble();  // a press would only close it
  const TPoint origin = table->GetPosition();
  const auto pressOn = [&](int slot) {
    const TRect r = table->GetSlotRect(slot);
    Click(origin.x + (r.left + r.right) / 2, origin.y + (r.top + r.bottom) / 2);
  };
  struct TCase {
    int held;    // items in the server's hands before
    bool taken;  // the dish goes into a hand
  };
  const TCase cases[] = {{0, true}, {1, true}, {2, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.held);
    Hold(*server, c.held > 0 ? 7 : 0, c.held > 1 ? 7 : 0);
    const auto dish = table->GetSlotItem(0);
    ASSERT_NE(dish, nullptr);
    const int picked = Plays("assets/audio/sfx/pickup_food.ogg");
    pressOn(0);
    ASSERT_EQ(server->GetCurrentObject(), dish);
    for (int i = 0; i < 1000 && server->HasCurrentTask(); ++i) RunTicks(1);
    ASSERT_FALSE(server->HasCurrentTask());
    EXPECT_EQ(Carried(*server), c.taken ? c.held + 1 : 2);
    EXPECT_EQ(table->GetSlotItem(0) == dish, !c.taken);
    EXPECT_EQ(Plays("assets/audio/sfx/pickup_food.ogg") - picked, c.taken ? 1 : 0);
    EXPECT_EQ(level->GetKitchenOrders().size(), c.taken ? 1u : 0u) << "a dish for the slot";
    EXPECT_EQ(dish->GetMarkCount(), 0);
    for (int i = 0; i < 2000 && !level->GetKitchenOrders().empty(); ++i) RunTicks(1);
    server->SetStartPosition(630, 270);  // out of the way: a press on her would choose her
  }
}

// A press on the full boost meter spends it: the guests busy at their tables are happier,
// standing ones not; and the press goes on to what else lies under it, here a problem the
// heroine is sent to.
TEST_F(LevelServingTest, APressOnTheFullBoostMeterSpendsItAndGoesOn) {
  TGameLevel* level = Serve();  // the script sets "blaster"
  ASSERT_NE(level, nullptr);
  level->SetGuestsTotal(10);
  ASSERT_NE(level->GetRoom().GetProps().boostMeter, nullptr);
  auto seated = Guest(*level, 0, 0);
  auto standing = Guest(*level, 4, -1);
  seated->LoopState(kAnimSeated);
  standing->LoopState(kAnimStanding);
  for (const auto& guest : {seated, standing}) {
    guest->SetSpecialState(kSpecialFrozen);  // the guest's own timing stands still
    guest->SetMaxPatience(1000);
    guest->SetPatience(100);
  }
  const TRect meter = level->GetRoom().GetProps().boostMeter->GetLocalBounds(-1);
  const TPoint at{(meter.left + meter.right) / 2, (meter.top + meter.bottom) / 2};
  level->HideTalkBubble();
  Click(at.x, at.y);
  EXPECT_EQ(seated->GetPatience(), 100) << "an empty meter does nothing";
  RunTicks(TBoostMeter::kFullMs / TGameLevel::kTickMs + 1);
  ASSERT_TRUE(level->IsBoostMeterFull());
  level->HideTalkBubble();  // a press would only close it
  TVelkaEventList& events = level->GetVelkaEvents();
  const int problem = events.CreateEvent(kDynamicEventCode, at.x, at.y + 10, at.x - 50, at.y - 90,
                                         at.x, at.y, TString(), 0);
  RunTicks(1);
  Click(at.x, at.y);
  EXPECT_FALSE(level->IsBoostMeterFull());
  EXPECT_EQ(level->GetRoom().GetProps().boostMeter->GetCurrentFrame(), 0);
  EXPECT_EQ(seated->GetPatience(), 600) << "half its patience more";
  EXPECT_EQ(standing->GetPatience(), 100);
  EXPECT_FALSE(events.HasActiveEventObjectByKey(problem)) << "picked";
  EXPECT_EQ(level->GetRoom().GetPlanner()->GetCurrentObject(), events.GetObjectByKey(problem));
}

// With the band hired the music table makes way for it, and its place still takes the song
// lists: a press there sends the chosen server, who hands them over.
TEST_F(LevelServingTest, WithTheBandHiredThePlaceOfTheMusicTableTakesTheSongLists) {
  TUpgradeSlots slots{};
  slots[0] = kUpgradeBand;          // chosen after the venue's first level
  Settings().CreateNewUser("Ada");  // the upgrades are a player's
  StoreUpgradeSlots(Prefs(), StoryUpgradeKey(1), slots, Player());
  TGameLevel* level = Serve();  // the venue's second level
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->HasBand());
  level->SetGuestsTotal(10);
  level->HideTalkBubble();  // a press would only close it
  const auto music = ObjectOfType(*level, kObjectMusicTable);
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->IsVisible()) << "the band plays there";
  auto server = Server(*level);
  level->OnObjectClicked(server.get(), kClickCharacter);
  Hold(*server, 6, 6);
  const TRect r = music->GetLocalBounds(-1);
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_EQ(server->GetCurrentObject(), music);
  for (int i = 0; i < 1000 && server->HasCurrentTask(); ++i) RunTicks(1);
  EXPECT_EQ(Carried(*server), 0);
  EXPECT_EQ(Score(*level), 2 * (200 + 20)) << "each song with the band's 20 more";
}

TEST_F(LevelServingTest, AServerWalksItsQueueInOrderAndScoresEachArrival) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  auto server = ChooseTheServer(*level);
  // Guests in the room but outside the level's sweep, so that only the clicks move them.
  std::vector<std::shared_ptr<TFestraGuest>> guests;
  const TPoint spots[] = {{150, 250}, {500, 500}, {250, 520}};
  for (const TPoint& at : spots) {
    auto guest = TFestraGuest::Create(600);
    std::vector<TString> names;
    for (int c = 0; c < 7; ++c) names.push_back(level->GetRoom().GetLooks().images[0][c]);
    guest->LoadAnimations(names, 0);
    guest->SetOwner(level);
    level->GetRoom().GetSceneRoot()->AddChild(guest);
    guest->PlaceAt(at.x, at.y, kStoredAnchor);
    guest->SetSeat(level->GetRoom().GetTables().front(), static_cast<int>(guests.size()));
    guest->SetDesire(kDesireDinner);
    guests.push_back(guest);
  }
  Hold(*server, 2, 2);
  for (int i : {1, 0, 2}) level->OnObjectClicked(guests[i].get(), kClickGuest);
  EXPECT_EQ(server->GetQueueCount(), 2);
  std::vector<int> served;
  std::vector<int> scores;
  for (int tick = 0; tick < 2000 && served.size() < 3; ++tick) {
    RunTicks(1);
    for (int i = 0; i < 3; ++i) {
      const bool done = guests[i]->GetMarkCount() == 0;
      if (done && std::find(served.begin(), served.end(), i) == served.end()) {
        served.push_back(i);
        scores.push_back(Score(*level));
      }
    }
  }
  EXPECT_EQ(served, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(scores, (std::vector<int>{20, 60, 60})) << "a dinner, a combo of 2, an empty hand";
  EXPECT_TRUE(guests[1]->GetServedFlag(2));
  EXPECT_TRUE(guests[0]->GetServedFlag(2));
  EXPECT_FALSE(guests[2]->GetServedFlag(2));
  EXPECT_EQ(Carried(*server), 0);
  EXPECT_EQ(server->GetQueueCount(), 0) << "a guest with nothing to hand over clears the queue";
}

// A player clicks a guest with a gift or a song request and then, while the server walks there,
// where it goes: the server takes it and goes on with the clicks that follow (the couple's
// table, the music table, the next guest) instead of dropping them.
TEST_F(LevelServingTest, AServerWhoTakesAGiftOrASongListGoesOnWithHerQueue) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  auto server = ChooseTheServer(*level);
  const auto couple = ObjectOfType(*level, kObjectHeadTable);
  const auto music = ObjectOfType(*level, kObjectMusicTable);
  ASSERT_TRUE(couple && music);
  struct TCase {
    const char* name;
    int desire;
    std::shared_ptr<TFestraObject> station;
    int points;  // a gift, or a song list
  };
  const TCase cases[] = {{"a gift", kDesireGift, couple, 10},
                         {"a song list", kDesireMusic, music, 200}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two guests outside the level's sweep, so that only the clicks move them.
    std::vector<std::shared_ptr<TFestraGuest>> guests;
    for (const TPoint at : {TPoint{250, 520}, TPoint{500, 500}}) {
      auto guest = Guest(*level, 0, -1);
      level->GetRoom().RemoveGuest(guest.get());
      guest->PlaceAt(at.x, at.y, kStoredAnchor);
      guest->SetSeat(level->GetRoom().GetTables().front(), static_cast<int>(guests.size()));
      guest->SetDesire(c.desire);
      guest->ShowRequestIcon(c.desire, false);
      guests.push_back(guest);
    }
    const int before = Score(*level);
    for (const auto& guest : guests) {
      level->OnObjectClicked(guest.get(), kClickGuest);
      level->OnObjectClicked(c.station.get(), c.station->GetObjectType());
    }
    for (int tick = 0; tick < 3000 && (server->HasCurrentTask() || server->GetQueueCount()); ++tick)
      RunTicks(1);
    EXPECT_EQ(Carried(*server), 0) << "both handed over";
    EXPECT_EQ(Score(*level) - before, c.points * 2 + (c.desire == kDesireGift ? c.points : 0))
        << "the second gift in a combo of two";
    for (const auto& guest : guests) guest->SetSeat(nullptr, -1);
  }
}

TEST_F(LevelServingTest, FoodAndGiftsShareOneDeliveryComboAndDrinksStandApart) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  auto server = Server(*level);
  auto guest = Guest(*level, 0, 0);
  auto headTable = ObjectOfType(*level, kObjectHeadTable);
  ASSERT_NE(headTable, nullptr);
  struct TCase {
    int kind;
    int combo;   // the delivery combo after it
    int points;  // what it scored
  };
  const TCase cases[] = {
      {1, 1, 20}, {1, 2, 40}, {7, 2, 200}, {1, 3, 60}, {2, 1, 20},
      {4, 1, 10}, {4, 2, 20}, {7, 2, 200}, {4, 3, 30}, {3, 1, 20},
  };
  const int desireOf[] = {0, kDesireAppetizer, kDesireDinner, kDesireCake, 0, 0, 0, kDesireDrink};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " combo " << c.combo);
    const int before = Score(*level);
    Hold(*server, c.kind);
    if (c.kind == 4) {
      level->DeliverGifts(server.get(), headTable.get());
    } else {
      guest->SetSpecialState(kSpecialChoose);
      guest->LoopState(kAnimSeated);
      guest->SetDesire(desireOf[c.kind]);
      level->DeliverToGuest(server.get(), guest.get());
    }
    EXPECT_EQ(Carried(*server), 0);
    EXPECT_EQ(level->GetDeliveryCombo(), c.combo);
    EXPECT_EQ(Score(*level) - before, c.points);
  }
}

TEST_F(LevelServingTest, AServerHandsOverOneMatchingItemAndTheLastRequestCountsTheGuestDone) {
  TGameLevel* level = Serve();  // the level's last request is the appetizer
  ASSERT_NE(level, nullptr);
  auto server = Server(*level);
  auto guest = Guest(*level, 0, 0);
  guest->SetDesire(kDesireAppetizer);
  Hold(*server, 2, 1);
  level->DeliverToGuest(server.get(), guest.get());
  EXPECT_EQ(Carried(*server), 1) << "only the appetizer";
  EXPECT_EQ(level->GetGuestsDone(), 1);
  EXPECT_EQ(guest->GetSpecialState(), kSpecialLevel12);
  Hold(*server, 1, 1);
  level->DeliverToGuest(server.get(), guest.get());
  EXPECT_EQ(Carried(*server), 2) << "the guest wants nothing more";
  EXPECT_EQ(Score(*level), 20);
}

TEST_F(LevelServingTest, GiftsAndSongListsAreTakenFromGuestsAndScoredWhereTheyGo) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  auto server = Server(*level);
  auto giver = Guest(*level, 0, 0);
  auto singer = Guest(*level, 4, 1);
  auto other = Guest(*level, 1, 2);
  giver->SetDesire(kDesireGift);
  giver->ShowRequestIcon(kDesireGift, false);
  singer->SetDesire(kDesireMusic);
  singer->ShowRequestIcon(kDesireMusic, false);
  other->SetDesire(kDesireMusic);
  other->ShowRequestIcon(kDesireMusic, false);
  level->DeliverToGuest(server.get(), giver.get());
  ASSERT_EQ(Carried(*server), 1);
  EXPECT_FALSE(giver->GetRequestIcon()->IsVisible());
  level->DeliverToGuest(server.get(), giver.get());
  EXPECT_EQ(Carried(*server), 1) << "one gift a guest";
  level->DeliverGifts(server.get(), ObjectOfType(*level, kObjectHeadTable).get());
  EXPECT_EQ(Score(*level), 10);
  level->DeliverToGuest(server.get(), singer.get());
  level->DeliverToGuest(server.get(), other.get());
  ASSERT_EQ(Carried(*server), 2);
  level->DeliverSongRequests(ObjectOfType(*level, kObjectMusicTable).get(), server.get());
  EXPECT_EQ(Score(*level), 410) << "200 a song, no combo";
  EXPECT_EQ(Carried(*server), 0);
}

TEST_F(LevelServingTest, DumpedFoodCostsFiftyAnItem) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  auto server = Server(*level);
  level->AddScore(130);
  struct TCase {
    bool heroine;
    int first, second;
    int score;
  };
  const TCase cases[] = {{false, 1, 0, 80}, {false, 2, 3, 0}, {false, 0, 0, 0}, {true, 1, 0, 0}};
  const int lost = Plays("audio/sfx/lost_points.ogg");
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "," << c.second);
    TFestraWaitress& who = c.heroine ? *level->GetRoom().GetPlanner() : *server;
    Hold(who, c.first, c.second);
    level->DumpFood(&who);
    EXPECT_EQ(Score(*level), c.score);
    EXPECT_EQ(Carried(who), c.heroine ? 1 : 0) << "the heroine throws nothing away";
  }
  EXPECT_EQ(Plays("audio/sfx/lost_points.ogg") - lost, 2);
}

TEST_F(LevelServingTest, TheHeroinesFixesScoreTwoHundredEach) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  const int bonus = Plays("assets/audio/sfx/bonus_points.ogg");
  level->FixCakeTable();
  EXPECT_EQ(Score(*level), 200);
  level->FixSpeaker();
  EXPECT_EQ(Score(*level), 400);
  EXPECT_EQ(Plays("assets/audio/sfx/bonus_points.ogg") - bonus, 2);
  EXPECT_TRUE(level->GetRoom().GetPlanner()->IsBusy()) << "she plays her fix";
}

TEST_F(LevelServingTest, TheKitchenPutsEachOrderOnTheServingTableInTurn) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  level->SetGuestsTotal(10);
  const size_t orders = level->GetKitchenOrders().size();
  ASSERT_GT(orders, 1u) << "the loader orders a dish for every slot";
  RunTicks(2000 / TGameLevel::kTickMs + 1);
  EXPECT_EQ(level->GetKitchenOrders().size(), orders - 1) << "one order at a time, 2 s each";
  level->AddFood(7);
  EXPECT_EQ(level->GetKitchenOrders().size(), orders - 1) << "no such food";
}

TEST_F(LevelServingTest, TheTutorialHoldsTheCookTheServersAndTheirPickUps) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  level->SetGuestsTotal(10);
  TTutorial& tutorial = level->GetTutorial();
  const size_t orders = level->GetKitchenOrders().size();
  tutorial.PauseCook();
  RunTicks(150);
  EXPECT_EQ(level->GetKitchenOrders().size(), orders) << "the cook rests";
  tutorial.UnpauseCook();
  RunTicks(110);
  EXPECT_EQ(level->GetKitchenOrders().size(), orders - 1);

  auto server = Server(*level);
  level->OnObjectClicked(server.get(), kClickCharacter);
  auto guest = Guest(*level, 0, 0);
  guest->SetDesire(kDesireGift);
  tutorial.RestrictServerPickUpToAppetizersOnly();
  const int refused = Plays(kRefuse);
  level->OnObjectClicked(guest.get(), kClickGuest);
  EXPECT_EQ(Plays(kRefuse) - refused, 1) << "no gifts yet";
  EXPECT_FALSE(server->HasCurrentTask());
  tutorial.ServerCanPickUpAnything();
  tutorial.PauseWaitress();
  level->OnObjectClicked(guest.get(), kClickGuest);
  EXPECT_EQ(Plays(kRefuse) - refused, 2) << "the servers are held";
  tutorial.UnpauseWaitress();
  level->OnObjectClicked(guest.get(), kClickGuest);
  EXPECT_EQ(server->GetCurrentGuest(), guest);
}

}  // namespace

namespace {

class ServerPlacesTest : public LevelServingTest {
 protected:
  static size_t DrawIndex(TGameLevel& level, const TSprite& sprite) {
    const auto& children = level.GetRoom().GetSceneRoot()->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
      if (children[i].get() == &sprite) return i;
    }
    return children.size();
  }
};

// A server walks to the spot beside what is clicked where it stands in the room: below a
// guest, at the dish bin's foot, below a dish on the serving table (whose place is the
// table's plus the dish's own). Spots in an obstacle are moved below it.
TEST_F(ServerPlacesTest, AServerWalksToTheSpotBesideItsTargetInTheRoom) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  auto server = Server(*level);
  auto guest = Guest(*level, 0, 0);
  guest->SetDesire(kDesireAppetizer);
  auto bin = ObjectOfType(*level, kObjectDishBin);
  const auto& serving = level->GetRoom().GetProps().servingTable;
  level->AddFood(kDesireAppetizer);
  std::shared_ptr<TRequestItem> dish;
  for (int slot = 0; slot < serving->GetSlotCount() && !dish; ++slot)
    dish = serving->GetSlotItem(slot);
  ASSERT_NE(dish, nullptr);
  // The spots, read once the target is queued (a queued dish shows its mark).
  const auto below = [](const TRect& r, int down) {
    return TPoint{(r.left + r.right) / 2, r.bottom + down};
  };
  struct TCase {
    const char* name;
    std::function<void()> queue;
    std::function<TPoint()> spot;
  };
  const TCase cases[] = {
      {"a guest", [&] { server->QueueGuest(guest); },
       [&] { return below(guest->GetLocalBounds(0), 5); }},
      {"the dish bin", [&] { server->QueueObject(bin); },
       [&] {
         const TRect b = bin->GetLocalBounds(0);
         return TPoint{b.left + 5, b.bottom + 5};
       }},
      {"a dish", [&] { server->QueueObject(dish); },
       [&] {
         const TRect d = dish->GetLocalBounds(-1);
         const TPoint table = ParentOffset(*dish);
         return below(
             TRect{d.left + table.x, d.top + table.y, d.right + table.x, d.bottom + table.y}, 0);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    server->ClearQueue();
    server->WalkTo(server->GetStartPosition().x, server->GetStartPosition().y);
    c.queue();
    const TPoint spot = c.spot();
    EXPECT_EQ(server->GetTarget().x, spot.x);
    EXPECT_GE(server->GetTarget().y, spot.y);
    EXPECT_LT(server->GetTarget().y, spot.y + 100);
  }
}

// The servers and the heroine take their layers from the room's depth order as they walk:
// each draws over what stands above it on the screen and under what stands below it.
TEST_F(ServerPlacesTest, TheServersAndTheHeroineDrawOverWhatStandsAboveThem) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  level->SetGuestsTotal(10);          // guests to come: serving goes on
  auto guest = Guest(*level, 0, -1);  // made on a layer of its own
  guest->SetVisible(true);
  const TRect g = guest->GetLocalBounds(-1);
  for (const auto& character : {Server(*level), level->GetRoom().GetPlanner()}) {
    for (const int below : {-40, 40, -40}) {
      SCOPED_TRACE(testing::Message() << "role " << character->GetRole() << " " << below);
      character->SetStartPosition((g.left + g.right) / 2 + 30, g.bottom + below);
      RunTicks(1);
      EXPECT_EQ(DrawIndex(*level, *character) > DrawIndex(*level, *guest), below > 0);
    }
  }
}

}  // namespace
