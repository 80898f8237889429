// The evenings the level bots play, each named by its seed (the seed draws the bot's choices
// and the reception's own chances, so one seed is one evening). The sets lie far apart, so
// that no evening judges goals it helped to set:
//   the tuning pool the goals are set from      base 1,000,000, 21 evenings a level and bot
//   the held-out evenings the bot test judges   500,000 + k x 7,919, 7 evenings
//   fresh sets to check the goals on            any other base, e.g. 3,000,000, 7,000,000,
//                                               11,000,000 (TV_BOT_SEEDS of the bot test)
//   the reception soak's                        base 20,000,000, 34 evenings and more
// The bases below 1,000,000 apart leave room for 1,000 evenings a set.
#pragma once

#include <cstdint>

inline constexpr uint32_t kTuningBase = 1000000;
inline constexpr uint32_t kSoakBase = 20000000;

// The k-th evening of the set at `base` on a venue's level (level 0: its endless reception).
constexpr uint32_t EveningSeed(uint32_t base, int venue, int level, int k) {
  return base + static_cast<uint32_t>(k * 1000 + venue * 100 + level);
}

// The k-th held-out evening of a venue's level.
constexpr uint32_t HeldOutSeed(int venue, int level, int k) {
  return static_cast<uint32_t>(500000 + k * 7919 + venue * 100 + level);
}
