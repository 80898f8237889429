// The lovesick pair on the harness: a seated man and woman who are not neighbours become the
// pair; seating one beside the other is the match.
#include <gtest/gtest.h>

#include "game/room/RoomCodes.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TMovingParticle.h"
#include "game/room/TSimpleIcon.h"
#include "tests/game/level/GuestLevelFixture.h"

namespace {

using LovesickTest = GuestLevelTest;

TEST_F(LovesickTest, APairIsNeverTwoNeighboursAndSeatingThemSideBySideIsAMatch) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto man = GuestOfType(level, 4);
  const auto woman = GuestOfType(level, 1);
  man->SetSeat(level->GetTables()[0], 0);
  woman->SetSeat(level->GetTables()[0], 1);
  for (const auto& guest : {man, woman}) guest->SetDesire(kDesireAppetizer);
  level->StartLovesickPair();
  EXPECT_EQ(level->GetLovesickMan(), nullptr) << "the only two sit side by side";
  EXPECT_EQ(level->GetPlanner()->GetBalloon(), nullptr);

  woman->SetSeat(level->GetTables()[1], 1);  // one chair apart, at another table
  level->StartLovesickPair();
  ASSERT_EQ(level->GetLovesickMan(), man.get());
  ASSERT_EQ(level->GetLovesickWoman(), woman.get());
  EXPECT_TRUE(man->GetLevelState().lovesick);
  EXPECT_TRUE(woman->GetLevelState().lovesick);
  ASSERT_NE(level->GetPlanner()->GetBalloon(), nullptr);
  EXPECT_NE(level->GetPlanner()->GetBalloon()->GetSecondIcon(), nullptr);

  // The heroine's matchmaking has the woman wait for her seat beside him.
  woman->SetSpecialState(kSpecialLevel17);
  const int before = Score(level);
  level->PickUpGuest(woman);
  const TPoint beside = ChairCentre(level, 0, 1);
  Move(beside.x, beside.y);
  level->DropHeldGuest();
  EXPECT_EQ(Score(level) - before, 200);
  EXPECT_EQ(Prefs().GetInt("FutureBride", -1, Player()), 1);
  EXPECT_EQ(Prefs().GetInt("FutureGroom", -1, Player()), 4);
  EXPECT_EQ(level->GetLovesickMan(), nullptr);
  EXPECT_FALSE(woman->GetLevelState().lovesick);
  EXPECT_FALSE(level->CheckCoupleMatch(man.get())) << "matched once";
}

TEST_F(LovesickTest, APairComesAfterItsIntervalAndEndsUnmatchedAfterItsLifetime) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto man = GuestOfType(level, 5);
  const auto woman = GuestOfType(level, 2);
  man->SetSeat(level->GetTables()[0], 0);
  woman->SetSeat(level->GetTables()[1], 3);
  for (const auto& guest : {man, woman}) guest->SetDesire(kDesireAppetizer);
  level->SetLovesickTimes(100, 400);  // 100 ms have passed since the level began
  RunTicks(1);
  ASSERT_EQ(level->GetLovesickMan(), man.get());
  // A press on the heroine starts the matchmaking: both wait for their seat, with a heart.
  const TRect heroine = level->GetPlanner()->GetLocalBounds(-1);
  Click((heroine.left + heroine.right) / 2, (heroine.top + heroine.bottom) / 2);
  EXPECT_EQ(man->GetDesire(), kDesireLevelWait);
  EXPECT_EQ(woman->GetDesire(), kDesireLevelWait);
  const auto heart = woman->GetBubble();
  EXPECT_NE(heart, nullptr);
  EXPECT_EQ(level->GetPlanner()->GetBalloon(), nullptr);
  RunTicks(400 / TGameLevel::kTickMs);
  EXPECT_EQ(level->GetLovesickMan(), nullptr) << "its lifetime is over";
  EXPECT_FALSE(man->GetLevelState().lovesick);
  EXPECT_NE(man->GetDesire(), kDesireLevelWait);
  EXPECT_NE(woman->GetBubble(), heart) << "the heart is gone";
  EXPECT_EQ(heart->GetParent(), nullptr);
}

}  // namespace

namespace {

// The love potion's icon at the floor's edge: a click takes the potion up, into the room where
// it follows the pointer; another puts it back. With a guest in hand it stays where it is.
TEST_F(LovesickTest, TheLovePotionIconsClickTakesThePotionUpAndPutsItBack) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  level->HideTalkBubble();
  const auto& icon = level->GetLovePotionIcon();
  const auto& potion = level->GetLovePotion();
  ASSERT_NE(icon, nullptr);
  const TRect at = icon->GetLocalBounds(-1);
  ASSERT_TRUE(at.left >= 0 && at.right <= 800 && at.top >= 0 && at.bottom <= 600);
  const TPoint press{(at.left + at.right) / 2, (at.top + at.bottom) / 2};
  EXPECT_EQ(potion->GetParent(), nullptr);

  Click(press.x, press.y);
  EXPECT_EQ(potion->GetParent(), level->GetSceneRoot().get());
  level->SortByDepth(true);
  for (const auto& object : level->GetDepthObjects())
    EXPECT_GT(potion->GetLayer(), object->GetLayer()) << "carried over the room";
  Move(400, 300);
  const TRect carried = potion->GetLocalBounds(-1);
  EXPECT_TRUE(carried.Contains(400, 300)) << "the potion goes with the pointer";

  Click(press.x, press.y);
  EXPECT_EQ(potion->GetParent(), nullptr);

  level->PickUpGuest(level->GetGuests().front());
  ASSERT_NE(level->GetHeldGuest(), nullptr);
  level->OnObjectClicked(nullptr, kObjectLovePotion);
  EXPECT_EQ(potion->GetParent(), nullptr) << "no potion while a guest is in hand";
}

}  // namespace
