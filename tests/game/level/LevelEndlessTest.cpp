// The endless reception on the level harness: groups on their timer with the designed types
// and waits, the waiting columns they stand in, each goal's step, the "upgrade" button while fewer
// than eight are earned, the upgrade choice through the upgrade dialog (state 15), and the loss
// once the couple has been angry for six seconds. Also the story's stored upgrades as later levels
// apply them.
#include <gtest/gtest.h>

#include <string>

#include "game/level/UpgradeRules.h"
#include "game/level/WaitingColumns.h"
#include "game/room/GuestCodes.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TLevelDisplay.h"
#include "game/room/TScoreTable.h"
#include "game/room/TStatusWidget.h"
#include "tests/game/level/LevelFixture.h"

namespace {

class LevelEndlessTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    TGameSettings::Get()->CreateNewUser("Ada");
    TGameSettings::Get()->CreateNewUser("Bo");  // the current player: index 1
  }
  // The reception, serving from its first tick after loading.
  TGameLevel* Reception() {
    TGameLevel* level = StartLoaded("arcade_test.lua", "scripts/arcade1.lua");
    if (level) RunTicks(1);
    return level;
  }
  // Scores up to the current goal; the goal step comes on the next tick.
  void ReachGoal(TGameLevel* level) {
    level->AddScore(level->GetGoalScore() -
                    level->GetRoom().GetProps().headTable->GetCoupleScore());
    RunTicks(1);
  }
  // Opens the upgrade choice by the button's command and confirms the first offer (or
  // closes the dialog without one).
  void TakeUpgrade(bool choose) {
    Script().DoLuaString("OpenArcadeUpgrade()");
    ASSERT_NE(Manager().GetTopModal()->FindChild("upgradedialog", -1), nullptr);
    Script().DoLuaString(choose ? "Select(0) UpgradeIt() SaveUpgrade()" : "SaveUpgrade()");
    RunTicks(1);
  }
  bool ButtonShown(TGameLevel* level) {
    TWindow* button = level->GetUpgradeButton().Get();
    return button && button->GetParent() == level;
  }
};

TEST_F(LevelEndlessTest, GroupsComeOnTheirTimerWithTheDesignedTypesAndWaits) {
  TGameLevel* level = Reception();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->GetKind().IsEndless());
  EXPECT_EQ(level->GetState(), TGameLevel::kServing);
  EXPECT_EQ(level->GetPlanningPoints(), 0);           // nothing planned, nothing paid
  EXPECT_EQ(level->GetPlanningFlowers().size(), 9u);  // the default flowers
  EXPECT_FALSE(ButtonShown(level));                   // no upgrade waits yet
  EXPECT_NE(level->GetUpgradeButton().Get(), nullptr);

  // The timer starts 1 s short of the delay: the first group comes after more than 1 s.
  RunTicks(50);
  EXPECT_EQ(level->GetRoom().GetGuests().size(), 0u);
  RunTicks(1);
  ASSERT_EQ(level->GetRoom().GetGuests().size(), 2u);
  for (const auto& guest : level->GetRoom().GetGuests()) {
    EXPECT_EQ(guest->GetGuestType(), 3);
    EXPECT_GE(guest->GetMaxPatience(), 20000);
    EXPECT_LE(guest->GetMaxPatience(), 30000);
    EXPECT_EQ(guest->GetPatience(), guest->GetMaxPatience());
    // The wait before sitting comes first; the guest's own update ran once since.
    EXPECT_EQ(guest->GetStepTimer(), 60000 - TGameLevel::kTickMs);
    EXPECT_FALSE(guest->IsVisible());  // until it wants to sit
    // The only table is wished for, or the other guest, or no one.
    const int wish = guest->GetSeatingPreference();
    EXPECT_TRUE(wish == 3 || wish == 23 || wish == 100 || wish == -1) << wish;
  }
  EXPECT_EQ(level->GetEndlessGuestsMade(), 2);
  // The next group 11 s later.
  RunTicks(549);
  EXPECT_EQ(level->GetRoom().GetGuests().size(), 2u);
  RunTicks(2);
  EXPECT_EQ(level->GetRoom().GetGuests().size(), 4u);
}

// The reception's guests wait in the front rank of the waiting line, each in a free 40 px
// column; a guest taken in hand gives its column back, and the next guest to come takes it.
TEST_F(LevelEndlessTest, GuestsWaitEachInAFreeColumnAndGiveItBackWhenTaken) {
  TGameLevel* level =
      StartEdited("arcade_test.lua", "scripts/arcade1.lua", "waitBeforeSit = { 60000, 60000 }",
                  "waitBeforeSit = { 100, 100 }");
  ASSERT_NE(level, nullptr);
  RunTicks(TGameLevel::kLastLoadStep + 2 + 60);  // loaded, the first group come and want to sit
  ASSERT_EQ(level->GetRoom().GetGuests().size(), 2u);
  const auto columnOf = [](TFestraGuest& guest) {
    const TRect r = guest.GetLocalBounds(-1);
    return TWaitingColumns::ColumnOf((r.left + r.right) / 2);
  };
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    TFestraGuest& guest = *level->GetRoom().GetGuests()[i];
    EXPECT_TRUE(guest.IsVisible());
    EXPECT_EQ(guest.GetDesire(), kDesireSit);
    EXPECT_EQ(columnOf(guest), i);
    EXPECT_EQ(guest.GetPosition().y, TWaitingColumns::Spot(i).y);
  }
  EXPECT_TRUE(level->GetRoom().GetWaitingColumns().IsFree(2));
  level->PickUpGuest(level->GetRoom().GetGuests()[0]);
  EXPECT_TRUE(level->GetRoom().GetWaitingColumns().IsFree(0));
  RunTicks(560);  // the next group
  ASSERT_EQ(level->GetRoom().GetGuests().size(), 4u);
  EXPECT_EQ(columnOf(*level->GetRoom().GetGuests()[2]), 0);
  EXPECT_EQ(columnOf(*level->GetRoom().GetGuests()[3]), 2);
}

TEST_F(LevelEndlessTest, EachGoalMakesItHarderAndEarnsAnUpgradeWhoseButtonShowsOnTop) {
  TGameLevel* level = Reception();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetGoalScore(), 30);
  ReachGoal(level);
  EXPECT_EQ(level->GetGoalScore(), 60);
  EXPECT_EQ(level->GetLevel(), 2);
  EXPECT_EQ(level->GetEndlessUpgradesPending(), 1);
  EXPECT_EQ(level->GetEndlessSettings().creationDelay, 10500);
  EXPECT_EQ(level->GetEndlessSettings().attributeRanges[kAttributeTolerance],
            (std::array<int, 2>{18000, 27000}));
  EXPECT_EQ(level->GetEndlessSettings().attributeRanges[kAttributeWaitGift],
            (std::array<int, 2>{3000, 3000}));
  EXPECT_EQ(level->GetRoom().GetProps().statusWidget->GetLevelDisplay()->GetText(),
            TString("Endless 2"))
      << "the goal step, no story level's number";
  ASSERT_TRUE(ButtonShown(level));
  EXPECT_EQ(level->GetChildren().front(), level->GetUpgradeButton().Get());  // on top
  EXPECT_EQ(level->GetUpgradeButton().Get()->GetRect().left, 140);
  EXPECT_EQ(level->GetUpgradeButton().Get()->GetRect().top, 550);
  Frame("level_endless_upgrade.png");

  ReachGoal(level);
  EXPECT_EQ(level->GetGoalScore(), 120);
  EXPECT_EQ(level->GetEndlessSettings().creationDelay, 10000);
  ReachGoal(level);
  EXPECT_EQ(level->GetEndlessSettings().creationDelay, 10000);  // the floor
  EXPECT_EQ(level->GetEndlessUpgradesPending(), 3);
  // Below the goal nothing steps.
  RunTicks(3);
  EXPECT_EQ(level->GetLevel(), 4);
}

TEST_F(LevelEndlessTest, TheUpgradeChoiceAppliesTheUpgradeAndTheButtonGoesWhenNoneWaits) {
  TGameLevel* level = Reception();
  ASSERT_NE(level, nullptr);
  Script().DoLuaString("OpenArcadeUpgrade()");  // nothing earned yet: nothing opens
  EXPECT_EQ(level->GetState(), TGameLevel::kServing);
  ReachGoal(level);

  // Closed without a choice: the reception goes on and the upgrade still waits.
  TakeUpgrade(false);
  EXPECT_EQ(level->GetState(), TGameLevel::kServing);
  EXPECT_EQ(level->GetEndlessUpgradesPending(), 1);
  EXPECT_TRUE(ButtonShown(level));

  // The first offer of venue 1's list: comfier chairs.
  Script().DoLuaString("OpenArcadeUpgrade()");
  EXPECT_EQ(level->GetState(), TGameLevel::kUpgradeChoice);
  EXPECT_EQ(level->GetSavedState(), TGameLevel::kServing);
  EXPECT_EQ(Prefs().GetInt(kWaitingUpgradeKey, -1, Player()), 1);
  RunTicks(3);  // the dialog is on top: the level rests
  EXPECT_EQ(level->GetState(), TGameLevel::kUpgradeChoice);
  Script().DoLuaString("Select(0) UpgradeIt() SaveUpgrade()");
  RunTicks(1);
  EXPECT_EQ(level->GetState(), TGameLevel::kServing);
  EXPECT_EQ(level->GetPatienceBonus(), 4000);
  EXPECT_TRUE(level->HasComfyChairs());
  EXPECT_EQ(level->GetEndlessUpgradesTaken(), 1);
  EXPECT_EQ(level->GetEndlessUpgradesPending(), 0);
  EXPECT_FALSE(ButtonShown(level));
  EXPECT_EQ(Prefs().GetInt(kArcadeUpgradeKey, 0, Player()), -1);
  EXPECT_EQ(LoadUpgradeSlots(Prefs(), kArcadeUpgradeFlagKey, Player()),
            (TUpgradeSlots{5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // Guests made now are more patient.
  RunTicks(52);
  ASSERT_FALSE(level->GetRoom().GetGuests().empty());
  for (const auto& guest : level->GetRoom().GetGuests()) EXPECT_GE(guest->GetMaxPatience(), 22000);
}

// The game loop's pause request while the upgrade choice is open leaves the level waiting
// for it: the choice made afterwards is taken.
TEST_F(LevelEndlessTest, APauseRequestDuringTheUpgradeChoiceKeepsTheChoice) {
  TGameLevel* level = Reception();
  ASSERT_NE(level, nullptr);
  ReachGoal(level);
  Script().DoLuaString("OpenArcadeUpgrade()");
  ASSERT_EQ(level->GetState(), TGameLevel::kUpgradeChoice);
  EXPECT_TRUE(level->RequestPause());
  EXPECT_EQ(level->GetState(), TGameLevel::kUpgradeChoice);
  ASSERT_NE(Manager().GetTopModal()->FindChild("upgradedialog", -1), nullptr);
  Script().DoLuaString("Select(0) UpgradeIt() SaveUpgrade()");
  RunTicks(1);
  EXPECT_EQ(level->GetState(), TGameLevel::kServing);
  EXPECT_TRUE(level->HasComfyChairs());
  EXPECT_EQ(level->GetEndlessUpgradesTaken(), 1);
  EXPECT_EQ(level->GetEndlessUpgradesPending(), 0);
}

TEST_F(LevelEndlessTest, UpgradesAreOfferedUntilEightHaveBeenEarned) {
  TGameLevel* level = Reception();
  ASSERT_NE(level, nullptr);
  for (int goal = 1; goal <= 9; ++goal) {
    SCOPED_TRACE(goal);
    ReachGoal(level);
    EXPECT_EQ(ButtonShown(level), goal < 8);
    if (goal < 8) TakeUpgrade(true);
    EXPECT_FALSE(ButtonShown(level));
  }
  EXPECT_EQ(level->GetEndlessUpgradesTaken(), 7);
  EXPECT_EQ(level->GetEndlessUpgradesPending(), 2);  // earned, but no longer offered
  EXPECT_EQ(level->LevelUpgrades(), (std::vector<int>{5, 31, 1, 24, 19, 32, 2}));
}

TEST_F(LevelEndlessTest, ACoupleAngryForSixSecondsLosesTheReception) {
  TGameLevel* level = Reception();
  ASSERT_NE(level, nullptr);
  level->GetRoom().GetProps().headTable->ChangeHappiness(-50.0f);
  for (int i = 0;
       i < 200 && level->GetRoom().GetProps().headTable->GetMood() != TScoreTable::kAngry; ++i)
    RunTicks(1);
  ASSERT_EQ(level->GetRoom().GetProps().headTable->GetMood(), TScoreTable::kAngry);
  const size_t guests = level->GetRoom().GetGuests().size();
  RunTicks(6000 / TGameLevel::kTickMs - 1);
  EXPECT_EQ(level->GetState(), TGameLevel::kServing);
  EXPECT_EQ(level->GetRoom().GetGuests().size(),
            guests);  // no group comes while the couple is angry
  RunTicks(2);
  EXPECT_GT(level->GetAngryTime(), 6000);
  EXPECT_EQ(level->GetState(), TGameLevel::kLost);
}

TEST_F(LevelEndlessTest, AStoryLevelAppliesThePlayersUpgradesChosenBeforeIt) {
  // Chosen after levels 1, 2 and 3 of the garden by this player; another list for Ada.
  StoreUpgradeSlots(Prefs(), StoryUpgradeKey(1),
                    {kUpgradeTastierAppetizer, kUpgradeComfyChairs, kUpgradeSpeedierServers,
                     kUpgradeSpeedierVelka, 0, 0, 0, 0, 0, 0},
                    Player());
  StoreUpgradeSlots(Prefs(), StoryUpgradeKey(1), {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 0);
  TGameLevel* level =
      StartEdited("level_basic.lua", "scripts/game1.4.lua", "level = 2", "level = 4");
  ASSERT_NE(level, nullptr);
  RunTicks(TGameLevel::kLastLoadStep + 1);
  EXPECT_EQ(level->LevelUpgrades(), (std::vector<int>{1, 5, 24}));
  EXPECT_EQ(level->GetPoints().appetizer, 30);
  EXPECT_EQ(level->GetPoints().dinner, 20);  // Ada's upgrades are hers
  EXPECT_EQ(level->GetPatienceBonus(), 4000);
  EXPECT_FLOAT_EQ(level->GetCurrentServerSpeed(), 350.0f);
  EXPECT_FLOAT_EQ(level->GetCurrentPlannerSpeed(), 200.0f);  // chosen after level 4
  EXPECT_TRUE(level->HasComfyChairs());
  EXPECT_FALSE(level->HasUpgrade(kUpgradeSpeedierVelka));
  // Level scripts apply an upgrade at once, by its name.
  Script().DoLuaString("SetUpgrade(kUpgradeRefreshingDrinks)");
  EXPECT_EQ(level->GetPoints().drink, 220);
}

// Each faster chef halves the kitchen's 2 s orders; an upgrade stored twice (chosen again
// after an earlier level was replayed) is still one upgrade.
TEST_F(LevelEndlessTest, TheFasterChefsShortenTheKitchensOrdersEachCountedOnce) {
  struct TCase {
    TUpgradeSlots slots;
    int delay;
  };
  const TCase cases[] = {
      {{}, 2000},
      {{kUpgradeFasterChef, kUpgradeFasterChef, 0, 0, 0, 0, 0, 0, 0, 0}, 1000},
      {{kUpgradeFasterChef, 0, kUpgradeFasterChef2, 0, 0, 0, 0, 0, 0, 0}, 500},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.delay);
    StoreUpgradeSlots(Prefs(), StoryUpgradeKey(1), c.slots, Player());
    TGameLevel* level =
        StartEdited("level_basic.lua", "scripts/game1.4.lua", "level = 2", "level = 4");
    ASSERT_NE(level, nullptr);
    RunTicks(TGameLevel::kLastLoadStep + 1);
    ASSERT_FALSE(level->GetKitchenOrders().empty());
    EXPECT_EQ(level->GetKitchenOrders().front().delay, c.delay);
    Manager().PopModal();
  }
}

}  // namespace
