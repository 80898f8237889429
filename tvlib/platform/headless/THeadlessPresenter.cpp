// The headless presenter.
#include "tvlib/platform/headless/THeadlessPresenter.h"

#include <algorithm>
#include <cstring>

#include "tvlib/platform/headless/PngWriter.h"

namespace sd {

THeadlessPresenter::THeadlessPresenter(TDisplayMode desktop) : mDesktop(desktop) {}

// Rejects a zero or negative size and leaves the mode as it was; Show takes the frame size from
// the image it is given, not from the size kept here.
bool THeadlessPresenter::EnterFullScreen(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return false;
  mFullScreen = true;
  mScreenWidth = width, mScreenHeight = height;
  return true;
}

void THeadlessPresenter::LeaveFullScreen() {
  mFullScreen = false;
}

// Reads the saved frame back, so a point outside it reads 0.
uint32_t THeadlessPresenter::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= mFrameWidth || y >= mFrameHeight) return 0;
  return mFrame[size_t(y) * mFrameWidth + x];
}

void THeadlessPresenter::Show(const uint32_t* pixels, int32_t pitchPixels, int32_t width,
                              int32_t height, const TRect& changed) {
  // The visible part of the image, and where it starts on the frame.
  TRect visible =
      mFullScreen ? TRect{0, 0, width, height} : Intersect(mClient, TRect{0, 0, width, height});
  // In a window, the frame is the client rectangle, and only the part of the image under it is
  // copied. For example, client (10,20)-(110,80) on a 200x100 image gives a 100x60 frame whose
  // pixel (0,0) is image pixel (10,20).
  int32_t frameW = mFullScreen ? width : mClient.Width();
  int32_t frameH = mFullScreen ? height : mClient.Height();
  int32_t originX = mFullScreen ? 0 : mClient.left, originY = mFullScreen ? 0 : mClient.top;
  TRect copy = Intersect(changed, visible);
  // A new size clears the frame to 0 and copies the whole visible part, because the changed
  // rectangle only covers what differs from the old frame.
  if (frameW != mFrameWidth || frameH != mFrameHeight) {
    mFrameWidth = std::max(frameW, 0), mFrameHeight = std::max(frameH, 0);
    mFrame.assign(size_t(mFrameWidth) * mFrameHeight, 0);
    copy = visible;  // a new frame is filled whole
  }
  ++mShowCount;
  // Kept in frame coordinates, shifted by the origin.
  mLastCopied =
      TRect{copy.left - originX, copy.top - originY, copy.right - originX, copy.bottom - originY};
  for (int32_t y = copy.top; y < copy.bottom; ++y)
    std::memcpy(&mFrame[size_t(y - originY) * mFrameWidth + (copy.left - originX)],
                pixels + size_t(y) * pitchPixels + copy.left, size_t(copy.Width()) * 4);
}

bool THeadlessPresenter::WritePng(const char* path) const {
  // Frame rows are packed, so the pitch equals the width.
  return WriteArgbPng(path, mFrame.data(), mFrameWidth, mFrameHeight, mFrameWidth);
}

}  // namespace sd
