// The bots play every story reception of a venue headless, through the mouse: the average bot
// passes each one, the careless bot fails some of the demanding venues, the perfect bot reaches
// the expert goal. Each venue prints its table of scores beside the pass and expert goals.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/room/TScoreTable.h"
#include "tests/game/level/bot/BotLevelFixture.h"

namespace {

// A reception lasts well below this much play; past it the run counts as lost.
constexpr int kMaxPlayMs = 15 * 60 * 1000;

struct TBotRun {
  int score = 0;
  bool won = false;
  bool expert = false;
};

class LevelBotTest : public BotLevelTest, public ::testing::WithParamInterface<int> {
 protected:
  TBotRun Run(const std::string& script, const TBotSkill& skill, uint32_t seed) {
    TGameLevel* level = StartServing(script, skill);
    EXPECT_NE(level, nullptr) << script;
    if (!level) return {};
    TLevelBot bot = Bot(*level, skill, seed);
    Play(*level, bot, skill, kMaxPlayMs);
    const TBotRun run{level->GetHeadTable()->GetCoupleScore(),
                      level->GetState() == TGameLevel::kWon, level->IsExpertGoalReached()};
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
    return run;
  }
};

// Not yet in the suite's run until the table below is measured whole and the goals set from it:
// run it with --gtest_also_run_disabled_tests.
TEST_P(LevelBotTest, DISABLED_EveryStoryReceptionOfTheVenue) {
  const int venue = GetParam();
  const std::vector<TBotSkill> skills = {PerfectBot(), AverageBot(), CarelessBot()};
  int carelessLost = 0;
  std::printf("level  pass expert | perfect average careless\n");
  for (int number = 1; number <= 10; ++number) {
    SCOPED_TRACE(number);
    const std::string script = StoryLevelScript(venue, number).c_str();
    std::vector<TBotRun> runs;
    int pass = 0, expert = 0;
    for (const TBotSkill& skill : skills) {
      runs.push_back(Run(script, skill, static_cast<uint32_t>(venue * 100 + number)));
    }
    {
      TGameLevel* level = StartLevel(script);
      ASSERT_NE(level, nullptr);
      RunTicks(TGameLevel::kLastLoadStep + 1);
      pass = level->GetSettings().passScore;
      expert = level->GetSettings().highScore;
      while (Manager().GetTopModal()) Manager().PopModal();
    }
    std::printf("%d.%-3d %5d %6d | %7d%s %7d%s %8d%s\n", venue, number, pass, expert, runs[0].score,
                runs[0].expert ? "*" : " ", runs[1].score, runs[1].won ? "+" : " ", runs[2].score,
                runs[2].won ? "+" : " ");
    EXPECT_TRUE(runs[0].expert) << "perfect bot below the expert goal";
    EXPECT_TRUE(runs[1].won) << "average bot failed";
    carelessLost += runs[2].won ? 0 : 1;
  }
  std::printf("(* expert goal reached, + passed)\n");
  if (venue >= 4) {
    EXPECT_GT(carelessLost, 0) << "the careless bot passes every level";
  }
}

INSTANTIATE_TEST_SUITE_P(Venues, LevelBotTest, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "venue" + std::to_string(info.param);
                         });

// The endless receptions wait for the endless guest generator to reach this branch.

}  // namespace
