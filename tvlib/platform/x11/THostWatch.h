// Watches a host window from a thread of its own while the UI thread waits in a loop that is
// not the event pump's (a message box's, until its OK button): the host's going (its page
// closed, its program killed) would go unseen there, and the program would stay behind.
//
// Looks four times a second over a connection of its own to the default display; once the
// window is gone, calls `onGone` on the watch's thread, once. The program's X error handler
// must let errors pass (a look at a window that has gone is one), as the window backend's does
// while it lives in a host.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class THostWatch {
 public:
  THostWatch(uint64_t window, std::function<void()> onGone);
  // Stops the watch and waits for its thread.
  ~THostWatch();
  THostWatch(const THostWatch&) = delete;
  THostWatch& operator=(const THostWatch&) = delete;

 private:
  void Main();

  const uint64_t mWindow;
  const std::function<void()> mOnGone;
  std::mutex mLock;
  std::condition_variable mWake;
  bool mStop = false;
  std::thread mThread;  // last: it starts once the rest is set
};
