// Animated room sprites sized and bounded by their current frame.
#include "game/room/TFestraAnimSprite.h"

#include "tvlib/media/TAnimatedTexture.h"

// An animation loaded from its file is not the sprite's texture: the sprite covers its current
// frame, as it is sized and drawn.
TRect TFestraAnimSprite::GetLocalBounds(int depth) {
  if (!GetAnimatedTexture()) return GetBoundingRect(TDrawSpec(), depth);
  const TRect frame = GetAnimatedTexture()->GetFrameRect(GetCurrentFrame());
  const TPoint at = GetPosition();
  return TRect{frame.left + at.x, frame.top + at.y, frame.right + at.x, frame.bottom + at.y};
}

// The shared texture's current frame belongs to whichever sprite drew last: the size is read
// from this sprite's own frame.
int TFestraAnimSprite::GetHeight() const {
  if (!GetAnimatedTexture()) return 0;
  const TRect r = GetAnimatedTexture()->GetFrameRect(GetCurrentFrame());
  return r.bottom - r.top;
}

int TFestraAnimSprite::GetWidth() const {
  if (!GetAnimatedTexture()) return 0;
  const TRect r = GetAnimatedTexture()->GetFrameRect(GetCurrentFrame());
  return r.right - r.left;
}
