// The bots play the receptions headless, through the mouse. In the story the goals are judged
// on evenings they were not set from (held-out seeds): the average bot passes every reception
// without it playing itself, the careless bot fails the venue's planned share of them and
// never reaches the expert goal, and the perfect bot reaches the expert goal (BotJudge.h). In
// the endless reception the average bot reaches the first goal and the reception grows harder.
// Each venue prints its table of quantiles beside the goals. Every evening ends, won or lost,
// within the time: one that does not fails the test, named with its reception, bot and seed,
// whatever its quartiles say (`reception_soak` plays many more evenings for such faults).
//
// The optimised build (TV_BOT_FULL_TABLE) plays and judges every level of a venue. The other
// builds play one level of each venue once with the average bot, to the reception's end: they
// look for faults in long play and leave the judging of scores to the optimised build, so that
// their suites stay short. With TV_BOT_TUNING set, the optimised build plays the evenings the
// goals are set from instead and prints their quartiles without judging (the scripts' README
// says how the goals follow from them); TV_BOT_LEVEL=<n> plays level n of each venue alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/room/TFestraGuest.h"
#include "game/room/TScoreTable.h"
#include "game/shell/LevelLaunch.h"
#include "tests/game/level/bot/BotJudge.h"
#include "tests/game/level/bot/BotLevelFixture.h"

namespace {

// A reception lasts well below this much play; past it the run counts as lost.
constexpr int kMaxPlayMs = 15 * 60 * 1000;
// The level the other builds play in each venue.
constexpr int kSampleLevel = 5;
// Evenings each bot plays each level: the held-out ones judged, the ones the goals come from
// (the goals' rule reads quartiles, which five evenings left to one lucky evening).
constexpr int kHeldOutSeeds = 7;
constexpr int kTuningSeeds = 9;

uint32_t TuningSeed(int venue, int level, int k) {
  return static_cast<uint32_t>(k * 1000 + venue * 100 + level);
}
// Far from every tuning seed.
uint32_t HeldOutSeed(int venue, int level, int k) {
  return static_cast<uint32_t>(500000 + k * 7919 + venue * 100 + level);
}

// How many of a venue's ten receptions the careless bot fails, by design: a careless player
// gets through the garden, stumbles in the barn and on the terrace, fails half the ballroom
// and most of the castle.
struct TCarelessPlan {
  int fewest, most;
};
constexpr TCarelessPlan kCarelessFails[] = {{0, 2}, {1, 4}, {2, 6}, {5, 9}, {7, 10}};

struct TBotRun {
  int score = 0;
  bool ended = false;  // won or lost within the time
};

class LevelBotTest : public BotLevelTest, public ::testing::WithParamInterface<int> {
 protected:
  // Plays the reception to its end (or to `done`, when given) and answers the bot's score. An
  // evening that neither ends nor is stopped by `done` within the time is a fault, whatever its
  // score: it is named with its reception, bot and seed.
  TBotRun Run(const std::string& script, const TBotSkill& skill, uint32_t seed,
              const std::function<bool(TGameLevel&)>& done = nullptr) {
    // The seed draws the reception's own chances too: each run is another evening.
    platform->SetSetting(TGameLevel::kSeedSetting, std::to_string(seed).c_str());
    TGameLevel* level = StartServing(script, skill);
    EXPECT_NE(level, nullptr) << script;
    if (!level) return {};
    TLevelBot bot = Bot(*level, skill, seed);
    bool stopped = false;
    Play(*level, bot, skill, kMaxPlayMs,
         [&](TGameLevel& playing) { return stopped = done && done(playing); });
    const int state = level->GetState();
    const TBotRun run{level->GetRoom().GetProps().headTable->GetCoupleScore(),
                      state == TGameLevel::kWon || state == TGameLevel::kLost};
    EXPECT_TRUE(run.ended || stopped)
        << script << ", " << skill.name << " bot, seed " << seed << ": the evening did not end"
        << " within " << kMaxPlayMs / 60000 << " minutes (score " << run.score << ", "
        << level->GetGuestsDone() << " of " << level->GetGuestsTotal() << " guests done)";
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
  // Whether the guests of the two numbers sit side by side at one table.
  static bool Beside(TGameLevel& level, int first, int second) {
    const TFestraGuest *a = nullptr, *b = nullptr;
    for (const auto& guest : level.GetRoom().GetGuests()) {
      if (guest->GetLevelState().number == first) a = guest.get();
      if (guest->GetLevelState().number == second) b = guest.get();
    }
    return a && b && a->GetTable() && a->GetTable() == b->GetTable() &&
           std::abs(a->GetSeat() - b->GetSeat()) == 1;
  }
  // One bot's scores on the level's evenings.
  TScoreQuantiles Scores(const std::string& script, const TBotSkill& skill, int venue, int number,
                         bool tuning) {
    std::vector<int> scores;
    for (int k = 0; k < (tuning ? kTuningSeeds : kHeldOutSeeds); ++k) {
      const uint32_t seed = tuning ? TuningSeed(venue, number, k) : HeldOutSeed(venue, number, k);
      scores.push_back(Run(script, skill, seed).score);
    }
    return QuantilesOf(scores);
  }
};

// The goals of every story reception, without play: inside a venue no pass goal falls by more
// than a few per cent, the next venue starts no lower than the garden's first level, and the
// expert goal stands well above the pass goal.
TEST_F(BotLevelTest, TheGoalsRiseThroughEachVenue) {
  for (int venue = 1; venue <= 5; ++venue) {
    int previousPass = 0;
    for (int number = 1; number <= 10; ++number) {
      SCOPED_TRACE(std::to_string(venue) + "." + std::to_string(number));
      TGameLevel* level = StartLevel(LevelScript(false, venue, number).c_str());
      ASSERT_NE(level, nullptr);
      RunTicks(TGameLevel::kLastLoadStep + 1);
      const int pass = level->GetSettings().passScore, expert = level->GetSettings().highScore;
      while (Manager().GetTopModal()) Manager().PopModal();
      EXPECT_GE(pass * 100, previousPass * 97) << "the pass goal falls inside the venue";
      EXPECT_GE(expert * 100, pass * 125) << "the expert goal is too close to the pass goal";
      previousPass = pass;
    }
  }
}

// What each skill makes of the heroine's means of lifting the room: the perfect bot pours the
// champagne, the careless bot pours nothing and matches nobody. (The perfect bot's matchmaking
// and meter wait on the evening: a chair freed beside the pair, seated guests growing unhappy
// once the meter is full; they show in its scores, not in one evening.)
TEST_F(LevelBotTest, ThePerfectBotPoursTheChampagneTheCarelessNothing) {
  const std::string script = LevelScript(false, 4, 1).c_str();
  for (const TBotSkill& skill : {PerfectBot(), CarelessBot()}) {
    SCOPED_TRACE(skill.name);
    int boostsAtStart = -1, boostsLeft = 0, matches = 0;
    int man = -1, woman = -1;  // the pair the heroine thinks of, by number
    Run(script, skill, HeldOutSeed(4, 1, 0), [&](TGameLevel& level) {
      if (boostsAtStart < 0) boostsAtStart = level.GetNumMoodBoosts();
      boostsLeft = level.GetNumMoodBoosts();
      // A pair that leaves the heroine's thoughts sitting side by side was matched.
      if (man >= 0 && !level.GetLovesickMan() && Beside(level, man, woman)) ++matches;
      man = level.GetLovesickMan() ? level.GetLovesickMan()->GetLevelState().number : -1;
      woman = level.GetLovesickWoman() ? level.GetLovesickWoman()->GetLevelState().number : -1;
      return false;
    });
    const bool perfect = skill.name == "perfect";
    EXPECT_GT(boostsAtStart, 0);
    EXPECT_EQ(boostsLeft < boostsAtStart, perfect) << "champagne poured";
    if (!perfect) {
      EXPECT_EQ(matches, 0) << "the careless bot matched a pair";
    }
  }
}

#ifdef TV_BOT_FULL_TABLE
TEST_P(LevelBotTest, EveryStoryReceptionOfTheVenue) {
  const int venue = GetParam();
  const bool tuning = std::getenv("TV_BOT_TUNING") != nullptr;
  // TV_BOT_LEVEL plays that level of the venue alone, without the venue's careless share.
  const char* only = std::getenv("TV_BOT_LEVEL");
  const int onlyLevel = only ? std::atoi(only) : 0;
  std::printf("%s evenings: level  pass expert | perfect average careless (low/median/high)\n",
              tuning ? "tuning" : "held-out");
  int carelessFailed = 0;
  for (int number = 1; number <= 10; ++number) {
    if (onlyLevel > 0 && number != onlyLevel) continue;
    SCOPED_TRACE(std::to_string(venue) + "." + std::to_string(number));
    const std::string script = LevelScript(false, venue, number).c_str();
    TReceptionScores s;
    std::tie(s.pass, s.expert) = Goals(script);
    s.perfect = Scores(script, PerfectBot(), venue, number, tuning);
    s.average = Scores(script, AverageBot(), venue, number, tuning);
    // The goals follow from the perfect and average bots' play; the careless bot's tuning
    // evenings show where the design's careless share stands before the goals are judged.
    s.careless = Scores(script, CarelessBot(), venue, number, tuning);
    std::printf("%d.%-3d %5d %6d | %5d/%5d/%5d %5d/%5d/%5d %5d/%5d/%5d max %d\n", venue, number,
                s.pass, s.expert, s.perfect.low, s.perfect.median, s.perfect.high, s.average.low,
                s.average.median, s.average.high, s.careless.low, s.careless.median,
                s.careless.high, s.careless.best);
    std::fflush(stdout);
    if (tuning) continue;
    const std::vector<std::string> faults = JudgeReception(s);
    for (const std::string& fault : faults) std::printf("  fault: %s\n", fault.c_str());
    EXPECT_TRUE(faults.empty()) << venue << "." << number << " does not hold its goals";
    carelessFailed += CarelessFails(s) ? 1 : 0;
  }
  if (tuning || onlyLevel > 0) return;
  const TCarelessPlan plan = kCarelessFails[venue - 1];
  std::printf("the careless bot failed %d of 10 (planned %d to %d)\n", carelessFailed, plan.fewest,
              plan.most);
  EXPECT_GE(carelessFailed, plan.fewest) << "the venue is too easy for a careless player";
  EXPECT_LE(carelessFailed, plan.most) << "the venue is too hard for a careless player";
}
#else
TEST_P(LevelBotTest, ASampleReceptionOfTheVenuePlaysToItsEnd) {
  const int venue = GetParam();
  const std::string script = LevelScript(false, venue, kSampleLevel).c_str();
  const TBotRun run = Run(script, AverageBot(), HeldOutSeed(venue, kSampleLevel, 0));
  std::printf("%d.%d average %d\n", venue, kSampleLevel, run.score);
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
