// The player's story record: best scores, expert marks, the furthest level and the total.
#include "game/level/StoryProgress.h"

#include <algorithm>
#include <memory>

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

// The parts of a record, each made inside a change, where the values read are those of the
// file as the save finds it: another copy may have saved a better score or a further level.
namespace {

void PutLevelScore(TPrefs& prefs, int player, int venue, int level, int score, bool expert) {
  const TString key = LevelScoreKey(venue, level);
  if (score > prefs.GetInt(key, 0, player)) prefs.SetInt(key, score, player, false);
  if (expert) prefs.SetInt(LevelExpertKey(venue, level), 1, player, false);
}

void PutStoryProgress(TPrefs& prefs, int player, int venue, int level) {
  const TProgress progress = ReadProgress(prefs, player);
  if (IsBeyond(progress, venue, level) || (venue == progress.map && level == progress.level)) {
    prefs.SetInt("lastMap", venue, player, false);
    prefs.SetInt("lastLevel", level, player, false);
  }
  prefs.SetInt("currentMap", venue, player, false);
  prefs.SetInt("currentLevel", level, player, false);
}

}  // namespace

bool SaveLevelScore(TPrefs& prefs, int player, int venue, int level, int score, int expertGoal) {
  const bool expert = score >= expertGoal;
  prefs.ChangePlayer(
      player,
      [venue, level, score, expert](TPrefs& p, int slot) {
        PutLevelScore(p, slot, venue, level, score, expert);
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
  prefs.ChangePlayer(
      player, [venue, level](TPrefs& p, int slot) { PutStoryProgress(p, slot, venue, level); },
      true);
}

int SaveWonLevel(TPrefs& prefs, int player, int venue, int level, int score, int expertGoal) {
  const bool expert = score >= expertGoal;
  // The total of the change's last run: on the file the save wrote, with what other copies
  // saved.
  auto total = std::make_shared<int>(0);
  prefs.ChangePlayer(
      player,
      [venue, level, score, expert, total](TPrefs& p, int slot) {
        PutLevelScore(p, slot, venue, level, score, expert);
        *total = StoryTotalScore(p, slot, venue, level, true);
        p.SetInt("totalScore", *total, slot, false);
        PutStoryProgress(p, slot, venue, level);
      },
      true);
  return *total;
}
