// The story's progress rules.
#include "game/frontend/LevelProgress.h"

TLevelRef NextLevel(int lastMap, int lastLevel) {
  TLevelRef next{lastMap, lastLevel + 1};
  // Only one wrap is made: (2, 10) gives (3, 1), and lastLevel 0 gives level 1 of lastMap itself.
  if (next.level > kVenueLevels) {
    next.level -= kVenueLevels;
    next.venue += 1;
  }
  return next;
}

int LevelStatus(int venue, int level, int lastMap, int lastLevel, bool expert) {
  const TLevelRef next = NextLevel(lastMap, lastLevel);
  if (venue == next.venue && level == next.level) return kLevelNext;
  // Story order, venue first: with next at (3, 1), the level (2, 9) counts as before and shows
  // done or expert.
  const bool before = venue < next.venue || (venue == next.venue && level < next.level);
  if (!before) return kLevelLocked;
  return expert ? kLevelExpert : kLevelDone;
}
