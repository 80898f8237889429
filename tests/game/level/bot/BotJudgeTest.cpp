// The verdicts on a reception's goals, on made-up scores: a sound reception passes, a careless
// player's one lucky evening at the expert goal does not fail it, and each way goals go wrong
// is named (goals halved make it trivial and let the careless bot reach expert; a reception
// nobody gets through, an expert goal out of reach, bots out of order, an evening that never
// ends however good the scores).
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

TEST(BotJudge, NamesEachFault) {
  const TReceptionScores sound{
      2000, 3500, {3600, 4000, 4300, 4500}, {2200, 2600, 2900, 3000}, {1200, 1500, 1800, 2100}};
  struct TCase {
    const char* name;
    TReceptionScores scores;
    std::vector<std::string> starts;  // how the expected faults begin
  };
  TReceptionScores halved = sound;
  halved.pass /= 2;
  halved.expert /= 2;
  TReceptionScores impossible = sound;
  impossible.average = {300, 500, 700, 900};
  impossible.careless = {100, 200, 300, 400};
  impossible.perfect = {600, 800, 900, 1000};
  TReceptionScores outOfReach = sound;
  outOfReach.expert = 5000;
  TReceptionScores lucky = sound;
  lucky.careless.best = sound.expert + 100;
  TReceptionScores unended = sound;
  unended.unended = 1;
  TReceptionScores inverted = sound;
  inverted.perfect = {2000, 2300, 3600, 4000};
  inverted.careless = {2400, 2900, 3000, 3100};
  const TCase cases[] = {
      {"sound", sound, {}},
      {"one lucky careless evening", lucky, {}},
      {"an evening that never ends", unended, {"evenings that did not end"}},
      {"goals halved", halved, {"trivial", "the careless bot reaches"}},
      {"impossible", impossible, {"too hard", "the expert goal is out of reach"}},
      {"expert out of reach", outOfReach, {"the expert goal is out of reach"}},
      {"bots out of order",
       inverted,
       {"the perfect bot's median", "the average bot's median is below"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> faults = JudgeReception(c.scores);
    ASSERT_EQ(faults.size(), c.starts.size());
    for (size_t i = 0; i < faults.size(); ++i)
      EXPECT_EQ(faults[i].rfind(c.starts[i], 0), 0u) << faults[i];
  }
  EXPECT_TRUE(CarelessFails(sound));
  EXPECT_FALSE(CarelessFails(halved));
}

// A reception's record reads back as written, and gives the judge each bot's quantiles and the
// evenings that did not end; a cut or garbled record is refused.
TEST(BotJudge, ARecordReadsBackAsWritten) {
  TReceptionRecord record{2, 7, 2950, 5250, {}};
  for (int k = 0; k < 3; ++k) {
    record.evenings.push_back({"perfect", 500207u + k, 5000 + 100 * k, true});
    record.evenings.push_back({"average", 500207u + k, 4000 + 100 * k, true});
    record.evenings.push_back({"careless", 500207u + k, 2000 + 100 * k, k != 1});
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
  const std::string bad[] = {text.substr(0, text.size() - 3), "reception 2 7\n",
                             "reception 2 7 2950 5250\nevening perfect x 5000 1\n"};
  for (const std::string& cut : bad) {
    EXPECT_FALSE(ReadRecord(cut.data(), cut.size(), &read)) << cut;
  }
}

}  // namespace
