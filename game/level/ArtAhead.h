// The art a level's later loading steps take, read ahead in the loading frames that have
// little else to do, so that no frame of a load stands still for long.
//
// The level plans the pictures and animations its later steps will take once it knows them;
// then each of the frames it gives to reading reads an even share of what is left, and the art
// caches hand the later steps what was read. What was read is held until the steps that take it
// are done, then let go (what no step took goes with it). Reading ahead changes nothing the
// level has at any point, only the frame in which each picture is read. UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "tvlib/core/TString.h"

// A picture or an animation of the room, by the name its step loads it by (RoomArt.h).
struct TRoomArt {
  TString name;
  bool animation = true;
  bool operator==(const TRoomArt&) const = default;
};

class TArtAhead {
 public:
  // The art to read over the next `frames` calls of ReadShare; what is planned twice is read
  // once.
  void Plan(const std::vector<TRoomArt>& art, int frames);
  // Reads this frame's share: what is left over the frames left, rounded up.
  void ReadShare();
  // Lets go of what was read; what is not read yet is not read.
  void Release();
  // The art planned and not read yet.
  size_t GetPending() const { return mArt.size() - mNext; }

 private:
  std::vector<TRoomArt> mArt;
  size_t mNext = 0;
  int mFramesLeft = 0;
  // What was read, of either kind, held for the caches.
  std::vector<std::shared_ptr<const void>> mHeld;
};
