// The story receptions' goals, judged on the bots' play (BotJudge.h), one test a reception:
// the perfect, average and careless bots each play seven held-out evenings (seeds the goals
// were not set from, BotEvenings.h) to their ends, the reception's table of quantiles is
// printed beside its goals, and the reception's record (BotRecord.h) is written to the
// results folder. Each venue's check then reads its ten records and counts the receptions the
// careless bot fails against the venue's plan. The optimised build alone registers them
// (tests/game/level/CMakeLists.txt), each venue's check after its receptions, so that the
// receptions share the cores to the end.
//   TV_BOT_SEEDS=<base>     plays the evenings of the set at that base instead of the held-out
//                           ones (fresh evenings, judged the same way; the tuning pool's base
//                           is 1000000)
//   TV_BOT_EVENINGS=<n>     plays n evenings a bot instead of seven
//   TV_BOT_RESULTS=<folder> writes and reads the records there instead of bot-results in the
//                           build's folder of these tests
// tools/goals/goals.py measures and resamples the evenings through these switches.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/shell/LevelLaunch.h"
#include "tests/game/level/bot/BotEvenings.h"
#include "tests/game/level/bot/BotJudge.h"
#include "tests/game/level/bot/BotLevelFixture.h"
#include "tests/game/level/bot/BotRecord.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kJudgedEvenings = 7;

std::string ResultsFolder() {
  const char* folder = std::getenv("TV_BOT_RESULTS");
  return folder ? folder : TV_BOT_RESULTS_DIR;
}
std::string RecordPath(int venue, int level) {
  return ResultsFolder() + "/story" + std::to_string(venue) + "_" + std::to_string(level) + ".txt";
}

struct TStoryReception {
  int venue, level;
};

class StoryReceptionTest : public BotLevelTest,
                           public ::testing::WithParamInterface<TStoryReception> {
 protected:
  void SetUp() override {
    BotLevelTest::SetUp();
    Mute();
  }
};

TEST_P(StoryReceptionTest, HoldsItsGoals) {
  const auto [venue, level] = GetParam();
  const char* seeds = std::getenv("TV_BOT_SEEDS");
  const char* count = std::getenv("TV_BOT_EVENINGS");
  const int evenings = count ? std::atoi(count) : kJudgedEvenings;
  const std::string script = LevelScript(false, venue, level).c_str();
  std::filesystem::create_directories(ResultsFolder());
  std::filesystem::remove(RecordPath(venue, level));

  TReceptionRecord record{venue, level, 0, 0, {}};
  std::tie(record.pass, record.expert) = Goals(script);
  ASSERT_GT(record.pass, 0) << script;
  for (const TBotSkill& skill : {PerfectBot(), AverageBot(), CarelessBot()}) {
    for (int k = 0; k < evenings; ++k) {
      const uint32_t seed =
          seeds ? EveningSeed(static_cast<uint32_t>(std::atol(seeds)), venue, level, k)
                : HeldOutSeed(venue, level, k);
      const TBotEvening evening = PlayToTheEnd(script, skill, seed);
      record.evenings.push_back({skill.name, seed, evening.score, evening.ended});
    }
  }
  WriteWholeFile(RecordPath(venue, level), WriteRecord(record));

  const TReceptionScores s = record.Scores();
  std::printf("%s evenings: level  pass expert | perfect average careless (low/median/high)\n",
              seeds ? (std::string("base ") + seeds).c_str() : "held-out");
  std::printf("%d.%-3d %5d %6d | %5d/%5d/%5d %5d/%5d/%5d %5d/%5d/%5d max %d\n", venue, level,
              s.pass, s.expert, s.perfect.low, s.perfect.median, s.perfect.high, s.average.low,
              s.average.median, s.average.high, s.careless.low, s.careless.median, s.careless.high,
              s.careless.best);
  const std::vector<std::string> faults = JudgeReception(s);
  for (const std::string& fault : faults) std::printf("  fault: %s\n", fault.c_str());
  EXPECT_TRUE(faults.empty()) << venue << "." << level << " does not hold its goals";
}

// The careless bot fails the venue's planned number of receptions (its median below the pass
// goal), read from the records its ten receptions wrote.
class VenueCarelessShare : public ::testing::TestWithParam<int> {};

TEST_P(VenueCarelessShare, HoldsThePlan) {
  const int venue = GetParam();
  int fails = 0;
  for (int level = 1; level <= 10; ++level) {
    const std::string path = RecordPath(venue, level);
    const std::string text = ReadWholeFile(path);
    TReceptionRecord record;
    ASSERT_TRUE(ReadRecord(text.data(), text.size(), &record) && record.venue == venue &&
                record.level == level)
        << "no record of " << venue << "." << level << " in " << path
        << ": its reception's test runs first";
    fails += CarelessFails(record.Scores()) ? 1 : 0;
  }
  const TCarelessPlan plan = kCarelessFails[venue - 1];
  std::printf("venue %d: the careless bot failed %d of 10 (planned %d to %d)\n", venue, fails,
              plan.fewest, plan.most);
  EXPECT_GE(fails, plan.fewest) << "the venue is too easy for a careless player";
  EXPECT_LE(fails, plan.most) << "the venue is too hard for a careless player";
}

std::vector<TStoryReception> StoryReceptions() {
  std::vector<TStoryReception> all;
  for (int venue = 1; venue <= 5; ++venue) {
    for (int level = 1; level <= 10; ++level) all.push_back({venue, level});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Receptions, StoryReceptionTest, ::testing::ValuesIn(StoryReceptions()),
                         [](const ::testing::TestParamInfo<TStoryReception>& info) {
                           return "story" + std::to_string(info.param.venue) + "_" +
                                  std::to_string(info.param.level);
                         });
INSTANTIATE_TEST_SUITE_P(Venues, VenueCarelessShare, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "venue" + std::to_string(info.param);
                         });

}  // namespace
