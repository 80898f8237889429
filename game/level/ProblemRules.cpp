// The heroine's problems' timing rules.
#include "game/level/ProblemRules.h"

#include <cmath>

namespace {

constexpr float kShakePeriod = 200.0f;
constexpr float kShakeThreshold = 0.4f;
constexpr int kBoxHalfWidth = 50;
constexpr int kBoxHeight = 100;
constexpr int kRoomProblemLift = 50;

}  // namespace

bool ProblemPenaltyDue(int* activeMs, int dt) {
  *activeMs += dt;
  // The test is strict, and overshoot is dropped on reset: 7990 + 20 = 8010 fires and restarts at
  // 0, not 10.
  if (*activeMs <= kProblemPenaltyMs) return false;
  *activeMs = 0;
  return true;
}

bool BalloonShakes(float phaseMs) {
  // cos exceeds 0.4 while |phase / 200| mod 2π is below about 1.16 rad, so the balloon shakes for
  // about 37% of each cycle of roughly 1257 ms.
  return std::cos(phaseMs / kShakePeriod) > kShakeThreshold;
}

bool InProblemBox(TPoint point, int spotX, int spotY, int key) {
  const int bottom = spotY - (key < kDynamicEventCode ? kRoomProblemLift : 0);
  return point.x >= spotX - kBoxHalfWidth && point.x <= spotX + kBoxHalfWidth &&
         point.y >= bottom - kBoxHeight && point.y <= bottom;
}

bool ChanceHits(int draw, int percent) {
  // Maps the draw to 0 to 100: a percent of 0 never hits, and 100 misses only when the draw % 101
  // is 100.
  return draw % 101 < percent;
}

bool TSpeakerProblem::Due(int dt) {
  // Does nothing before Arm (delay is -1) and after the one firing, because `decided` stays true.
  if (decided || delay < 0) return false;
  delay -= dt;
  if (delay > 0) return false;
  decided = true;
  delay = -1;
  return true;
}
