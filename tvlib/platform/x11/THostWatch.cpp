// The host window's watch thread.
#include "tvlib/platform/x11/THostWatch.h"

#include <chrono>

#include <X11/Xlib.h>

namespace {

// Four looks a second, as the header promises.
constexpr auto kLookEvery = std::chrono::milliseconds(250);

}  // namespace

THostWatch::THostWatch(uint64_t window, std::function<void()> onGone)
    : mWindow(window), mOnGone(std::move(onGone)), mThread(&THostWatch::Main, this) {}

// The flag is set under the lock so the waiting thread cannot miss it; the join then waits out a
// look or an onGone call under way.
THostWatch::~THostWatch() {
  {
    std::lock_guard<std::mutex> lock(mLock);
    mStop = true;
  }
  mWake.notify_all();
  mThread.join();
}

void THostWatch::Main() {
  Display* display = XOpenDisplay(nullptr);
  // Without a display nothing is watched and onGone is never called.
  if (!display) return;
  bool gone = false;
  {
    std::unique_lock<std::mutex> lock(mLock);
    while (!gone && !mWake.wait_for(lock, kLookEvery, [this] { return mStop; })) {
      XWindowAttributes attributes;
      gone = XGetWindowAttributes(display, static_cast<Window>(mWindow), &attributes) == 0;
    }
  }
  XCloseDisplay(display);
  if (gone) mOnGone();
}
