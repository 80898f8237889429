// A reception's record in the bot test, written and read (BotRecord.h).
#include "tests/game/level/bot/BotRecord.h"

#include <algorithm>
#include <sstream>

// Takes the scores by value so that it can sort its own copy. Each quantile is read at a sorted
// index, with no interpolation.
TScoreQuantiles QuantilesOf(std::vector<int> scores) {
  // With no scores, every quantile is 0, so CarelessFails then compares 0 with the pass goal.
  if (scores.empty()) return {};
  std::sort(scores.begin(), scores.end());
  const size_t n = scores.size();
  // With n = 5 sorted scores, the indices are 1, 2, 15/4 = 3 and 4. With n = 1, all four are index
  // 0.
  return {scores[(n - 1) / 4], scores[(n - 1) / 2], scores[(3 * (n - 1) + 3) / 4], scores[n - 1]};
}

TReceptionScores TReceptionRecord::Scores() const {
  TReceptionScores s;
  s.pass = pass;
  s.expert = expert;
  // Counts the unended evenings of every bot in the record, not only the three judged ones.
  for (const TBotEveningScore& evening : evenings) s.unended += evening.ended ? 0 : 1;
  s.perfect = QuantilesOf(ScoresOf("perfect"));
  s.average = QuantilesOf(ScoresOf("average"));
  s.careless = QuantilesOf(ScoresOf("careless"));
  return s;
}

std::vector<int> TReceptionRecord::ScoresOf(const std::string& bot) const {
  std::vector<int> scores;
  for (const TBotEveningScore& evening : evenings)
    if (evening.bot == bot) scores.push_back(evening.score);
  return scores;
}

std::vector<std::string> TReceptionRecord::Bots() const {
  std::vector<std::string> bots;
  for (const TBotEveningScore& evening : evenings) {
    // Adds a name only on its first evening, so the order is the order of first appearance.
    if (std::find(bots.begin(), bots.end(), evening.bot) == bots.end()) bots.push_back(evening.bot);
  }
  return bots;
}

std::string WriteRecord(const TReceptionRecord& record) {
  std::ostringstream out;
  out << "reception " << record.venue << ' ' << record.level << ' ' << record.pass << ' '
      << record.expert << '\n';
  for (const TBotEveningScore& e : record.evenings)
    out << "evening " << e.bot << ' ' << e.seed << ' ' << e.score << ' ' << (e.ended ? 1 : 0)
        << '\n';
  return out.str();
}

bool ReadRecord(const char* text, size_t length, TReceptionRecord* record) {
  std::istringstream in(std::string(text, length));
  std::string word;
  *record = {};
  // The record was reset first, so a failure leaves it partly filled.
  if (!(in >> word) || word != "reception" ||
      !(in >> record->venue >> record->level >> record->pass >> record->expert))
    return false;
  // A record with no evening lines is still accepted.
  while (in >> word) {
    TBotEveningScore e;
    int ended = 0;
    // A single truncated or unknown line rejects the whole text.
    if (word != "evening" || !(in >> e.bot >> e.seed >> e.score >> ended)) return false;
    e.ended = ended != 0;
    record->evenings.push_back(e);
  }
  return true;
}
