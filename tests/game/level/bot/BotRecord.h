// A story reception's record in the bot test: its goals and every bot's evening on it (seed,
// score, whether it ended). Each reception's test writes its record beside its output, one
// line an evening, so that its venue's check (the careless player's fails), bot_draws and
// tools/goals/goals.py read the evenings without playing them again:
//   reception <venue> <level> <pass> <expert>
//   evening <bot> <seed> <score> <1 when it ended, else 0>
// (the bot by its name: "perfect", "average", "careless", or another the goal tool asks for).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One bot's scores on one reception, read as quantiles.
struct TScoreQuantiles {
  int low = 0, median = 0, high = 0, best = 0;  // lower quartile, median, upper quartile, max
};
TScoreQuantiles QuantilesOf(std::vector<int> scores);

// A reception's goals and the judged bots' quantiles.
struct TReceptionScores {
  int pass = 0, expert = 0;
  TScoreQuantiles perfect, average, careless;
  int unended = 0;  // evenings that neither were won nor lost within the time, of any bot
};

struct TBotEveningScore {
  std::string bot;
  uint32_t seed = 0;
  int score = 0;
  bool ended = false;
};

struct TReceptionRecord {
  int venue = 0, level = 0, pass = 0, expert = 0;
  std::vector<TBotEveningScore> evenings;

  // The goals and each judged bot's quantiles, the evenings that did not end counted.
  TReceptionScores Scores() const;
  // The bot's scores, evening by evening.
  std::vector<int> ScoresOf(const std::string& bot) const;
  // The bots that played, in the order of their first evenings.
  std::vector<std::string> Bots() const;
};

// Whether the careless bot failed the reception (its median below the pass goal).
inline bool CarelessFails(const TReceptionScores& s) {
  return s.careless.median < s.pass;
}

std::string WriteRecord(const TReceptionRecord& record);
// False, with `record` unusable, on text that is not a whole record.
bool ReadRecord(const char* text, size_t length, TReceptionRecord* record);
