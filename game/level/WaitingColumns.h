// Where the endless reception's guests wait to be seated: one guest in each 40 px column of
// the waiting area, in the front rank. A guest taken in hand frees the column its centre is
// in. UI thread only.
#pragma once

#include <array>

#include "tvlib/core/TPoint.h"

class TWaitingColumns {
 public:
  static constexpr int kColumns = 5;
  static constexpr int kColumnWidth = 40;

  TWaitingColumns() { mFree.fill(true); }
  // The leftmost free column, now taken; -1 when every column is taken.
  int Take();
  // Frees the column; nothing for one outside the area.
  void Free(int column);
  bool IsFree(int column) const;
  // The column an x lies in (whole columns from 0); may lie outside the area.
  static int ColumnOf(int x) { return x / kColumnWidth; }
  // The centre of the column's guest, at the front rank's feet.
  static TPoint Spot(int column);

 private:
  std::array<bool, kColumns> mFree{};
};
