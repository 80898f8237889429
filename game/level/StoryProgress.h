// The player's story record in the preferences store, as the end of a level writes it and
// the screens read it (all per-player integers, saved at once):
//   "Score%d.%d" (venue, level)   the level's best score, written only when beaten
//   "Expert%d.%d" (venue, level)  1 once the level's expert goal was reached
//   "lastMap", "lastLevel"        the furthest level won (default 1, 1); never moves back
//   "currentMap", "currentLevel"  the level won last
//   "totalScore"                  the story's total: the best scores up to the furthest level
// Pure rules over the store; a venue has ten levels.
#pragma once

#include "tvlib/core/TString.h"

class TPrefs;

TString LevelScoreKey(int venue, int level);
TString LevelExpertKey(int venue, int level);

// Stores the score as the level's best when it beats the stored one, and the expert mark when
// the score reaches the expert goal; true when the mark was stored. One save.
bool SaveLevelScore(TPrefs& prefs, int player, int venue, int level, int score, int expertGoal);
// The best scores of every level up to the furthest won; with `includeCurrent`, also the
// level's own best when it lies beyond the furthest.
int StoryTotalScore(TPrefs& prefs, int player, int venue, int level, bool includeCurrent);
// The level becomes the current one, and the furthest when it is not behind it. One save.
void SaveStoryProgress(TPrefs& prefs, int player, int venue, int level);
// The record of a won level in one save, so that the file and its last good copy hold the
// level whole: the best score and expert mark (SaveLevelScore), then the story's total with
// that level ("totalScore"), then the progress (SaveStoryProgress). Answers the total.
int SaveWonLevel(TPrefs& prefs, int player, int venue, int level, int score, int expertGoal);
