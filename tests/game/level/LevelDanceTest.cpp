// The dance floor, the champagne and the wine glass, the upgrades' effects and the end
// effects on the harness: the story's floor with its hidden back rows, the endless
// reception's twelve places with a dancer sent home, the couple's dance with the goal reached
// playing the fireworks once, boosts that touch only the glasses there are.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/room/GuestCodes.h"
#include "game/room/TItemTable.h"
#include "game/room/TRequestItem.h"
#include "tests/game/level/ServingFixture.h"

namespace {

class LevelDanceTest : public ServingTest {
 protected:
  // The basic level with its number of mood boosts changed.
  TGameLevel* ServeWithBoosts(int boosts) {
    // StartEdited is given the basic level, its script, a text found in the script and the text
    // that replaces it, so ServeWithBoosts(5) turns "numMoodBoosts = 2" into "numMoodBoosts = 5"
    // before ServeStarted serves that level.
    return ServeStarted(StartEdited("level_basic.lua", "scripts/game1.2.lua", "numMoodBoosts = 2",
                                    "numMoodBoosts = " + std::to_string(boosts)));
  }
  // A short name for a guest's position, used by the floor-layout checks.
  static TPoint At(const TFestraGuest& guest) { return guest.GetPosition(); }
};

TEST_F(LevelDanceTest, TheStoryFloorFillsRowByRowAndHidesTheFifthRow) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  std::vector<std::shared_ptr<TFestraGuest>> guests;
  // The second argument to Guest cycles 0 to 7 with i % 8, and every guest is made with -1 as its
  // third argument.
  for (int i = 0; i < 18; ++i) guests.push_back(Guest(*level, i % 8, -1));
  for (int i = 0; i < 17; ++i) {
    SCOPED_TRACE(i);
    level->HandleDanceRequest(guests[i].get(), nullptr);
    EXPECT_EQ(level->GetRoom().GetDanceCount(), i + 1);
    EXPECT_EQ(guests[i]->GetSpecialState(), kSpecialFrozen);
    // The first sixteen places, four rows of four by the layout check below, are shown; the
    // seventeenth dancer (i = 16) takes a place that stays hidden.
    EXPECT_EQ(guests[i]->IsVisible(), i < 16);
    // Each dance adds 20 points, so after the third dancer (i = 2) the score is 60.
    EXPECT_EQ(Score(*level), 20 * (i + 1));
  }
  // Places 40 px apart by column and row, each a few pixels to the right at random.
  const TPoint first = At(*guests[0]);
  for (int i = 1; i < 16; ++i) {
    SCOPED_TRACE(i);
    const TPoint p = At(*guests[i]);
    // Worked case: guest 6 is in row 6 / 4 = 1 and column 6 % 4 = 2, so it sits 40 px below the
    // first dancer and between 75 and 85 px to its right.
    EXPECT_EQ(p.y - first.y, 40 * (i / 4));
    EXPECT_GE(p.x - first.x, 40 * (i % 4) - 5);
    EXPECT_LE(p.x - first.x, 40 * (i % 4) + 5);
  }
}

TEST_F(LevelDanceTest, APartnerTakesTheNextPlaceAndScoresItsOwnDance) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  auto a = Guest(*level, 0, 0);
  auto b = Guest(*level, 4, 1);
  auto c = Guest(*level, 1, 2);
  const int atTables = level->GetGuestsAtTables();
  // Naming b as partner puts both guests on the floor in one call: two places, two chairs freed
  // and two dances at 20 points each.
  level->HandleDanceRequest(a.get(), b.get());
  EXPECT_EQ(level->GetRoom().GetDanceCount(), 2);
  EXPECT_EQ(level->GetGuestsAtTables(), atTables - 2) << "both left their chairs";
  EXPECT_EQ(Score(*level), 40);
  EXPECT_EQ(b->GetSpecialState(), kSpecialFrozen);
  EXPECT_EQ(b->GetTable(), nullptr);
  // c asks with a, who is already dancing, as partner; only c gains a place, so the count goes
  // from 2 to 3.
  level->HandleDanceRequest(c.get(), a.get());
  EXPECT_EQ(level->GetRoom().GetDanceCount(), 3) << "a partner already dancing keeps its place";
}

TEST_F(LevelDanceTest, TheEndlessFloorHoldsTwelveAndSendsADancerHome) {
  TGameLevel* level = ServeEndless();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->GetKind().IsEndless());
  std::vector<std::shared_ptr<TFestraGuest>> guests;
  for (int i = 0; i < 14; ++i) guests.push_back(Guest(*level, i % 8, -1));
  // The first twelve askers fill the twelve places, and the check below expects dancer i in slot
  // i.
  for (int i = 0; i < 12; ++i) level->HandleDanceRequest(guests[i].get(), nullptr);
  EXPECT_EQ(level->GetRoom().GetDanceCount(), 12);
  for (int slot = 0; slot < 12; ++slot) EXPECT_EQ(level->GetRoom().GetDancer(slot), guests[slot]);
  // Each asker past twelve still ends up in exactly one place, and one more earlier dancer is
  // marked bumpedOffDanceFloor: one after i = 12 and two after i = 13, which is i - 11.
  for (int i = 12; i < 14; ++i) {
    SCOPED_TRACE(i);
    level->HandleDanceRequest(guests[i].get(), nullptr);
    EXPECT_EQ(level->GetRoom().GetDanceCount(), 12);
    int leaving = 0, placed = 0;
    for (const auto& g : guests) leaving += g->GetLevelState().bumpedOffDanceFloor;
    for (int slot = 0; slot < 12; ++slot) placed += level->GetRoom().GetDancer(slot) == guests[i];
    EXPECT_EQ(leaving, i - 11);
    EXPECT_EQ(placed, 1);
  }
  // The next sweep takes the dancers sent home out of the level.
  RunTicks(1);
  // Only the marked guests are checked: each must be hidden and absent from the room's guest list.
  for (const auto& g : guests) {
    if (!g->GetLevelState().bumpedOffDanceFloor) continue;
    EXPECT_FALSE(g->IsVisible());
    EXPECT_EQ(
        std::count(level->GetRoom().GetGuests().begin(), level->GetRoom().GetGuests().end(), g), 0);
  }
  // A partner in the endless reception takes a free place too, never one beside the twelve.
  auto partner = Guest(*level, 5, -1);
  auto dancer = Guest(*level, 1, -1);
  // The floor is full, yet both the dancer and the partner land among the twelve and the count
  // stays 12, so two others must have given way.
  level->HandleDanceRequest(dancer.get(), partner.get());
  EXPECT_EQ(level->GetRoom().GetDanceCount(), 12);
  int found = 0;
  for (int slot = 0; slot < 12; ++slot)
    found +=
        level->GetRoom().GetDancer(slot) == partner || level->GetRoom().GetDancer(slot) == dancer;
  EXPECT_EQ(found, 2);
}

TEST_F(LevelDanceTest, TheCoupleDancingWithTheGoalReachedPlaysTheEndEffectsOnce) {
  // Each effect played raises the count by the number registered here, so ten bursts at 1 and one
  // full-screen effect at 2 come to 12.
  PutEffect("fx_end_of_level_1", 1);
  PutEffect("fx_end_of_level_1_fullscreen", 2);
  PutEffect("fx_normal_point_explosion", 0);  // the dancers' points: counted apart
  // The test runs once without the goal and once with it; each pass serves a fresh level.
  for (bool goal : {false, true}) {
    SCOPED_TRACE(goal);
    TGameLevel* level = Serve();
    ASSERT_NE(level, nullptr);
    auto a = Guest(*level, 0, 0);
    auto b = Guest(*level, 4, 1);
    // 100 points is what this test treats as reaching the basic level's goal.
    if (goal) level->AddScore(100);
    const int before = level->GetEffects().GetCount();
    level->HandleDanceRequest(a.get(), nullptr);
    EXPECT_EQ(level->GetEffects().GetCount(), before) << "a guest is still at its table";
    level->HandleDanceRequest(b.get(), nullptr);
    // Once both guests have left their chairs, the head table's dance node is hung on the scene
    // root, with or without the goal.
    EXPECT_EQ(level->GetRoom().GetProps().headTable->GetDance()->GetParent(),
              level->GetRoom().GetSceneRoot().get());
    EXPECT_EQ(level->GetEffects().GetCount() - before, goal ? 12 : 0) << "ten bursts and one";
    // Without the goal, this call is the first to play the 12. With the goal, it adds nothing to
    // the 12 the dance already played.
    level->PlayEndEffects();
    EXPECT_EQ(level->GetEffects().GetCount() - before, 12) << "once per level";
    // The modal is popped before the next pass serves a new level.
    Manager().PopModal();
  }
}

// Each venue closes with its own fireworks; the story's last level with the end of the game's.
TEST_F(LevelDanceTest, TheEndEffectsAreTheVenuesOrAtTheStorysLastLevelTheGamesOwn) {
  PutEffect("fx_end_of_level_3", 1);
  PutEffect("fx_end_of_level_3_fullscreen", 2);
  PutEffect("fx_end_of_level_5", 3);
  PutEffect("fx_end_of_level_5_fullscreen", 4);
  PutEffect("fx_end_of_game", 5);
  PutEffect("fx_end_of_game_fullscreen", 6);
  struct TCase {
    const char* numbers;
    int effects;  // ten bursts and one full-screen effect
  };
  // Each count is ten times the venue's burst number plus its full-screen number. For map 5, level
  // 9 that is 10 × 3 + 4 = 34, while map 5, level 10 uses the game's effects: 10 × 5 + 6 = 56.
  const TCase cases[] = {{"map = 3, level = 10", 10 * 1 + 2},
                         {"map = 5, level = 9", 10 * 3 + 4},
                         {"map = 5, level = 10", 10 * 5 + 6}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.numbers);
    // The basic level's "map = 1, level = 2" is replaced by the case's numbers.
    TGameLevel* level = ServeStarted(
        StartEdited("level_basic.lua", "scripts/game1.2.lua", "map = 1, level = 2", c.numbers));
    ASSERT_NE(level, nullptr);
    const int before = level->GetEffects().GetCount();
    level->PlayEndEffects();
    EXPECT_EQ(level->GetEffects().GetCount() - before, c.effects);
    Manager().PopModal();
  }
}

// While the others are served, a guest whose visit is done waits 5 s, then wants to dance
// and, needing no match first, goes to the floor alone.
TEST_F(LevelDanceTest, AGuestDoneGoesToTheFloorAfterItsWait) {
  TGameLevel* level = Serve();  // the last request is the appetizer; no match before dancing
  ASSERT_NE(level, nullptr);
  level->SetGuestsTotal(10);  // the level keeps serving
  auto guest = Guest(*level, 0, 0);
  // An appetizer item of kind 1 in the server's first hand meets the guest's appetizer desire, and
  // delivering it finishes the guest's visit.
  guest->SetDesire(kDesireAppetizer);
  TFestraWaitress& server = *level->GetRoom().GetWaitresses().back();
  auto item = TRequestItem::Create(0);
  item->SetItemKind(1);
  server.SetFirstItem(item);
  level->DeliverToGuest(&server, guest.get());
  ASSERT_EQ(level->GetGuestsDone(), 1);
  // These ticks come to just under the 5 s wait, so the guest still holds its waiting state; the
  // ten ticks after them carry it past.
  RunTicks(4900 / TGameLevel::kTickMs);
  EXPECT_EQ(guest->GetSpecialState(), kSpecialLevel12) << "still waiting";
  EXPECT_EQ(level->GetRoom().GetDanceCount(), 0);
  RunTicks(10);
  EXPECT_EQ(guest->GetSpecialState(), kSpecialFrozen) << "dancing";
  EXPECT_EQ(level->GetRoom().GetDanceCount(), 1);
  // Going to the floor also frees the guest's chair.
  EXPECT_EQ(guest->GetTable(), nullptr);
}

TEST_F(LevelDanceTest, GuestsDoneDanceInTheClosingAndTheCoupleJoinThem) {
  TGameLevel* level = Serve();  // the last request is the appetizer; no match before dancing
  ASSERT_NE(level, nullptr);
  auto a = Guest(*level, 0, 0);
  auto b = Guest(*level, 4, 1);
  TFestraWaitress& server = *level->GetRoom().GetWaitresses().back();
  for (const auto& guest : {a, b}) {
    guest->SetDesire(kDesireAppetizer);
    auto item = TRequestItem::Create(0);
    item->SetItemKind(1);
    server.SetFirstItem(item);
    level->DeliverToGuest(&server, guest.get());
  }
  ASSERT_EQ(level->GetGuestsDone(), 2);
  // With the total equal to the two guests already done, the next tick puts the level into its
  // closing.
  level->SetGuestsTotal(2);
  RunTicks(1);
  ASSERT_EQ(level->GetState(), TGameLevel::kClosing);
  RunTicks(4900 / TGameLevel::kTickMs);
  // Closing does not skip the 5 s wait.
  EXPECT_EQ(a->GetSpecialState(), kSpecialLevel12) << "they wait 5 s first";
  RunTicks(10);
  EXPECT_EQ(a->GetSpecialState(), kSpecialFrozen);
  EXPECT_EQ(b->GetSpecialState(), kSpecialFrozen);
  EXPECT_EQ(level->GetRoom().GetDanceCount(), 2);
  // a and b are the same couple whose dancing showed the head table's dance in the end-effects
  // test, and the same node is shown here.
  EXPECT_EQ(level->GetRoom().GetProps().headTable->GetDance()->GetParent(),
            level->GetRoom().GetSceneRoot().get());
}

TEST_F(LevelDanceTest, ChampagneSpendsTheBoostsAndTouchesOnlyTheGlassesThere) {
  TGameLevel* level = ServeWithBoosts(5);
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->GetNumMoodBoosts(), 5);
  const auto& glasses = level->GetRoom().GetChampagneGlasses();
  // Three glasses are the most that can show at once.
  ASSERT_EQ(glasses.size(), 3u);
  auto guest = Guest(*level, 0, -1);
  guest->SetMaxPatience(1000);
  // Patience starts at a tenth of its maximum, so each boost's rise can be seen; it must end at
  // exactly the 1000 maximum.
  guest->SetPatience(100);
  TFestraWaitress& server = *level->GetRoom().GetWaitresses().back();
  level->ServeChampagne(&server);
  EXPECT_EQ(level->GetNumMoodBoosts(), 5) << "a server pours no champagne";
  // Shown glasses equal the boosts left, with at most three: after the second pour 3 boosts remain
  // and all three glasses show. The sixth pour finds no boost and changes nothing.
  const int attached[] = {3, 3, 2, 1, 0, 0};
  for (int boost = 0; boost < 6; ++boost) {
    SCOPED_TRACE(boost);
    // Only the heroine's pour spends a boost; the server's pour above left the count at 5.
    level->ServeChampagne(level->GetRoom().GetPlanner().get());
    int shown = 0;
    for (const auto& glass : glasses) shown += glass->GetParent() != nullptr;
    EXPECT_EQ(shown, attached[boost]);
    EXPECT_EQ(level->GetNumMoodBoosts(), std::max(0, 4 - boost));
  }
  EXPECT_EQ(guest->GetPatience(), 1000) << "every boost raised its mood";
}

TEST_F(LevelDanceTest, TheWineTableGivesAServerAGlassWhileAHandIsFree) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  TFestraWaitress& server = *level->GetRoom().GetWaitresses().back();
  ASSERT_EQ(server.GetRole(), TFestraWaitress::kServer);
  level->ServeWineGlass(&server);
  // After two calls both hands hold an item, and the second is kind 7.
  level->ServeWineGlass(&server);
  ASSERT_NE(server.GetSecondItem(), nullptr);
  EXPECT_EQ(std::static_pointer_cast<TRequestItem>(server.GetSecondItem())->GetItemKind(), 7);
  const auto first = server.GetFirstItem();
  // A third call while both hands are full leaves the first hand's item unchanged.
  level->ServeWineGlass(&server);
  EXPECT_EQ(server.GetFirstItem(), first) << "both hands are full";
  // The heroine is turned away even with empty hands.
  level->ServeWineGlass(level->GetRoom().GetPlanner().get());
  EXPECT_EQ(level->GetRoom().GetPlanner()->GetFirstItem(), nullptr)
      << "the heroine fetches no wine";
}

TEST_F(LevelDanceTest, EachUpgradeRaisesItsValue) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  using P = TGameLevel::TPoints;
  struct TCase {
    int id;
    int P::*points;  // the points it raises, or null
    int by;
  };
  // The upgrades come in pairs that each raise one points field by the same step; the chef
  // upgrades and the unknown id 99 change no points field.
  const TCase cases[] = {
      {kUpgradeTastierAppetizer, &P::appetizer, 10},
      {kUpgradeTastierAppetizer2, &P::appetizer, 10},
      {kUpgradeTastierDinner, &P::dinner, 10},
      {kUpgradeTastierDinner2, &P::dinner, 10},
      {kUpgradeFancyCake, &P::cake, 10},
      {kUpgradeFanciestCake, &P::cake, 10},
      {kUpgradeBand, &P::song, 20},
      {kUpgradeAwesomeBand, &P::song, 20},
      {kUpgradeRefreshingDrinks, &P::drink, 20},
      {kUpgradeRefreshingDrinks2, &P::drink, 20},
      {kUpgradeBetterDancing, &P::dance, 10},
      {kUpgradeBetterDancing2, &P::dance, 10},
      {kUpgradeFasterChef, nullptr, 0},
      {kUpgradeLargerChefTable, nullptr, 0},
      {kUpgradeLargerChefTable2, nullptr, 0},
      {99, nullptr, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.id);
    const P before = level->GetPoints();
    level->ApplyUpgrade(c.id);
    const P after = level->GetPoints();
    // Every field is compared for each upgrade, so an upgrade that moved any other field would
    // fail the check.
    for (int P::*field : {&P::seating, &P::appetizer, &P::dinner, &P::cake, &P::gift, &P::reseat,
                          &P::song, &P::drink, &P::dance}) {
      EXPECT_EQ(after.*field - before.*field, field == c.points ? c.by : 0);
    }
  }
  // Both chair upgrades add 4000 each to the patience bonus and set the same chair image.
  for (int id : {kUpgradeComfyChairs, kUpgradeComfyChairs2}) {
    SCOPED_TRACE(id);
    const int patience = level->GetPatienceBonus();
    level->ApplyUpgrade(id);
    EXPECT_EQ(level->GetPatienceBonus() - patience, 4000);
    EXPECT_EQ(level->GetChairImage(), "images/table/chair06.png");
  }
  // Speeds step along "basicSetting": servers 300, 350, 400; the heroine 200, 300, 400.
  const float servers = level->GetCurrentServerSpeed();
  const float heroine = level->GetCurrentPlannerSpeed();
  level->ApplyUpgrade(kUpgradeSpeedierServers);
  level->ApplyUpgrade(kUpgradeSpeedierServers2);
  level->ApplyUpgrade(kUpgradeSpeedierVelka);
  // Two server upgrades step 300 → 350 → 400 (+100), and one heroine upgrade steps 200 → 300
  // (+100).
  EXPECT_EQ(level->GetCurrentServerSpeed() - servers, 100.0f);
  EXPECT_EQ(level->GetCurrentPlannerSpeed() - heroine, 100.0f);
  level->ApplyUpgrade(kUpgradeSpeedierVelka2);
  // The second heroine upgrade reaches 400, which is +200 from the start.
  EXPECT_EQ(level->GetCurrentPlannerSpeed() - heroine, 200.0f);
  // The current speeds rise, but the server already in the room keeps the speed it had before any
  // upgrade.
  EXPECT_EQ(level->GetRoom().GetWaitresses().back()->GetSpeed(), servers)
      << "the story's walk at load";
}

// The endless reception's upgrades come while it runs: the speeds reach the characters
// walking, and the serving table grows a size with each of its two upgrades (a story level's
// table keeps its size: its upgrades were laid out at load).
TEST_F(LevelDanceTest, EndlessUpgradesReachTheRoomAsItRuns) {
  TGameLevel* level = ServeEndless();
  ASSERT_NE(level, nullptr);
  level->ApplyUpgrade(kUpgradeSpeedierServers);
  level->ApplyUpgrade(kUpgradeSpeedierVelka);
  // The heroine is first in the waitress list, so front() checks her and back() checks a server.
  EXPECT_EQ(level->GetRoom().GetWaitresses().front(), level->GetRoom().GetPlanner());
  // Here a single upgrade each takes the walking characters to 300 and 350, the first step of each
  // series.
  EXPECT_EQ(level->GetRoom().GetPlanner()->GetSpeed(), 300.0f);
  EXPECT_EQ(level->GetRoom().GetWaitresses().back()->GetSpeed(), 350.0f);
  const auto& table = *level->GetRoom().GetProps().servingTable;
  int slots = table.GetSlotCount();
  // Each of the two upgrades must add slots; the check does not fix how many.
  for (int id : {kUpgradeLargerChefTable, kUpgradeLargerChefTable2}) {
    SCOPED_TRACE(id);
    level->ApplyUpgrade(id);
    EXPECT_GT(table.GetSlotCount(), slots);
    slots = table.GetSlotCount();
  }
  TGameLevel* story = Serve();
  ASSERT_NE(story, nullptr);
  const int storySlots = story->GetRoom().GetProps().servingTable->GetSlotCount();
  // A story level's serving table keeps its slot count when upgraded while running.
  story->ApplyUpgrade(kUpgradeLargerChefTable);
  EXPECT_EQ(story->GetRoom().GetProps().servingTable->GetSlotCount(), storySlots);
}

}  // namespace
