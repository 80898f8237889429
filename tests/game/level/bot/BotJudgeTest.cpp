// The bot test's alarm on made-up records: a reception whose quantiles keep to their bounds
// holds, each bound crossed is named, an evening that never ends is a fault however good the
// scores, and a reception or a bot the alarm bounds without evenings is one too; a venue's
// receptions are judged together; the alarm's file reads as written and a garbled line is
// refused; a record reads back as written.
#include "tests/game/level/bot/BotJudge.h"
#include "tests/game/level/bot/BotRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(BotJudge, QuantilesOfSevenEvenings) {
  const TScoreQuantiles q = QuantilesOf({700, 100, 400, 300, 600, 200, 500});
  EXPECT_EQ(q.low, 200);
  EXPECT_EQ(q.median, 400);
  EXPECT_EQ(q.high, 600);
  EXPECT_EQ(q.best, 700);
}

const char* const kAlarmText =
    "# a comment\n"
    "2.7 perfect median 4500 6000   # a bound and a comment\n"
    "2.7 average low 3000 -\n"
    "2.7 careless high - 3500\n"
    "\n"
    "venue 2 careless-fails 1 5\n"
    "venue 2 average median-sum 3000 5000\n";

// Reception 2.7 of seven evenings a bot, each bot's scores 100 apart around its median (its
// quartiles 200 below and above).
TReceptionRecord Reception27(int perfect = 5000, int average = 4000, int careless = 2000) {
  TReceptionRecord record{2, 7, 2950, 5250, {}};
  for (int k = -3; k <= 3; ++k) {
    record.evenings.push_back({"perfect", 100u + k, perfect + 100 * k, true});
    record.evenings.push_back({"average", 200u + k, average + 100 * k, true});
    record.evenings.push_back({"careless", 300u + k, careless + 100 * k, true});
  }
  return record;
}

TEST(BotJudge, TheAlarmNamesEachBoundCrossed) {
  TAlarm alarm;
  ASSERT_TRUE(ReadAlarm(kAlarmText, &alarm));
  TReceptionRecord unended = Reception27();
  unended.evenings[4].ended = false;
  TReceptionRecord noCareless = Reception27();
  std::erase_if(noCareless.evenings, [](const auto& e) { return e.bot == "careless"; });
  TReceptionRecord otherReception = Reception27();
  otherReception.level = 8;
  struct TCase {
    const char* name;
    TReceptionRecord record;
    std::vector<std::string> faults;
  };
  const TCase cases[] = {
      {"as measured", Reception27(), {}},
      {"the perfect bot much weaker",
       Reception27(4400),
       {"the perfect bot's median 4400 is below the alarm's 4500"}},
      {"the perfect bot much stronger",
       Reception27(6100),
       {"the perfect bot's median 6100 is above the alarm's 6000"}},
      {"the average bot's bad evenings worse",
       Reception27(5000, 3000),
       {"the average bot's low 2800 is below the alarm's 3000"}},
      {"the careless bot's good evenings better",
       Reception27(5000, 4000, 3500),
       {"the careless bot's high 3700 is above the alarm's 3500"}},
      {"an evening that never ends", unended, {"evenings that did not end: 1"}},
      {"no careless evenings", noCareless, {"no evenings of the careless bot"}},
      {"a reception the alarm bounds nothing of",
       otherReception,
       {"the alarm bounds nothing of this reception"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JudgeReception(c.record, alarm), c.faults);
  }
  EXPECT_EQ(AlarmBots(alarm, 2, 7), (std::vector<std::string>{"perfect", "average", "careless"}));
}

// The venue's receptions together: the careless bot's fails (below a pass goal of 2,950 here:
// a careless median of 3,000 passes) and the average bot's medians summed.
TEST(BotJudge, TheAlarmJudgesTheVenueTogether) {
  TAlarm alarm;
  ASSERT_TRUE(ReadAlarm(kAlarmText, &alarm));
  const auto venue = [](int carelessFails, int average) {
    std::vector<TReceptionRecord> receptions;
    for (int k = 0; k < 2; ++k)
      receptions.push_back(Reception27(5000, average, k < carelessFails ? 2000 : 3000));
    return receptions;
  };
  EXPECT_EQ(JudgeVenue(2, venue(1, 2000), alarm), std::vector<std::string>{});
  EXPECT_EQ(JudgeVenue(2, venue(0, 2000), alarm),
            std::vector<std::string>{"the careless bot failed 0, the alarm's 1 to 5"});
  EXPECT_EQ(
      JudgeVenue(2, venue(2, 2600), alarm),
      std::vector<std::string>{"the average bot's medians sum to 5200, the alarm's 3000 to 5000"});
  EXPECT_EQ(JudgeVenue(3, venue(1, 2000), alarm),
            std::vector<std::string>{"the alarm bounds nothing of venue 3"});
}

TEST(BotJudge, AGarbledAlarmIsRefused) {
  TAlarm alarm;
  ASSERT_TRUE(ReadAlarm(kAlarmText, &alarm));
  ASSERT_EQ(alarm.quantiles.size(), 3u);
  EXPECT_EQ(alarm.quantiles[0].lowest, 4500);
  EXPECT_EQ(alarm.quantiles[0].highest, 6000);
  EXPECT_EQ(alarm.quantiles[1].highest, std::nullopt);
  EXPECT_EQ(alarm.quantiles[2].lowest, std::nullopt);
  ASSERT_EQ(alarm.venues.size(), 2u);
  EXPECT_EQ(alarm.venues[0].highest, 5);
  EXPECT_EQ(alarm.venues[1].bot, "average");
  const char* const bad[] = {
      "2.7 perfect mean 4500 6000\n",     "2.7 perfect median 4500\n",
      "2.7 perfect median 45x0 6000\n",   "27 perfect median 4500 6000\n",
      "2.7 perfect median 4500 6000 1\n", "venue 2 careless 1 5\n",
      "venue 2 careless-fails 1\n",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(ReadAlarm(text, &alarm)) << text;
  }
}

// A reception's record reads back as written, and gives each bot's quantiles and the evenings
// that did not end; a cut or garbled record is refused.
TEST(BotJudge, ARecordReadsBackAsWritten) {
  TReceptionRecord record{2, 7, 2950, 5250, {}};
  for (int k = 0; k < 3; ++k) {
    record.evenings.push_back({"perfect", 500207u + k, 5000 + 100 * k, true});
    record.evenings.push_back({"average", 500207u + k, 4000 + 100 * k, true});
    record.evenings.push_back({"careless", 500207u + k, 2000 + 100 * k, k != 1});
    record.evenings.push_back({"relaxed8000", 500207u + k, 1000 + 100 * k, true});
  }
  const std::string text = WriteRecord(record);
  TReceptionRecord read;
  ASSERT_TRUE(ReadRecord(text.data(), text.size(), &read));
  EXPECT_EQ(WriteRecord(read), text);
  const TReceptionScores s = read.Scores();
  EXPECT_EQ(s.pass, 2950);
  EXPECT_EQ(s.expert, 5250);
  EXPECT_EQ(s.perfect.median, 5100);
  EXPECT_EQ(s.careless.best, 2200);
  EXPECT_EQ(s.unended, 1);
  EXPECT_TRUE(CarelessFails(s));
  EXPECT_EQ(read.ScoresOf("relaxed8000"), (std::vector<int>{1000, 1100, 1200}));
  EXPECT_EQ(read.Bots(),
            (std::vector<std::string>{"perfect", "average", "careless", "relaxed8000"}));
  const std::string bad[] = {text.substr(0, text.size() - 3), "reception 2 7\n",
                             "reception 2 7 2950 5250\nevening perfect x 5000 1\n"};
  for (const std::string& cut : bad) {
    EXPECT_FALSE(ReadRecord(cut.data(), cut.size(), &read)) << cut;
  }
}

}  // namespace
