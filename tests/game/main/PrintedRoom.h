// The room of a reception as the real program prints it (with TV_DEBUG_OUTPUT, a "room" line
// every 100 ms of play on its standard error; game/level/RoomReport.h), read from the file
// its output goes to as the lines come: the level bot's eyes in the walk.
#pragma once

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/game/level/bot/RoomView.h"

class TPrintedRoom {
 public:
  explicit TPrintedRoom(std::string outputFile) : mFile(std::move(outputFile)) {}

  // Waits until the program has printed `lines` more room lines than it had at the call
  // (a room it printed two lines after an input shows what the input did); false when none
  // came within `limitMs`.
  bool WaitForNewRooms(int lines, int limitMs = 5000) {
    Read();
    const int wanted = mRooms + lines;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (Read() < wanted) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  // The last room printed; an empty view (state 0) before the first.
  const TRoomView& Last() const { return mLast; }

 private:
  // Reads what the program printed since the last call; answers the room lines read so far.
  int Read() {
    std::ifstream in(mFile, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(mOffset));
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    mOffset += chunk.size();
    mPartial += chunk;
    size_t start = 0;
    for (size_t end; (end = mPartial.find('\n', start)) != std::string::npos; start = end + 1) {
      TRoomView view;
      if (ParseRoomView(mPartial.substr(start, end - start), &view)) {
        mLast = std::move(view);
        ++mRooms;
      }
    }
    mPartial.erase(0, start);
    return mRooms;
  }

  std::string mFile;
  size_t mOffset = 0;
  std::string mPartial;  // the start of a line not yet ended
  int mRooms = 0;
  TRoomView mLast;
};
