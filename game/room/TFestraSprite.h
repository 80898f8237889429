// The room's placed sprite: a TSprite put in the room by a position and an anchor
// (TRoomSprite.h), sized by its texture. UI thread only.
#pragma once

#include "game/room/TRoomSprite.h"

class TFestraSprite : public TRoomSprite<TSprite> {
  TV_SPRITE_CLASS(TFestraSprite, TRoomSprite<TSprite>)

 public:
  explicit TFestraSprite(int layer = 0) : TRoomSprite(layer) {}

  // The bounding rectangle (TSprite::GetBoundingRect) in the parent's co-ordinates.
  TRect GetLocalBounds(int depth) override;
  // The texture's size; 0 without texture.
  int GetHeight() const override;
  int GetWidth() const override;

  // Inside the local bounds of the whole tree, edges included.
  bool ContainsPoint(TPoint point);
};

// The sprite as a room sprite when it is one, else empty.
std::shared_ptr<TFestraSprite> CastToFestraSprite(const std::shared_ptr<TSprite>& sprite);
