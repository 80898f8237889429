// An X server of a test's own (Xvfb, without a window manager), on a free display number it
// picks itself; asked to end (so it removes its socket and lock) when it goes.
#pragma once

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

// A program on the search path, or empty.
inline std::string FindProgram(const char* name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

class TXPrivateServer {
 public:
  // Starts a server of the given screen size, its output in `folder`/xvfb.out. The server
  // picks a free display number and writes it to its output, on a line of its own (numbers
  // taken by other servers are reported there too, and skipped). Servers of other tests start
  // at the same time and may take the number it picked: then it is tried again.
  TXPrivateServer(const std::string& folder, int width, int height)
      : mOutput(folder + "/xvfb.out") {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    for (int attempt = 0; attempt < 5 && mName.empty(); ++attempt) {
      mServer = std::make_unique<TChildProcess>(
          std::vector<std::string>{xvfb, "-displayfd", "1", "-screen", "0", screen, "-nolisten",
                                   "tcp"},
          TChildProcess::TEnvironment{}, folder, mOutput);
      std::string number;
      WaitFor(
          [&] {
            std::istringstream lines(ReadWholeFile(mOutput));
            for (std::string line; std::getline(lines, line);) {
              if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                number = line;
            }
            return !number.empty();
          },
          5000);
      if (number.empty()) {
        mServer.reset();
      } else {
        mName = ":" + number;
      }
    }
  }
  ~TXPrivateServer() {
    if (!mServer) return;
    mServer->Signal(SIGTERM);
    mServer->Wait(5000);
  }
  TXPrivateServer(const TXPrivateServer&) = delete;
  TXPrivateServer& operator=(const TXPrivateServer&) = delete;

  // The display name (":N"); empty when no server could be started.
  const std::string& Name() const { return mName; }
  // What the server wrote, for a failure's message.
  std::string Output() const { return ReadWholeFile(mOutput); }

 private:
  std::string mOutput;
  std::unique_ptr<TChildProcess> mServer;
  std::string mName;
};
