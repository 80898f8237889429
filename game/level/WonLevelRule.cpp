// The rule of what follows a won story level.
#include "game/level/WonLevelRule.h"

#include "game/level/UpgradeRules.h"
#include "game/shell/LevelLaunch.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"

namespace {

// Levels from 1 up to one below kLevelsPerVenue have a successor; zero, negative and the last
// level do not.
bool HasNextLevel(int level) {
  return level >= 1 && level < kLevelsPerVenue;
}

}  // namespace

TAfterWonLevel AfterWonLevel(int level, bool nextLevelExists) {
  if (!HasNextLevel(level) || !nextLevelExists) return TAfterWonLevel::kVenueMap;
  // Only odd levels lead to the upgrade choice: level 3 gives 3 % 2 == 1, the choice; level 4 goes
  // straight on.
  return level % 2 == 1 ? TAfterWonLevel::kUpgradeChoice : TAfterWonLevel::kNextLevel;
}

TAfterWonLevel AfterWonStoryLevel(int venue, int level) {
  // HasNextLevel is tested first, so no script is looked up past the venue's last level.
  return AfterWonLevel(level,
                       HasNextLevel(level) && FileExists(LevelScript(false, venue, level + 1)));
}

bool OpenNextStoryLevel(int venue, int level) {
  // Refused before OpenLevel, so no script number beyond the venue's levels is ever asked for.
  if (!HasNextLevel(level)) {
    DebugLog("OpenNextStoryLevel: level %d.%d was the venue's last; back to the venue map", venue,
             level);
    return false;
  }
  return OpenLevel(false, venue, level + 1);
}
