// The player's story record: best scores, expert marks, the furthest level and the total.
#include "game/level/StoryProgress.h"

#include "game/level/UpgradeRules.h"
#include "tvlib/core/TPrefs.h"

namespace {

struct TProgress {
  int map;
  int level;
};

TProgress ReadProgress(TPrefs& prefs, int player) {
  return TProgress{prefs.GetInt("lastMap", 1, player), prefs.GetInt("lastLevel", 1, player)};
}

bool IsBeyond(const TProgress& progress, int venue, int level) {
  return venue > progress.map || (venue == progress.map && level > progress.level);
}

}  // namespace

TString LevelScoreKey(int venue, int level) {
  return TString::Format("Score%d.%d", venue, level);
}

TString LevelExpertKey(int venue, int level) {
  return TString::Format("Expert%d.%d", venue, level);
}

bool SaveLevelScore(TPrefs& prefs, int player, int venue, int level, int score, int expertGoal) {
  const TString key = LevelScoreKey(venue, level);
  if (score > prefs.GetInt(key, 0, player)) prefs.SetInt(key, score, player, true);
  if (score < expertGoal) return false;
  prefs.SetInt(LevelExpertKey(venue, level), 1, player, true);
  return true;
}

int StoryTotalScore(TPrefs& prefs, int player, int venue, int level, bool includeCurrent) {
  const TProgress progress = ReadProgress(prefs, player);
  int total = 0;
  for (int v = 1; v <= progress.map; ++v) {
    const int last = v == progress.map ? progress.level : kLevelsPerVenue;
    for (int l = 1; l <= last; ++l) total += prefs.GetInt(LevelScoreKey(v, l), 0, player);
  }
  if (includeCurrent && IsBeyond(progress, venue, level))
    total += prefs.GetInt(LevelScoreKey(venue, level), 0, player);
  return total;
}

void SaveStoryProgress(TPrefs& prefs, int player, int venue, int level) {
  const TProgress progress = ReadProgress(prefs, player);
  if (IsBeyond(progress, venue, level) || (venue == progress.map && level == progress.level)) {
    prefs.SetInt("lastMap", venue, player, true);
    prefs.SetInt("lastLevel", level, player, true);
  }
  prefs.SetInt("currentMap", venue, player, true);
  prefs.SetInt("currentLevel", level, player, true);
}
