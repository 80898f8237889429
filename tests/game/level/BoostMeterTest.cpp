// The boost meter's charge on the room's meter picture (ReceptionRoomFixture.h): a frame each
// 10 s of serving up to the full meter at a minute, then blinking frames 6 and 7, and empty
// again once spent.
#include <gtest/gtest.h>

#include "game/room/TFestraAnimSprite.h"
#include "tests/game/level/ReceptionRoomFixture.h"

namespace {

class BoostMeterTest : public ReceptionRoomTest {};

TEST_F(BoostMeterTest, ItFillsAFrameEachTenSecondsThenBlinksUntilSpent) {
  BuildRoom();
  TFestraAnimSprite& picture = *room->GetProps().boostMeter;
  struct TCase {
    int ms;  // serving time charged so far
    int frame;
    bool full;
  };
  const TCase cases[] = {
      {9980, 0, false}, {10000, 1, false}, {30000, 3, false}, {59980, 5, false}, {60000, 5, true},
      {60500, 5, true}, {60520, 7, true},  {61000, 7, true},  {61020, 6, true},  {61540, 7, true},
  };
  meter.Reset();
  int charged = 0;
  for (const TCase& c : cases) {
    for (; charged < c.ms; charged += 20) meter.Update(20, picture);
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(picture.GetCurrentFrame(), c.frame);
    EXPECT_EQ(meter.IsFull(), c.full);
  }
  meter.Spend(picture);
  EXPECT_FALSE(meter.IsFull());
  EXPECT_EQ(picture.GetCurrentFrame(), 0);
  meter.Update(10000, picture);
  EXPECT_EQ(picture.GetCurrentFrame(), 1) << "charging from empty again";
}

}  // namespace
