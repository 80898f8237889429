// The endless reception's waiting columns.
#include "game/level/WaitingColumns.h"

#include "game/level/WaitingLine.h"

// Scans from column 0 up, so a freed low column is handed out again before any higher free one.
int TWaitingColumns::Take() {
  for (int c = 0; c < kColumns; ++c) {
    if (mFree[c]) {
      mFree[c] = false;
      return c;
    }
  }
  return -1;
}

void TWaitingColumns::Free(int column) {
  if (column >= 0 && column < kColumns) mFree[column] = true;
}

bool TWaitingColumns::IsFree(int column) const {
  return column >= 0 && column < kColumns && mFree[column];
}

TPoint TWaitingColumns::Spot(int column) {
  const TPoint front = TWaitingLine::SpotPoint(TWaitingLine::kFrontRank, 0);
  // The x is the column's centre, e.g. column 2 gives 2 * 40 + 20 = 100; every column shares the y
  // of the waiting line's front-rank spot 0.
  return TPoint{column * kColumnWidth + kColumnWidth / 2, front.y};
}
