// The bot test's judge: an alarm that goes red when play changes, not by chance. The bot test
// plays seven held-out evenings a bot on each story reception; any change to play deals them
// anew, like a fresh set of seven. So the alarm bounds the quantiles that show a change (each
// bot's median, the average player's lower quartile, any other the alarm file names), and in
// each venue the careless player's fails and each bot's medians summed, each bound set from many
// fresh evenings where a set of seven crosses it by chance so rarely that the whole alarm holds in
// nearly every fresh set (tools/goals/alarm.py writes them to tests/data/level/bot_alarm.txt). An
// evening that does not end is a fault whatever the scores. Whether the goals suit the design is
// judged on long runs of fresh evenings outside the test command (tools/goals/goals.py curve). Kept
// free of the level so that its verdicts can be checked on made-up records.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/game/level/bot/BotRecord.h"

// The alarm's file, under the tests' data folder.
inline constexpr const char* kAlarmFile = "/level/bot_alarm.txt";

// Where one quantile of one bot's evenings on a reception keeps.
struct TQuantileBound {
  int venue = 0, level = 0;
  std::string bot;
  std::string quantile;  // "low", "median" or "high": the lower quartile, median, upper quartile
  std::optional<int> lowest, highest;
};
// A venue's count of receptions the careless player fails (`bot` empty), or the sum of a bot's
// medians over the venue's receptions: a change of play that moves every reception a little
// shows in the sum, where one reception's seven evenings cannot show it.
struct TVenueBound {
  int venue = 0;
  std::string bot;
  int lowest = 0, highest = 0;
};
struct TAlarm {
  std::vector<TQuantileBound> quantiles;
  std::vector<TVenueBound> venues;
};

// The alarm of the text (comments after '#'); false on a line that is not one of its bounds.
bool ReadAlarm(const std::string& text, TAlarm* alarm);
// The bots the alarm bounds on the reception.
std::vector<std::string> AlarmBots(const TAlarm& alarm, int venue, int level);
// What is wrong with the reception's evenings, one line a fault; empty when nothing is.
std::vector<std::string> JudgeReception(const TReceptionRecord& record, const TAlarm& alarm);
// What is wrong with the venue's receptions together (the careless player's fails, the sums
// of medians), one line a fault; empty when nothing is.
std::vector<std::string> JudgeVenue(int venue, const std::vector<TReceptionRecord>& receptions,
                                    const TAlarm& alarm);
