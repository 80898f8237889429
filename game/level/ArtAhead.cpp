// Reading a level's later art ahead, a share a loading frame.
#include "game/level/ArtAhead.h"

#include <algorithm>

#include "game/room/RoomArt.h"
#include "tvlib/media/TAnimatedTexture.h"
#include "tvlib/render/TTexture.h"

void TArtAhead::Plan(const std::vector<TRoomArt>& art, int frames) {
  Release();
  for (const TRoomArt& piece : art)
    if (std::find(mArt.begin(), mArt.end(), piece) == mArt.end()) mArt.push_back(piece);
  mFramesLeft = std::max(frames, 1);
}

void TArtAhead::ReadShare() {
  if (mFramesLeft <= 0) return;
  const size_t frames = static_cast<size_t>(mFramesLeft--);
  const size_t share = (GetPending() + frames - 1) / frames;
  for (size_t i = 0; i < share; ++i, ++mNext) {
    // A piece that cannot be read is reported once, as its step would report it.
    const TRoomArt& piece = mArt[mNext];
    std::shared_ptr<const void> read;
    if (piece.animation) {
      read = GetRoomAnimation(piece.name);
    } else {
      read = GetRoomTexture(piece.name);
    }
    if (read) mHeld.push_back(std::move(read));
  }
}

void TArtAhead::Release() {
  mHeld.clear();
  mArt.clear();
  mNext = 0;
  mFramesLeft = 0;
}
