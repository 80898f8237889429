// A story reception's record in the bot test: its goals and every bot's evening on it (seed,
// score, whether it ended). Each reception's test writes its record beside its output, one
// line an evening, so that its venue's check (the careless player's share) and
// tools/goals/goals.py read the evenings without playing them again:
//   reception <venue> <level> <pass> <expert>
//   evening <bot> <seed> <score> <1 when it ended, else 0>
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/level/bot/BotJudge.h"

struct TBotEveningScore {
  std::string bot;  // "perfect", "average" or "careless"
  uint32_t seed = 0;
  int score = 0;
  bool ended = false;
};

struct TReceptionRecord {
  int venue = 0, level = 0, pass = 0, expert = 0;
  std::vector<TBotEveningScore> evenings;

  // The goals and each bot's quantiles, the evenings that did not end counted.
  TReceptionScores Scores() const;
};

std::string WriteRecord(const TReceptionRecord& record);
// False, with `record` unusable, on text that is not a whole record.
bool ReadRecord(const char* text, size_t length, TReceptionRecord* record);
