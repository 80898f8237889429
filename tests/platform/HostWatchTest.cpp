// The host window's watch: it tells once that its window has gone, and nothing while the
// window lives or once the watch has stopped.
#include "tvlib/platform/x11/THostWatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/support/ChildProcess.h"

// After GoogleTest: Xlib's macros would break its headers.
#include <X11/Xlib.h>

#include "tests/support/XDisplayOpen.h"

TEST(HostWatchTest, TellsOnceThatItsWindowHasGone) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  Display* display = OpenTestDisplay();
  ASSERT_NE(display, nullptr) << "cannot open the X display " << std::getenv("DISPLAY");
  // As the window backend's inside a host: a look at a window that has gone is no fault.
  XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Window root = DefaultRootWindow(display);
  const Window kept = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
  const Window going = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
  XSync(display, False);
  std::atomic<int> keptGone{0}, goingGone{0};
  {
    THostWatch keptWatch(kept, [&] { ++keptGone; });
    THostWatch goingWatch(going, [&] { ++goingGone; });
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(goingGone, 0);
    XDestroyWindow(display, going);
    XSync(display, False);
    EXPECT_TRUE(WaitFor([&] { return goingGone == 1; }, 2000));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
  }
  XDestroyWindow(display, kept);
  XSync(display, False);
  EXPECT_EQ(goingGone, 1);
  EXPECT_EQ(keptGone, 0);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
}
