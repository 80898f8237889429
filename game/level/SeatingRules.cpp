// The seating ratings.
#include "game/level/SeatingRules.h"

#include "game/level/RoomRules.h"

namespace {

// Without this check, an empty chair (-1) would rate 1 for a guest with no preference (-1 == -1 in
// CheckSeatingTarget).
int RateNeighbour(int preference, int type) {
  return type == kNoNeighbour ? 0 : CheckSeatingTarget(preference, type);
}

}  // namespace

bool IsDisliker(int preference) {
  return preference >= kAvoidTypeBase && preference <= kLastTypeTarget;
}

// Values of 150 and up are tested first because they also pass the 100 test. Example: preference
// 152 scores 0 at colour 2 and 1 at colour 4.
int SeatScore(int preference, int tableColour, int leftType, int rightType) {
  if (preference >= kAvoidTableBase) return tableColour != preference - kAvoidTableBase ? 1 : 0;
  if (preference >= kTableBase) return tableColour == preference - kTableBase ? 1 : 0;
  return RateNeighbour(preference, rightType) + RateNeighbour(preference, leftType);
}

// Example: score 0 with one free neighbour chair and a type preference is not penalised, since
// company may still come. A disliker with score -1 always is.
bool SeatPenalised(int score, int freeNeighbours, int preference) {
  if (score <= 0 && (freeNeighbours == 0 || preference >= kTableBase)) return true;
  return IsDisliker(preference) && score < 0;
}

// A disliker settles once every present neighbour rates well (score equals neighbours) or one is
// disliked. Others settle on any positive score. Otherwise the guest settles only with no free
// chair or with a table preference.
bool SettlesNow(int score, int neighbours, int freeNeighbours, int preference) {
  if (IsDisliker(preference)) {
    if (score == neighbours || score < 0) return true;
  } else if (score > 0) {
    return true;
  }
  return freeNeighbours == 0 || preference >= kTableBase;
}

bool NeighbourSettles(int view, int neighbourPreference, int freeBesideNeighbour) {
  return (!IsDisliker(neighbourPreference) && view > 0) || freeBesideNeighbour == 0 || view < 0;
}

// A value of 150 and up never pleases, and a tableColour of -1 never matches.
bool ReseatPleased(int preference, int leftType, int rightType, int tableColour) {
  if (preference == -1) return true;
  if (preference >= kTableBase) {
    return preference < kAvoidTableBase && tableColour >= 0 &&
           tableColour == preference - kTableBase;
  }
  if (IsDisliker(preference)) {
    const int avoided = preference - kAvoidTypeBase;
    return leftType != avoided && rightType != avoided;
  }
  return preference == leftType || preference == rightType;
}
