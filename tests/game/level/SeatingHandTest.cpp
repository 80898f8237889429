// The player's hand on a room of its own (ReceptionRoomFixture.h): where a held guest settles
// as it follows the pointer, and which standing guest the pointer highlights.
#include <gtest/gtest.h>

#include <memory>

#include "game/room/TFestraChair.h"
#include "tests/game/level/ReceptionRoomFixture.h"

namespace {

class SeatingHandTest : public ReceptionRoomTest {
 protected:
  static bool AnyChair(const TFestraChair& /*chair*/) { return true; }
  static bool NoChair(const TFestraChair& /*chair*/) { return false; }
};

// Over a free chair the rules allow, the held guest settles on it and the marker shows it;
// over a taken chair, or one the rules forbid, it stays under the pointer and no marker shows.
TEST_F(SeatingHandTest, AHeldGuestSettlesOnlyOverAFreeChairTheRulesAllow) {
  BuildRoom();
  EXPECT_FALSE(hand->Follow(TPoint{0, 0}, *room, AnyChair)) << "an empty hand";
  const auto& table = room->GetTables().front();
  const std::shared_ptr<TFestraChair> chair = table->GetChair(0);
  const TPoint seat = chair->GetSeatBounds().Centre();
  const auto held = GuestAt(100, 500);
  hand->Take(held, nullptr);

  EXPECT_TRUE(hand->Follow(seat, *room, AnyChair));
  EXPECT_EQ(hand->GetChairUnder(), chair);
  ASSERT_NE(hand->GetMarker(), nullptr);
  EXPECT_TRUE(hand->GetMarker()->IsVisible());
  const TPoint marker = hand->GetMarker()->GetLocalBounds(-1).Centre();
  EXPECT_EQ(marker.x, seat.x);
  EXPECT_EQ(marker.y, seat.y);
  EXPECT_EQ(held->GetPosition().x, seat.x);

  EXPECT_FALSE(hand->Follow(seat, *room, NoChair));
  EXPECT_EQ(hand->GetChairUnder(), nullptr);
  EXPECT_FALSE(hand->GetMarker()->IsVisible());

  const auto seated = GuestAt(100, 500);
  seated->SetSeat(table, 0);
  const TPoint away{seat.x + 3, seat.y + 4};
  EXPECT_FALSE(hand->Follow(away, *room, AnyChair)) << "the chair is taken";
  EXPECT_EQ(held->GetPosition().x, away.x);

  hand->Empty();
  EXPECT_EQ(hand->GetGuest(), nullptr);
  EXPECT_EQ(hand->GetChairUnder(), nullptr);
  EXPECT_FALSE(hand->GetMarker()->IsVisible());
}

// The pointer highlights the standing guest under it, and only it; moving off lets go.
TEST_F(SeatingHandTest, ThePointerHighlightsOneStandingGuest) {
  BuildRoom();
  const auto left = GuestAt(100, 560);
  const auto right = GuestAt(250, 560);
  hand->Hover(left->GetLocalBounds(-1).Centre(), room->GetGuests());
  EXPECT_EQ(hand->GetHovered(), left.get());
  EXPECT_TRUE(left->IsHighlighted());
  hand->Hover(right->GetLocalBounds(-1).Centre(), room->GetGuests());
  EXPECT_EQ(hand->GetHovered(), right.get());
  EXPECT_FALSE(left->IsHighlighted());
  EXPECT_TRUE(right->IsHighlighted());
  right->SetVisible(false);
  hand->Hover(right->GetLocalBounds(-1).Centre(), room->GetGuests());
  EXPECT_EQ(hand->GetHovered(), nullptr) << "a hidden guest is not there";
  EXPECT_FALSE(right->IsHighlighted());
}

}  // namespace
