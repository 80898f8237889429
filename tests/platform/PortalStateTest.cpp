// The portal's rule on its own: suspensions counted in the 32-bit millisecond clock, which
// wraps after about 49.7 days of uptime.
#include <gtest/gtest.h>

#include "tvlib/platform/window/HostProtocol.h"
#include "tvlib/platform/window/TPortalState.h"

namespace {

TEST(PortalState, ASuspensionAcrossTheClocksWrapCountsOnlyItsLength) {
  TPortalState portal;
  portal.SetPortalMode();
  const uint32_t pausedAt = 0xFFFFFF00u;
  EXPECT_TRUE(portal.HandleCommand(kPortalPause, pausedAt).pauses);
  EXPECT_EQ(portal.GetSuspendedTime(0x10u), 0x110u);  // under way, past the wrap
  portal.HandleCommand(kPortalResume9, 0x100u);
  EXPECT_FALSE(portal.IsSuspended());
  EXPECT_EQ(portal.GetSuspendedTime(0x5000u), 0x200u);
  // The game's clock (the clock less the suspensions) went on from where it stood.
  EXPECT_EQ(0x100u - portal.GetSuspendedTime(0x100u), pausedAt);
}

}  // namespace
