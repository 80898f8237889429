// The boost meter's charge and its blinking when full.
#include "game/level/TBoostMeter.h"

#include <algorithm>

#include "game/room/TFestraAnimSprite.h"

namespace {

constexpr int kStepMs = 10000;
constexpr int kFullFrame = 5;
constexpr int kBlinkMs = 1000;
constexpr int kBlinkHalfMs = 500;
constexpr int kBlinkOn = 6;
constexpr int kBlinkOff = 7;

}  // namespace

void TBoostMeter::Reset() {
  mFill = 0;
  mBlink = 0;
  mFrame = 0;
}

// While charging, the frame is the fill divided by 10 s, capped at 5. Example: 25000 ms shows
// frame 2. The picture is set only when the frame changes. When full, frame 7 shows after 500 ms;
// after 1000 ms the blink timer restarts with frame 6.
void TBoostMeter::Update(int dt, TFestraAnimSprite& picture) {
  if (mFill < kFullMs) {
    mFill = std::min(mFill + dt, kFullMs);
    const int frame = std::min(mFill / kStepMs, kFullFrame);
    if (frame != mFrame) picture.SetCurrentFrame(frame);
    mFrame = frame;
    return;
  }
  mBlink += dt;
  if (mBlink > kBlinkMs) {
    mBlink = 0;
    mFrame = kBlinkOn;
    picture.SetCurrentFrame(mFrame);
  } else if (mBlink > kBlinkHalfMs && mFrame != kBlinkOff) {
    mFrame = kBlinkOff;
    picture.SetCurrentFrame(mFrame);
  }
}

void TBoostMeter::Spend(TFestraAnimSprite& picture) {
  Reset();
  picture.SetCurrentFrame(0);
}
