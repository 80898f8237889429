// Fuzz target: bytes read as the preferences file (plain), then every level value in it read
// as the level reads it: each player's story record and total, the upgrade lists of the story
// venues and of the endless reception with the upgrades they give, and the planning record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "game/level/PlanningRecord.h"
#include "game/level/StoryProgress.h"
#include "game/level/UpgradeRules.h"
#include "tests/fuzz/FuzzLog.h"
#include "tests/support/TempDir.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/core/TSettings.h"

namespace {

// A user folder of the target's own, set up once and removed at the end.
std::string UserFolder() {
  static const TTempDir folder;
  static const bool mounted = [] {
    SetProgramFolder(folder.Path().c_str());
    SetDataFolders(folder.Path().c_str(), folder.Path().c_str());
    ClearFileIndex();
    MountFileSystem();
    return true;
  }();
  (void)mounted;
  return folder.Path().string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetFuzzLog("prefs_level_values");
  std::ofstream(UserFolder() + "/prefs.dat", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  TSettings settings;
  settings.SetSetting("installkey", "fuzz");
  TPrefs prefs(settings, false);
  const int players = prefs.GetUserCount();
  for (int player = 0; player < players && player < 4; ++player) {
    for (int venue = 1; venue <= 6; ++venue) {
      StoryTotalScore(prefs, player, venue, 1 + venue % kLevelsPerVenue, venue % 2 == 0);
      const TUpgradeSlots slots = LoadUpgradeSlots(prefs, StoryUpgradeKey(venue), player);
      OwnedUpgrades(slots, kUpgradeSlots);
      for (int level = 0; level <= kLevelsPerVenue + 1; ++level) {
        StoryUpgradesToApply(slots, level);
        LevelUpgrades(slots, false, level, 0);
      }
    }
    const TUpgradeSlots endless = LoadUpgradeSlots(prefs, kArcadeUpgradeKey, player);
    for (int taken = -1; taken <= kUpgradeSlots + 1; ++taken)
      LevelUpgrades(endless, true, 1, taken);
  }
  TPlanningRecord record;
  LoadPlanningRecord(prefs, &record);
  if (CountCorrectPicks(record) > kPlanningRows) std::abort();
  return 0;
}
