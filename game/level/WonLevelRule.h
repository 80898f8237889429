// What follows a won story level, the one rule the level's continue button and the upgrade
// choice share:
//
// | level won                                   | next                                      |
// |---------------------------------------------|-------------------------------------------|
// | 10 (the venue's last), or no script after it | the venue map                             |
// | odd (1, 3, 5, 7, 9)                          | the upgrade choice, then the next level   |
// | even (2, 4, 6, 8)                            | the next level                            |
//
// The next level is "assets/scripts/game%d.%d.lua" of the same venue and the level after.
#pragma once

enum class TAfterWonLevel { kUpgradeChoice, kNextLevel, kVenueMap };

// The rule for a won level of a venue, given whether the next level's script exists.
TAfterWonLevel AfterWonLevel(int level, bool nextLevelExists);
// The rule for a won level of the venue, looking for the next level's script.
TAfterWonLevel AfterWonStoryLevel(int venue, int level);
// Opens the level after `level` of the venue; false (logged), leaving the screen below to
// show, after the venue's last level or when the script is missing or failed.
bool OpenNextStoryLevel(int venue, int level);
