// The boost meter's charge: it fills in a minute of serving, a frame of its picture each
// 10 s, then blinks until the player spends it on every seated guest's mood. The picture is
// the room's prop (TRoomProps::boostMeter); a level without one has no meter. UI thread only.
#pragma once

class TFestraAnimSprite;

class TBoostMeter {
 public:
  static constexpr int kFullMs = 60000;

  // Empty again, at the level's start.
  void Reset();
  // Charges the meter by `dt` ms of serving, or blinks it when full.
  void Update(int dt, TFestraAnimSprite& picture);
  bool IsFull() const { return mFill >= kFullMs; }
  // The charge spent: the meter empty, its first frame shown.
  void Spend(TFestraAnimSprite& picture);

 private:
  int mFill = 0;
  int mBlink = 0;
  int mFrame = 0;
};
