// What the room's plain and animated sprites share: a place in the room given by a position and
// one of nine anchors (RoomAnchors.h), the anchor the sprite keeps, bounds moved by the parent's
// position for hit tests, and a weak reference to the level that owns the sprite.
//
// SetPosition computes the picture's top-left corner from the anchor and the size the sprite
// reports (GetWidth, GetHeight), and places the image by its top-left corner there
// (registration-point placement with the origin at (0, 0)). kStoredAnchor uses the anchor
// SetAnchor keeps; SetPosition never changes it. UI thread only.
#pragma once

#include "game/room/RoomAnchors.h"
#include "game/room/TRoomLevel.h"
#include "tvlib/core/TPoint.h"
#include "tvlib/core/TRect.h"
#include "tvlib/media/TSprite.h"

// The translation of a sprite's parent record, truncated toward zero; (0, 0) without parent.
TPoint ParentOffset(const TSprite& sprite);

template <class Base>
class TRoomSprite : public Base {
 public:
  explicit TRoomSprite(int layer) : Base(layer) {}

  // False: a plain room sprite takes no clicks.
  virtual bool OnClick(TPoint /*point*/) { return false; }
  virtual void SetPosition(float x, float y, int anchor) {
    if (anchor == kStoredAnchor) anchor = mAnchor;
    StorePosition(AnchorTopLeft(x, y, GetWidth(), GetHeight(), anchor, mPosition));
  }
  // The top-left corner, truncated toward zero.
  virtual TPoint GetPosition() const {
    return TPoint{TruncateToInt(mPosition.x), TruncateToInt(mPosition.y)};
  }
  // The bounding rectangle in the parent's co-ordinates.
  virtual TRect GetLocalBounds(int depth) = 0;
  // The local bounds moved by the parent's position (truncated), one level up only.
  virtual TRect GetBounds(int depth) {
    const TRect r = GetLocalBounds(depth);
    const TPoint offset = ParentOffset(*this);
    return TRect{r.left + offset.x, r.top + offset.y, r.right + offset.x, r.bottom + offset.y};
  }
  // The size the anchors place by; 0 without a picture.
  virtual int GetHeight() const = 0;
  virtual int GetWidth() const = 0;

  // Places the sprite at whole pixels.
  void PlaceAt(int x, int y, int anchor) {
    SetPosition(static_cast<float>(x), static_cast<float>(y), anchor);
  }
  void SetAnchor(int anchor) { mAnchor = anchor; }
  int GetAnchor() const { return mAnchor; }
  TVec2 GetTopLeft() const { return mPosition; }
  void SetOwner(TRoomLevel* level) { mOwner = level; }
  // The level, null when none owns the sprite or it has detached its room.
  TRoomLevel* GetOwner() const { return mOwner.Get(); }

 protected:
  // Stores the top-left corner and puts it in the record.
  void StorePosition(TVec2 position) {
    mPosition = position;
    this->mSpec.flags |= kSpecRegistration;
    this->mSpec.origin = TVec2();
    this->mSpec.SetPosition(mPosition);
  }

 private:
  TRoomLevelRef mOwner;
  TVec2 mPosition;
  int mAnchor = kAnchorTopLeft;
};
