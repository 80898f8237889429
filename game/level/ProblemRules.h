// The timing rules of the heroine's problems, kept free of sprites: the penalty of an active
// problem, the shake of its balloon, the box around its spot that the pointer reaches, and
// the speaker problem's one draw.
#pragma once

#include "tvlib/core/TPoint.h"

// The code of dynamic, script-raised events; their keys are 2000 and above.
inline constexpr int kDynamicEventCode = 2000;

// An active problem costs this much each time more than kProblemPenaltyMs have passed.
inline constexpr int kProblemPenalty = -50;
inline constexpr int kProblemPenaltyMs = 8000;
inline constexpr int kProblemFixPoints = 200;

// Adds dt to the problem's active time; true (and the time back to 0) once it is above
// kProblemPenaltyMs: exactly 8000 ms charges nothing, and the count restarts from 0.
bool ProblemPenaltyDue(int* activeMs, int dt);
// Whether the balloon shakes at this phase (ms of active time).
bool BalloonShakes(float phaseMs);
// Whether the point is in the box over a problem's spot: 50 px either side, 100 px high,
// ending 50 px above the spot for a problem of the room (key below 2000), at the spot for a
// dynamic one.
bool InProblemBox(TPoint point, int spotX, int spotY, int key);

// A draw (0 to 32767) taken as 0 to 100 falls below the chance in percent.
bool ChanceHits(int draw, int percent);

// The speaker problem's moment: once per level, 20 to 60 s into serving (the delay is drawn
// on the first tick); then the level's "speakerChance" decides whether it happens.
struct TSpeakerProblem {
  static constexpr int kMinDelayMs = 20000;
  static constexpr int kDelaySpreadMs = 40001;
  int delay = -1;  // ms left; -1 until drawn
  bool decided = false;

  void Arm(int draw) { delay = kMinDelayMs + draw % kDelaySpreadMs; }
  bool IsArmed() const { return delay >= 0 || decided; }
  // One tick: true once, on the tick the delay runs out.
  bool Due(int dt);
};
