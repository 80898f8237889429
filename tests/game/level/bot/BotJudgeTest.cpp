// The verdicts on a reception's goals, on made-up scores: a sound reception passes, and each
// way goals go wrong is named (goals halved make it trivial and let the careless bot reach
// expert; a reception nobody gets through, an expert goal out of reach, bots out of order).
#include "tests/game/level/bot/BotJudge.h"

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
  TReceptionScores inverted = sound;
  inverted.perfect = {2000, 2300, 3600, 4000};
  inverted.careless = {2400, 2900, 3000, 3100};
  const TCase cases[] = {
      {"sound", sound, {}},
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

}  // namespace
