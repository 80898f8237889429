// The player's story record: best scores, expert marks, the furthest level and the total.
#include "game/level/StoryProgress.h"

#include <algorithm>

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
  const bool expert = score >= expertGoal;
  // One save, and the best score read inside the change: another copy may have saved a
  // better one.
  prefs.Change(
      [player, venue, level, score, expert](TPrefs& p) {
        const TString key = LevelScoreKey(venue, level);
        if (score > p.GetInt(key, 0, player)) p.SetInt(key, score, player, false);
        if (expert) p.SetInt(LevelExpertKey(venue, level), 1, player, false);
      },
      true);
  return expert;
}

int StoryTotalScore(TPrefs& prefs, int player, int venue, int level, bool includeCurrent) {
  const TProgress progress = ReadProgress(prefs, player);
  int total = 0;
  // A stored record beyond the story (a damaged or edited file) counts the whole story, not
  // billions of levels that do not exist.
  const int lastVenue = std::min(progress.map, kStoryVenues);
  for (int v = 1; v <= lastVenue; ++v) {
    const int last =
        v == progress.map ? std::min(progress.level, kLevelsPerVenue) : kLevelsPerVenue;
    for (int l = 1; l <= last; ++l) total += prefs.GetInt(LevelScoreKey(v, l), 0, player);
  }
  if (includeCurrent && IsBeyond(progress, venue, level))
    total += prefs.GetInt(LevelScoreKey(venue, level), 0, player);
  return total;
}

void SaveStoryProgress(TPrefs& prefs, int player, int venue, int level) {
  // The four values in one save: a record written in part could open a venue never played.
  // The furthest level is read inside the change, so it never moves back.
  prefs.Change(
      [player, venue, level](TPrefs& p) {
        const TProgress progress = ReadProgress(p, player);
        if (IsBeyond(progress, venue, level) ||
            (venue == progress.map && level == progress.level)) {
          p.SetInt("lastMap", venue, player, false);
          p.SetInt("lastLevel", level, player, false);
        }
        p.SetInt("currentMap", venue, player, false);
        p.SetInt("currentLevel", level, player, false);
      },
      true);
}
