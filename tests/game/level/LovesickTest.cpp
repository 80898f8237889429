// The lovesick pair on the harness: a seated man and woman who are not neighbours become the
// pair; seating one beside the other is the match.
#include <gtest/gtest.h>

#include "game/room/RoomCodes.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TMovingParticle.h"
#include "game/room/TRequestItem.h"
#include "game/room/TSimpleIcon.h"
#include "tests/game/level/GuestLevelFixture.h"

namespace {

using LovesickTest = GuestLevelTest;

TEST_F(LovesickTest, APairIsNeverTwoNeighboursAndSeatingThemSideBySideIsAMatch) {
  Settings().CreateNewUser("Ada");  // who keeps the couple matched
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  const auto man = GuestOfType(level, 4);
  const auto woman = GuestOfType(level, 1);
  man->SetSeat(level->GetRoom().GetTables()[0], 0);
  woman->SetSeat(level->GetRoom().GetTables()[0], 1);
  for (const auto& guest : {man, woman}) guest->SetDesire(kDesireAppetizer);
  level->StartLovesickPair();
  EXPECT_EQ(level->GetLovesickMan(), nullptr) << "the only two sit side by side";
  EXPECT_EQ(level->GetRoom().GetPlanner()->GetBalloon(), nullptr);

  woman->SetSeat(level->GetRoom().GetTables()[1], 1);  // one chair apart, at another table
  level->StartLovesickPair();
  ASSERT_EQ(level->GetLovesickMan(), man.get());
  ASSERT_EQ(level->GetLovesickWoman(), woman.get());
  EXPECT_TRUE(man->GetLevelState().lovesick);
  EXPECT_TRUE(woman->GetLevelState().lovesick);
  ASSERT_NE(level->GetRoom().GetPlanner()->GetBalloon(), nullptr);
  EXPECT_NE(level->GetRoom().GetPlanner()->GetBalloon()->GetSecondIcon(), nullptr);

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
  man->SetSeat(level->GetRoom().GetTables()[0], 0);
  woman->SetSeat(level->GetRoom().GetTables()[1], 3);
  for (const auto& guest : {man, woman}) guest->SetDesire(kDesireAppetizer);
  level->SetLovesickTimes(100, 400);  // 100 ms have passed since the level began
  RunTicks(1);
  ASSERT_EQ(level->GetLovesickMan(), man.get());
  // A press on the heroine starts the matchmaking: both wait for their seat, with a heart.
  const TRect heroine = level->GetRoom().GetPlanner()->GetLocalBounds(-1);
  Click((heroine.left + heroine.right) / 2, (heroine.top + heroine.bottom) / 2);
  EXPECT_EQ(man->GetDesire(), kDesireLevelWait);
  EXPECT_EQ(woman->GetDesire(), kDesireLevelWait);
  const auto heart = woman->GetBubble();
  EXPECT_NE(heart, nullptr);
  EXPECT_EQ(level->GetRoom().GetPlanner()->GetBalloon(), nullptr);
  RunTicks(400 / TGameLevel::kTickMs);
  EXPECT_EQ(level->GetLovesickMan(), nullptr) << "its lifetime is over";
  EXPECT_FALSE(man->GetLevelState().lovesick);
  EXPECT_NE(man->GetDesire(), kDesireLevelWait);
  EXPECT_NE(woman->GetBubble(), heart) << "the heart is gone";
  EXPECT_EQ(heart->GetParent(), nullptr);
}

// A pair of a man eating his appetizer and a woman waiting for her cake, the last course of
// this level, with the whole reception's guests being these two. However the pair ends, each
// partner goes on from where it was: the man finishes his course and wants his dinner, the
// woman keeps her wish (back on her chair first when the pair runs out in the player's hand).
// A partner who leaves its chair (the woman, her visit done, to dance) leaves the pair at once
// and dances on. Both finish and the reception closes.
TEST_F(LovesickTest, PartnersGoOnFromWhereTheyWereAndTheReceptionCloses) {
  enum class TEnd { kMatched, kRunsOut, kRunsOutInHand, kWomanDances };
  for (const TEnd end :
       {TEnd::kMatched, TEnd::kRunsOut, TEnd::kRunsOutInHand, TEnd::kWomanDances}) {
    SCOPED_TRACE(static_cast<int>(end));
    // As in every shipped reception, a guest whose visit is done dances without a partner.
    TGameLevel* level = ServeEditedGuestsWaiting("lastRequest = 4,",
                                                 "lastRequest = 4, needMatchBeforeDance = \"no\",");
    ASSERT_NE(level, nullptr);
    level->SetGuestsTotal(2);
    std::shared_ptr<TFestraWaitress> server;
    for (const auto& waitress : level->GetRoom().GetWaitresses())
      if (waitress->GetRole() == TFestraWaitress::kServer) server = waitress;
    ASSERT_NE(server, nullptr);
    // The server hands over the dish of the guest's course, as at the end of her walk.
    const auto serve = [&](TFestraGuest& guest) {
      auto item = TRequestItem::Create(0);
      item->SetItemKind(guest.GetDesire() - 1);
      server->SetFirstItem(item);
      level->DeliverToGuest(server.get(), &guest);
    };
    const auto man = GuestOfType(level, 4);
    const auto woman = GuestOfType(level, 1);
    man->SetSeat(level->GetRoom().GetTables()[0], 0);
    woman->SetSeat(level->GetRoom().GetTables()[1], 3);
    for (const auto& [guest, step] : {std::pair{man, 2}, std::pair{woman, 4}}) {
      guest->SetStepTimes({0, 0, 3000, 3000, 3000});
      guest->LoopState(kAnimSeated);
      guest->SetDesireStep(step);
      guest->AdvanceDesire();
    }
    serve(*man);
    ASSERT_EQ(man->GetState(), kAnimEating);
    level->SetLovesickTimes(100, 8000);
    RunTicks(1);
    ASSERT_EQ(level->GetLovesickMan(), man.get());
    ASSERT_EQ(level->GetLovesickWoman(), woman.get());

    const TRect heroine = level->GetRoom().GetPlanner()->GetLocalBounds(-1);
    const TPoint onHeroine{(heroine.left + heroine.right) / 2, (heroine.top + heroine.bottom) / 2};
    if (end == TEnd::kWomanDances) {
      serve(*woman);
      RunTicks(5100 / TGameLevel::kTickMs);
      ASSERT_EQ(woman->GetSpecialState(), kSpecialFrozen) << "she dances";
      EXPECT_EQ(level->GetLovesickWoman(), nullptr) << "she left the pair with her chair";
      Click(onHeroine.x, onHeroine.y);
      EXPECT_EQ(woman->GetSpecialState(), kSpecialFrozen) << "no matchmaking on the floor";
    } else {
      Click(onHeroine.x, onHeroine.y);
      ASSERT_EQ(man->GetDesire(), kDesireLevelWait);
      ASSERT_EQ(woman->GetDesire(), kDesireLevelWait);
      if (end == TEnd::kMatched) {
        level->PickUpGuest(woman);
        const TPoint beside = ChairCentre(level, 0, 1);
        Move(beside.x, beside.y);
        level->DropHeldGuest();
      } else {
        if (end == TEnd::kRunsOutInHand) level->PickUpGuest(woman);
        RunTicks(8000 / TGameLevel::kTickMs);
        EXPECT_EQ(level->GetHand().GetGuest(), nullptr);
        if (end == TEnd::kRunsOutInHand) {
          EXPECT_EQ(woman->GetTable(), level->GetRoom().GetTables()[1]) << "back on her chair";
          EXPECT_EQ(woman->GetSeat(), 3);
        }
      }
      EXPECT_EQ(level->GetLovesickMan(), nullptr) << "the pair is over";
      EXPECT_EQ(man->GetState(), kAnimEating) << "he eats on";
      EXPECT_EQ(man->GetDesire(), kDesireAppetizer);
      EXPECT_EQ(woman->GetDesire(), kDesireCake) << "she still wants her cake";
    }

    // Each course is served as soon as it is wished for, until the reception closes.
    for (int tick = 0; tick < 30000 / TGameLevel::kTickMs; ++tick) {
      if (level->GetState() != TGameLevel::kServing) break;
      for (const auto& guest : {man, woman}) {
        const int desire = guest->GetDesire();
        if (guest->GetSpecialState() == kSpecialWaiting && desire >= kDesireAppetizer &&
            desire <= kDesireCake && guest->GetState() != kAnimEating) {
          serve(*guest);
        }
      }
      RunTicks(1);
    }
    EXPECT_EQ(level->GetState(), TGameLevel::kClosing) << "both guests are done";
    EXPECT_TRUE(man->GetServedFlag(kItemDinner) && man->GetServedFlag(kItemCake));
    if (end == TEnd::kWomanDances) {
      EXPECT_EQ(woman->GetSpecialState(), kSpecialFrozen) << "she danced on";
    }
    Manager().PopModal();
  }
}

}  // namespace

namespace {

// The love potion's icon at the floor's edge: a click takes the potion up, into the room where
// it follows the pointer; another puts it back. With a guest in hand it stays where it is.
TEST_F(LovesickTest, TheLovePotionIconsClickTakesThePotionUpAndPutsItBack) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  level->HideTalkBubble();
  const auto& icon = level->GetRoom().GetProps().lovePotionIcon;
  const auto& potion = level->GetRoom().GetProps().lovePotion;
  ASSERT_NE(icon, nullptr);
  const TRect at = icon->GetLocalBounds(-1);
  ASSERT_TRUE(at.left >= 0 && at.right <= 800 && at.top >= 0 && at.bottom <= 600);
  const TPoint press{(at.left + at.right) / 2, (at.top + at.bottom) / 2};
  EXPECT_EQ(potion->GetParent(), nullptr);

  Click(press.x, press.y);
  EXPECT_EQ(potion->GetParent(), level->GetRoom().GetSceneRoot().get());
  level->SortByDepth(true);
  for (const auto& object : level->GetRoom().GetDepthObjects())
    EXPECT_GT(potion->GetLayer(), object->GetLayer()) << "carried over the room";
  Move(400, 300);
  const TRect carried = potion->GetLocalBounds(-1);
  EXPECT_TRUE(carried.Contains(400, 300)) << "the potion goes with the pointer";

  Click(press.x, press.y);
  EXPECT_EQ(potion->GetParent(), nullptr);

  level->PickUpGuest(level->GetRoom().GetGuests().front());
  ASSERT_NE(level->GetHand().GetGuest(), nullptr);
  level->OnObjectClicked(nullptr, kObjectLovePotion);
  EXPECT_EQ(potion->GetParent(), nullptr) << "no potion while a guest is in hand";
}

}  // namespace
