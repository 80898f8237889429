// The room's placed animated sprite: a TAnimatedSprite put in the room by a position and an
// anchor (TRoomSprite.h), sized by its current frame. UI thread only.
#pragma once

#include "game/room/TRoomSprite.h"
#include "tvlib/media/TAnimatedSprite.h"

class TFestraAnimSprite : public TRoomSprite<TAnimatedSprite> {
  TV_SPRITE_CLASS(TFestraAnimSprite, TRoomSprite<TAnimatedSprite>)

 public:
  explicit TFestraAnimSprite(int layer = 0) : TRoomSprite(layer) {}

  // The current frame's rectangle at the sprite's position.
  TRect GetLocalBounds(int depth) override;
  // The size of the sprite's current frame; 0 when it shows no animation.
  int GetHeight() const override;
  int GetWidth() const override;

  // True when neither the sprite nor any descendant is playing.
  bool IsAnimationDone() { return !this->IsPlaying(-1); }
};
