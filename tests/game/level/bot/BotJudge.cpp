// The bot test's alarm, read and judged (BotJudge.h).
#include "tests/game/level/bot/BotJudge.h"

#include <sstream>

namespace {

// A bound's word: a number, or "-" for none.
bool ReadBound(std::istream& in, std::optional<int>* bound) {
  // A missing word fails the line. "-" clears the bound, so that side of the quantile is never
  // checked.
  std::string word;
  if (!(in >> word)) return false;
  if (word == "-") {
    bound->reset();
    return true;
  }
  // std::stoi throws when no digits lead the word or the number overflows an int. `used` counts
  // the characters it took, so "45x0" reads 45 and is still refused.
  size_t used = 0;
  try {
    *bound = std::stoi(word, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == word.size();
}

// Unknown names give nullopt. ReadAlarm calls this on empty quantiles only to check the name.
std::optional<int> QuantileNamed(const TScoreQuantiles& q, const std::string& name) {
  if (name == "low") return q.low;
  if (name == "median") return q.median;
  if (name == "high") return q.high;
  return std::nullopt;
}

}  // namespace

bool ReadAlarm(const std::string& text, TAlarm* alarm) {
  *alarm = {};
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Cuts the comment before splitting into words, so blank and comment-only lines are skipped
    // below.
    line = line.substr(0, line.find('#'));
    std::istringstream in(line);
    std::string first, extra;
    if (!(in >> first)) continue;
    // Two forms: "venue N careless-fails LO HI", which leaves `bot` empty, or "venue N BOT
    // median-sum LO HI".
    if (first == "venue") {
      TVenueBound venue;
      std::string what;
      if (!(in >> venue.venue >> what)) return false;
      if (what != "careless-fails") {
        venue.bot = what;
        if (!(in >> what) || what != "median-sum") return false;
      }
      if (!(in >> venue.lowest >> venue.highest)) return false;
      alarm->venues.push_back(venue);
    } else {
      TQuantileBound bound;
      char dot = 0;
      std::istringstream reception(first);
      // The first word must be exactly venue, '.', level. "27" fails at the dot, and the eof check
      // refuses "2.7x".
      if (!(reception >> bound.venue >> dot >> bound.level) || dot != '.' || !reception.eof() ||
          !(in >> bound.bot >> bound.quantile) ||
          !QuantileNamed(TScoreQuantiles{}, bound.quantile) || !ReadBound(in, &bound.lowest) ||
          !ReadBound(in, &bound.highest))
        return false;
      alarm->quantiles.push_back(bound);
    }
    // Any leftover word refuses the line, e.g. "2.7 perfect median 4500 6000 1".
    if (in >> extra) return false;
  }
  return true;
}

// Bots come out in their first-seen order without repeats. For the test alarm, 2.7 gives perfect,
// average, careless.
std::vector<std::string> AlarmBots(const TAlarm& alarm, int venue, int level) {
  std::vector<std::string> bots;
  for (const TQuantileBound& bound : alarm.quantiles) {
    if (bound.venue != venue || bound.level != level) continue;
    bool known = false;
    for (const std::string& bot : bots) known = known || bot == bound.bot;
    if (!known) bots.push_back(bound.bot);
  }
  return bots;
}

std::vector<std::string> JudgeReception(const TReceptionRecord& record, const TAlarm& alarm) {
  std::vector<std::string> faults;
  const TReceptionScores s = record.Scores();
  // Never hidden by a quantile, whatever the scores of the others.
  if (s.unended > 0) faults.push_back("evenings that did not end: " + std::to_string(s.unended));
  bool bounded = false;
  for (const TQuantileBound& bound : alarm.quantiles) {
    if (bound.venue != record.venue || bound.level != record.level) continue;
    bounded = true;
    const std::vector<int> scores = record.ScoresOf(bound.bot);
    if (scores.empty()) {
      faults.push_back("no evenings of the " + bound.bot + " bot");
      continue;
    }
    // Dereferenced without a check, since ReadAlarm refuses any other quantile name.
    const int value = *QuantileNamed(QuantilesOf(scores), bound.quantile);
    const std::string what =
        "the " + bound.bot + " bot's " + bound.quantile + " " + std::to_string(value) + " is ";
    // Each side is checked on its own, and an absent bound never faults. A value equal to its
    // bound holds.
    if (bound.lowest && value < *bound.lowest)
      faults.push_back(what + "below the alarm's " + std::to_string(*bound.lowest));
    if (bound.highest && value > *bound.highest)
      faults.push_back(what + "above the alarm's " + std::to_string(*bound.highest));
  }
  // A reception the alarm file leaves out is reported rather than passing silently.
  if (!bounded) faults.push_back("the alarm bounds nothing of this reception");
  return faults;
}

std::vector<std::string> JudgeVenue(int venue, const std::vector<TReceptionRecord>& receptions,
                                    const TAlarm& alarm) {
  std::vector<std::string> faults;
  bool bounded = false;
  for (const TVenueBound& bound : alarm.venues) {
    if (bound.venue != venue) continue;
    bounded = true;
    int value = 0;
    for (const TReceptionRecord& reception : receptions) {
      // An empty bot counts the receptions the careless player fails. Otherwise the bot's medians
      // are summed, e.g. 2600 + 2600 = 5200.
      if (bound.bot.empty()) {
        value += CarelessFails(reception.Scores()) ? 1 : 0;
      } else {
        value += QuantilesOf(reception.ScoresOf(bound.bot)).median;
      }
    }
    // Both ends are inclusive. The 5200 above crosses 3000 to 5000, and 0 fails crosses 1 to 5.
    if (value >= bound.lowest && value <= bound.highest) continue;
    const std::string what =
        bound.bot.empty() ? "the careless bot failed " + std::to_string(value)
                          : "the " + bound.bot + " bot's medians sum to " + std::to_string(value);
    faults.push_back(what + ", the alarm's " + std::to_string(bound.lowest) + " to " +
                     std::to_string(bound.highest));
  }
  // As for receptions, a venue the alarm never names is itself a fault.
  if (!bounded) faults.push_back("the alarm bounds nothing of venue " + std::to_string(venue));
  return faults;
}
