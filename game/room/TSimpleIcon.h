// A room icon that stands for one action of the level (the love potion's): its click sends
// its code to the level that owns it, with no object, and is always taken. UI thread only.
#pragma once

#include "game/room/TFestraSprite.h"

class TSimpleIcon : public TFestraSprite {
  TV_SPRITE_CLASS(TSimpleIcon, TFestraSprite)

 public:
  explicit TSimpleIcon(int layer = 0) : TFestraSprite(layer) {}

  void SetCode(int code) { mCode = code; }
  int GetCode() const { return mCode; }
  // Reports the code to the owning level (nothing without one); true either way.
  bool OnClick(TPoint point) override;

 private:
  int mCode = 0;
};
