// The 2-D drawing state for a screen's or dialog's Draw: positions given in a window's own
// coordinates (or the screen's, without a window) land on their pixels wherever the
// current viewport lies. Begins the state unless it is on already and ends only what it
// began. UI thread only.
#pragma once

#include "tvlib/core/Vec.h"

class TWindow;

class TScreenDrawing {
 public:
  // Positions count from `window`'s corner; from the screen's corner without a window.
  explicit TScreenDrawing(const TWindow* window = nullptr);
  ~TScreenDrawing();
  TScreenDrawing(const TScreenDrawing&) = delete;
  TScreenDrawing& operator=(const TScreenDrawing&) = delete;

  bool IsDrawing() const { return mDrawing; }
  // Where the point lies in the drawing coordinates.
  TVec2 At(const TVec2& point) const { return TVec2(point.x + mOrigin.x, point.y + mOrigin.y); }

 private:
  bool mDrawing = false;
  bool mBegan = false;
  TVec2 mOrigin;
};
