// A reception's record in the bot test, written and read (BotRecord.h).
#include "tests/game/level/bot/BotRecord.h"

#include <sstream>

TReceptionScores TReceptionRecord::Scores() const {
  TReceptionScores s;
  s.pass = pass;
  s.expert = expert;
  std::vector<int> perfect, average, careless;
  for (const TBotEveningScore& evening : evenings) {
    if (evening.bot == "perfect") perfect.push_back(evening.score);
    if (evening.bot == "average") average.push_back(evening.score);
    if (evening.bot == "careless") careless.push_back(evening.score);
    s.unended += evening.ended ? 0 : 1;
  }
  s.perfect = QuantilesOf(perfect);
  s.average = QuantilesOf(average);
  s.careless = QuantilesOf(careless);
  return s;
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
  if (!(in >> word) || word != "reception" ||
      !(in >> record->venue >> record->level >> record->pass >> record->expert))
    return false;
  while (in >> word) {
    TBotEveningScore e;
    int ended = 0;
    if (word != "evening" || !(in >> e.bot >> e.seed >> e.score >> ended)) return false;
    e.ended = ended != 0;
    record->evenings.push_back(e);
  }
  return true;
}
