// The bots play the receptions headless, through the mouse: in the story the average bot
// passes each one and the perfect bot reaches the expert goal; in the endless reception the
// average bot reaches the first goal and the reception grows harder. A run is chaotic (any
// change to the game moves one seed's score by a third), so each bot plays each level with
// three seeds and is judged by its median score. Each venue prints its table of medians beside
// the pass and expert goals; the goals are set from it (the scripts' README says how).
//
// The optimised build (TV_BOT_FULL_TABLE) plays and judges every level of a venue. The other
// builds play one level of each venue once with the average bot, to the reception's end: they
// look for faults in long play and leave the judging of scores to the optimised build, so that
// their suites stay short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/room/TScoreTable.h"
#include "tests/game/level/bot/BotLevelFixture.h"

namespace {

// A reception lasts well below this much play; past it the run counts as lost.
constexpr int kMaxPlayMs = 15 * 60 * 1000;
// The level the other builds play in each venue.
constexpr int kSampleLevel = 5;
// Runs of each bot on each level; the median of their scores is judged.
constexpr int kSeeds = 3;

struct TBotRun {
  int score = 0;
  bool ended = false;  // won or lost within the time
};

class LevelBotTest : public BotLevelTest, public ::testing::WithParamInterface<int> {
 protected:
  // Plays the reception to its end (or to `done`, when given) and answers the bot's score.
  TBotRun Run(const std::string& script, const TBotSkill& skill, uint32_t seed,
              const std::function<bool(TGameLevel&)>& done = nullptr) {
    // The seed draws the reception's own chances too: each run is another evening.
    platform->SetSetting(TGameLevel::kSeedSetting, std::to_string(seed).c_str());
    TGameLevel* level = StartServing(script, skill);
    EXPECT_NE(level, nullptr) << script;
    if (!level) return {};
    TLevelBot bot = Bot(*level, skill, seed);
    Play(*level, bot, skill, kMaxPlayMs, done);
    const int state = level->GetState();
    const TBotRun run{level->GetHeadTable()->GetCoupleScore(),
                      state == TGameLevel::kWon || state == TGameLevel::kLost};
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
    return run;
  }
  // The level's pass and expert goals as its script sets them.
  std::pair<int, int> Goals(const std::string& script) {
    TGameLevel* level = StartLevel(script);
    if (!level) return {};
    RunTicks(TGameLevel::kLastLoadStep + 1);
    const std::pair<int, int> goals{level->GetSettings().passScore, level->GetSettings().highScore};
    while (Manager().GetTopModal()) Manager().PopModal();
    return goals;
  }
};

#ifdef TV_BOT_FULL_TABLE
TEST_P(LevelBotTest, EveryStoryReceptionOfTheVenue) {
  const int venue = GetParam();
  const std::vector<TBotSkill> skills = {PerfectBot(), AverageBot(), CarelessBot()};
  std::printf("level  pass expert | perfect average careless (median of %d seeds)\n", kSeeds);
  int carelessFailed = 0;
  for (int number = 1; number <= 10; ++number) {
    SCOPED_TRACE(number);
    const std::string script = LevelScript(false, venue, number).c_str();
    std::vector<int> medians;
    for (const TBotSkill& skill : skills) {
      std::vector<int> scores;
      for (int seed = 0; seed < kSeeds; ++seed) {
        const uint32_t value = static_cast<uint32_t>(seed * 1000 + venue * 100 + number);
        scores.push_back(Run(script, skill, value).score);
      }
      std::nth_element(scores.begin(), scores.begin() + kSeeds / 2, scores.end());
      medians.push_back(scores[kSeeds / 2]);
    }
    const auto [pass, expert] = Goals(script);
    std::printf("%d.%-3d %5d %6d | %7d%s %7d%s %8d%s\n", venue, number, pass, expert, medians[0],
                medians[0] >= expert ? "*" : " ", medians[1], medians[1] >= pass ? "+" : " ",
                medians[2], medians[2] >= pass ? "+" : " ");
    EXPECT_GE(medians[0], expert) << "perfect bot below the expert goal";
    EXPECT_GE(medians[1], pass) << "average bot failed";
    if (medians[2] < pass) ++carelessFailed;
  }
  std::printf("(* expert goal reached, + passed)\n");
  // From the ballroom on a careless player no longer gets through every reception.
  if (venue >= 4) {
    EXPECT_GT(carelessFailed, 0) << "the careless bot passes every level";
  }
}
#else
TEST_P(LevelBotTest, ASampleReceptionOfTheVenuePlaysToItsEnd) {
  const int venue = GetParam();
  const std::string script = LevelScript(false, venue, kSampleLevel).c_str();
  const TBotRun run = Run(script, AverageBot(), static_cast<uint32_t>(venue * 100 + kSampleLevel));
  std::printf("%d.%d average %d\n", venue, kSampleLevel, run.score);
  EXPECT_TRUE(run.ended) << "the reception did not end within " << kMaxPlayMs << " ms";
}
#endif

// The average bot reaches the endless reception's first goal, upon which the goal doubles and
// the groups come sooner.
TEST_P(LevelBotTest, TheEndlessReceptionOfTheVenueReachesItsFirstGoal) {
  const int venue = GetParam();
#ifndef TV_BOT_FULL_TABLE
  if (venue != 1) GTEST_SKIP() << "one endless reception outside the optimised build";
#endif
  const std::string script = LevelScript(true, venue, 0).c_str();
  int firstGoal = 0, firstDelay = 0, goal = 0, delay = 0;
  const TBotRun run =
      Run(script, AverageBot(), static_cast<uint32_t>(venue), [&](TGameLevel& level) {
        if (firstGoal == 0) {
          firstGoal = level.GetGoalScore();
          firstDelay = level.GetEndlessSettings().creationDelay;
        }
        goal = level.GetGoalScore();
        delay = level.GetEndlessSettings().creationDelay;
        return goal > firstGoal;
      });
  std::printf("arcade%d first goal %d, delay %d ms | average %d, goal now %d, delay %d ms\n", venue,
              firstGoal, firstDelay, run.score, goal, delay);
  EXPECT_GT(goal, firstGoal) << "the first goal was not reached";
  EXPECT_LT(delay, firstDelay) << "the groups do not come sooner";
}

INSTANTIATE_TEST_SUITE_P(Venues, LevelBotTest, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "venue" + std::to_string(info.param);
                         });

}  // namespace
