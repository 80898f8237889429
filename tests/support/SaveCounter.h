// Counts the saves of one file: every save renames a finished temporary file onto the file's
// name, which the folder reports (inotify) as a file moved in under that name. Linux only.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <string>

class TSaveCounter {
 public:
  // Watches `folder` for saves of the file named `name` from now on.
  TSaveCounter(const std::string& folder, std::string name) : mName(std::move(name)) {
    mFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (mFd >= 0) inotify_add_watch(mFd, folder.c_str(), IN_MOVED_TO);
  }
  ~TSaveCounter() {
    if (mFd >= 0) close(mFd);
  }
  TSaveCounter(const TSaveCounter&) = delete;
  TSaveCounter& operator=(const TSaveCounter&) = delete;

  // The saves since the last call (or since the counter was made); -1 without inotify.
  int Take() {
    if (mFd < 0) return -1;
    int saves = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(mFd, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        saves += event->len > 0 && std::strcmp(event->name, mName.c_str()) == 0;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return saves;
  }

 private:
  std::string mName;
  int mFd = -1;
};
