// The reception room on its own (ReceptionRoomFixture.h): what its building steps place and
// what Clear lets go, the dance floor's places, the chef's turns and the love potion carried.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/room/TCakeTable.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraStateAnim.h"
#include "game/room/TGuestBook.h"
#include "game/room/TItemTable.h"
#include "game/room/TSMenu.h"
#include "game/room/TScoreTable.h"
#include "game/room/TSimpleIcon.h"
#include "game/room/TSpeaker.h"
#include "game/room/TStatusWidget.h"
#include "tests/game/level/ReceptionRoomFixture.h"

namespace {

::testing::AssertionResult At(const TRect& bounds, TPoint point) {
  const TPoint centre = bounds.Centre();
  if (centre.x == point.x && centre.y == point.y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "centred at " << centre.x << "," << centre.y << ", not " << point.x << "," << point.y;
}

// Everything the room places stands in its scene, the tables where the script's list says
// with their obstacles, and Clear leaves the scene empty: no prop outlives the room's hold.
TEST_F(ReceptionRoomTest, ItsStepsPlaceEveryPropAndClearLetsEveryOneGo) {
  BuildRoom();
  RoomFrame("reception_room_alone.png");
  const TRoomProps& props = room->GetProps();
  const TSprite* scene = room->GetSceneRoot().get();
  for (const std::shared_ptr<TSprite>& prop : std::initializer_list<std::shared_ptr<TSprite>>{
           props.danceFloor,   props.hintPointer,    props.lovePotionIcon, props.headTable,
           props.musicTable,   props.servingTable,   props.menu,           props.guestBook,
           props.statusWidget, props.heartBursts[0], props.heartBursts[1], props.cakeTable,
           props.chef,         props.dishBin,        props.wineTable,      props.champagneTable,
           props.speaker,      props.speakerWire,    props.band,           props.boostMeter}) {
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->GetParent(), scene);
  }
  EXPECT_FALSE(props.heartBursts[0]->IsVisible()) << "until a pair meets";
  const auto& depth = room->GetDepthObjects();
  EXPECT_NE(std::find(depth.begin(), depth.end(), props.cakeTable), depth.end());

  ASSERT_EQ(room->GetTables().size(), 2u);
  const TFestraTable& blue = *room->GetTables()[1];
  EXPECT_EQ(blue.GetTableId(), 2);
  EXPECT_EQ(blue.GetColorId(), 1);
  EXPECT_EQ(blue.GetChairCount(), 4);
  // The obstacle leaves the table's first 10 px to the walkers.
  const auto& obstacles = room->GetObstacles();
  EXPECT_NE(std::find_if(obstacles.begin(), obstacles.end(),
                         [&](const TRect& r) {
                           return r.left == 510 && r.top == 420 &&
                                  r.right == 500 + blue.GetWidth() &&
                                  r.bottom == 420 + blue.GetHeight();
                         }),
            obstacles.end());

  GuestAt(100, 500);
  room->TakeUpLovePotion();
  room->Clear();
  EXPECT_TRUE(scene->GetChildren().empty());
  EXPECT_TRUE(room->GetGuests().empty());
  EXPECT_TRUE(room->GetTables().empty());
  EXPECT_TRUE(room->GetDepthObjects().empty());
}

// The endless reception's floor keeps twelve places; a thirteenth dancer takes the place of
// one sent home, who is flagged to leave.
TEST_F(ReceptionRoomTest, AFullDanceFloorSendsADancerHome) {
  BuildRoom();
  TRandom random;
  random.Seed(7);
  std::vector<std::shared_ptr<TFestraGuest>> dancers;
  for (int i = 0; i < TReceptionRoom::kDanceSlots; ++i) {
    dancers.push_back(GuestAt(100, 500));
    EXPECT_EQ(room->TakeDanceSlot(dancers.back(), true, random), i);
  }
  const int slot = room->TakeDanceSlot(GuestAt(100, 500), true, random);
  ASSERT_GE(slot, 0);
  ASSERT_LT(slot, TReceptionRoom::kDanceSlots);
  EXPECT_TRUE(dancers[static_cast<size_t>(slot)]->GetLevelState().leaving);
  EXPECT_TRUE(dancers[static_cast<size_t>(slot)]->GetLevelState().bumpedOffDanceFloor);
  EXPECT_EQ(room->GetDanceCount(), TReceptionRoom::kDanceSlots);
  // A story level's dancers take the places in turn, however many.
  EXPECT_EQ(room->TakeDanceSlot(GuestAt(100, 500), false, random), TReceptionRoom::kDanceSlots);
}

// While orders wait the chef spins, then serves, each once its state has played; with none
// left it goes back to rest.
TEST_F(ReceptionRoomTest, TheChefSpinsAndServesWhileOrdersWaitThenRests) {
  BuildRoom();
  TFestraStateAnim& chef = *room->GetProps().chef;
  EXPECT_EQ(chef.GetState(), TRoomProps::kChefIdle);
  room->AnimateChef(true);
  EXPECT_EQ(chef.GetState(), TRoomProps::kChefSpin);
  room->AnimateChef(true);
  EXPECT_EQ(chef.GetState(), TRoomProps::kChefSpin) << "still spinning";
  for (int i = 0; i < 500 && !chef.IsAnimationDone(); ++i) Advance(20);
  room->AnimateChef(true);
  EXPECT_EQ(chef.GetState(), TRoomProps::kChefServe);
  for (int i = 0; i < 500 && !chef.IsAnimationDone(); ++i) Advance(20);
  room->AnimateChef(false);
  EXPECT_EQ(chef.GetState(), TRoomProps::kChefIdle);
}

// The potion leaves its icon for the player's hand, follows the pointer while carried, and
// goes away again; out of the hand, a move leaves it where it is.
TEST_F(ReceptionRoomTest, TheLovePotionIsCarriedFromItsIconAndPutAway) {
  BuildRoom();
  const auto& potion = room->GetProps().lovePotion;
  EXPECT_FALSE(room->IsLovePotionCarried());
  room->TakeUpLovePotion();
  ASSERT_TRUE(room->IsLovePotionCarried());
  const TRect icon = room->GetProps().lovePotionIcon->GetLocalBounds(-1);
  EXPECT_TRUE(At(potion->GetLocalBounds(-1), icon.Centre()));
  room->MoveLovePotion(TPoint{300, 200});
  EXPECT_TRUE(At(potion->GetLocalBounds(-1), TPoint{300, 200}));
  room->TakeUpLovePotion();
  EXPECT_TRUE(At(potion->GetLocalBounds(-1), TPoint{300, 200})) << "already in hand";
  room->PutAwayLovePotion();
  EXPECT_FALSE(room->IsLovePotionCarried());
  room->MoveLovePotion(TPoint{500, 100});
  EXPECT_TRUE(At(potion->GetLocalBounds(-1), TPoint{300, 200}));
}

}  // namespace
