// The level's report of its room read back as the level bot sees it: the guests by their
// numbers where they sit or stand, the tables' chairs, the staff, the serving table and the
// tutorial's seat restriction; the endless reception's guests waiting in their columns; and
// lines that are not a whole report are refused.
#include <gtest/gtest.h>

#include "game/level/RoomReport.h"
#include "game/room/GuestCodes.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TItemTable.h"
#include "tests/game/level/ServingFixture.h"
#include "tests/game/level/bot/RoomView.h"

namespace {

using RoomViewTest = ServingTest;

TEST_F(RoomViewTest, TheReportReadsBackAsTheRoomStands) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  const auto seated = Guest(*level, 0, 1);
  const auto standing = Guest(*level, 4, -1);
  level->GetTutorial().RestrictSeatingToSpecificChairNumber(2);

  TRoomView view;
  ASSERT_TRUE(ParseRoomView(DescribeRoom(*level), &view));
  EXPECT_EQ(view.state, TGameLevel::kServing);
  EXPECT_EQ(view.playTime, level->GetPlayTime());
  EXPECT_EQ(view.held, -1);
  EXPECT_EQ(view.allowedChair, 2);
  ASSERT_EQ(view.guests.size(), level->GetRoom().GetGuests().size());
  const TRoomView::TGuest* seen = view.Guest(seated->GetLevelState().number);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->table, 0);
  EXPECT_EQ(seen->seat, 1);
  EXPECT_EQ(seen->type, 0);
  EXPECT_EQ(view.GuestAt(0, 1), seen);
  EXPECT_TRUE(SameRect(seen->bounds, seated->GetLocalBounds(-1)));
  seen = view.Guest(standing->GetLevelState().number);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->table, -1);
  EXPECT_EQ(seen->type, 4);
  EXPECT_NE(seated->GetLevelState().number, standing->GetLevelState().number);

  ASSERT_EQ(view.tables.size(), level->GetRoom().GetTables().size());
  const auto& table = level->GetRoom().GetTables().front();
  ASSERT_EQ(view.tables[0].chairs.size(), static_cast<size_t>(table->GetChairCount()));
  EXPECT_TRUE(view.tables[0].chairs[1].occupied);
  EXPECT_FALSE(view.tables[0].chairs[0].occupied);
  EXPECT_TRUE(SameRect(view.tables[0].chairs[1].seat, table->GetChair(1)->GetSeatBounds()));
  ASSERT_EQ(view.staff.size(), level->GetRoom().GetWaitresses().size());
  int heroines = 0;
  for (const auto& staff : view.staff) heroines += staff.role == TFestraWaitress::kPlanner ? 1 : 0;
  EXPECT_EQ(heroines, 1);
  EXPECT_EQ(view.slots.size(),
            static_cast<size_t>(level->GetRoom().GetProps().servingTable->GetSlotCount()));
  EXPECT_NE(view.Prop("head"), nullptr);
}

// Outside the waiting line, from its arrival until the player's hand takes it.
TEST_F(RoomViewTest, AnEndlessGuestWaitsInItsColumnUntilPickedUp) {
  TGameLevel* level = StartLoaded("arcade_test.lua", "scripts/arcade1.lua");
  ASSERT_NE(level, nullptr);
  RunTicks(52);  // the first group
  ASSERT_FALSE(level->GetRoom().GetGuests().empty());
  const auto guest = level->GetRoom().GetGuests().front();
  const int number = guest->GetLevelState().number;
  TRoomView view;
  ASSERT_TRUE(ParseRoomView(DescribeRoom(*level), &view));
  EXPECT_FALSE(view.Guest(number)->waiting);  // not arrived yet

  guest->SetDesire(kDesireSit);
  level->HandleGuestDesire(kDesireSit, guest.get());
  ASSERT_TRUE(ParseRoomView(DescribeRoom(*level), &view));
  EXPECT_TRUE(view.Guest(number)->waiting);
  EXPECT_EQ(view.Guest(number)->table, -1);

  level->PickUpGuest(guest);
  ASSERT_TRUE(ParseRoomView(DescribeRoom(*level), &view));
  EXPECT_EQ(view.held, number);
  EXPECT_FALSE(view.Guest(number)->waiting);
}

TEST_F(RoomViewTest, OnlyAWholeReportIsRead) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  Guest(*level, 0, 1);
  const std::string report = DescribeRoom(*level);
  TRoomView view;
  ASSERT_TRUE(ParseRoomView(report, &view));
  for (const std::string& line :
       {std::string("fps: 60"), std::string("room 1 2"),
        report.substr(0, report.find(" table") + 8), report + " guest 1 x", "x" + report}) {
    EXPECT_FALSE(ParseRoomView(line, &view)) << line;
  }
}

}  // namespace
