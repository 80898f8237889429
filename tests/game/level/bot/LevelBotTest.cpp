// The bots play the receptions headless, through the mouse: the goals of every story reception
// rise through its venue; in the endless reception the average bot reaches the first goal and
// the reception grows harder; the perfect bot uses the heroine's means of lifting the room and
// the careless bot none. Every evening ends, won or lost, within the time: one that does not
// fails the test, named with its reception, bot and seed (`reception_soak` plays many more
// evenings for such faults).
//
// The story receptions' goals are judged in StoryReceptionTest.cpp, in the optimised build
// (TV_BOT_FULL_TABLE). No evening is played in both builds: the other builds play one level of
// each venue to its end with the average bot, on an evening the judged ones do not include,
// the champagne evenings and the garden's endless reception, to look for faults in long play
// under the sanitizers, and the relaxed player's pace; the optimised build plays the other
// venues' endless receptions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "game/room/TFestraGuest.h"
#include "game/shell/LevelLaunch.h"
#include "tests/game/level/bot/BotEvenings.h"
#include "tests/game/level/bot/BotLevelFixture.h"

namespace {

// The level the other builds play in each venue, and its evening: the one after the judged
// held-out evenings.
constexpr int kSampleLevel = 5;
constexpr int kSampleEvening = 7;

class LevelBotTest : public BotLevelTest, public ::testing::WithParamInterface<int> {
 protected:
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
};

// The goals of every story reception, without play: inside a venue no pass goal falls by more
// than a few per cent, and the expert goal stands well above the pass goal.
TEST_F(BotLevelTest, TheGoalsRiseThroughEachVenue) {
  for (int venue = 1; venue <= 5; ++venue) {
    int previousPass = 0;
    for (int number = 1; number <= 10; ++number) {
      SCOPED_TRACE(std::to_string(venue) + "." + std::to_string(number));
      const auto [pass, expert] = Goals(LevelScript(false, venue, number).c_str());
      ASSERT_GT(pass, 0);
      EXPECT_GE(pass * 100, previousPass * 97) << "the pass goal falls inside the venue";
      EXPECT_GE(expert * 100, pass * 125) << "the expert goal is too close to the pass goal";
      previousPass = pass;
    }
  }
}

#ifndef TV_BOT_FULL_TABLE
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
    PlayToTheEnd(script, skill, HeldOutSeed(4, 1, 0), [&](TGameLevel& level) {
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

// The relaxed player looks at the room at her pace alone and does one thing a look: she moves
// one guest at most, and a look that moves one clicks nothing else, on the terrace's first
// reception, whose lesson lights a fire while the first guests wait for chairs. She is named
// by her pace.
TEST_F(LevelBotTest, TheRelaxedBotDoesOneThingAtItsPace) {
  const TBotSkill skill = RelaxedBot(2000);
  ASSERT_TRUE(BotNamed("relaxed2000").has_value());
  EXPECT_EQ(BotNamed("relaxed2000")->decideEveryTicks, 2000 / TGameLevel::kTickMs);
  for (const char* name : {"relaxed", "relaxed2s", "relaxed0", "hasty"})
    EXPECT_FALSE(BotNamed(name).has_value()) << name;

  TGameLevel* level = StartServing(LevelScript(false, 3, 1).c_str(), skill);
  ASSERT_NE(level, nullptr);
  int tick = 0;
  std::map<int, std::pair<int, int>> looks;  // tick: guests moved, clicks
  TLevelBot bot(
      [level] {
        TRoomView view;
        EXPECT_TRUE(ParseRoomView(DescribeRoom(*level), &view));
        return view;
      },
      TBotHands{[&](int x, int y) {
                  ++looks[tick].second;
                  Click(x, y);
                },
                [&](int x0, int y0, int x1, int y1) {
                  ++looks[tick].first;
                  Drag(x0, y0, x1, y1);
                },
                [&](int x, int y) {
                  ++looks[tick].first;
                  Move(x, y);
                  Release(x, y);
                }},
      skill, 7);
  Manager().mDrawingDisabled = true;
  for (; level->GetPlayTime() < 60000 && level->GetState() != TGameLevel::kWon &&
         level->GetState() != TGameLevel::kLost;
       ++tick) {
    Tick(TGameLevel::kTickMs);
    if (tick % skill.decideEveryTicks == 0) bot.Decide();
  }
  Manager().mDrawingDisabled = false;
  int moved = 0;
  for (const auto& [at, acts] : looks) {
    SCOPED_TRACE("tick " + std::to_string(at));
    EXPECT_EQ(at % skill.decideEveryTicks, 0);
    EXPECT_LE(acts.first, 1) << "guests moved on one look";
    EXPECT_TRUE(acts.first == 0 || acts.second == 0) << "a guest moved and clicks on one look";
    moved += acts.first;
  }
  EXPECT_GE(moved, 5) << "guests seated in a minute";
  while (Manager().GetTopModal()) Manager().PopModal();
  RunTicks(1);
}

TEST_P(LevelBotTest, ASampleReceptionOfTheVenuePlaysToItsEnd) {
  const int venue = GetParam();
  const std::string script = LevelScript(false, venue, kSampleLevel).c_str();
  const TBotEvening evening =
      PlayToTheEnd(script, AverageBot(), HeldOutSeed(venue, kSampleLevel, kSampleEvening));
  std::printf("%d.%d average %d\n", venue, kSampleLevel, evening.score);
}
#endif

// The average bot reaches the endless reception's first goal, upon which the goal doubles and
// the groups come sooner.
TEST_P(LevelBotTest, TheEndlessReceptionOfTheVenueReachesItsFirstGoal) {
  const int venue = GetParam();
#ifdef TV_BOT_FULL_TABLE
  if (venue == 1) GTEST_SKIP() << "the garden's endless reception plays in the other builds";
#else
  if (venue != 1) GTEST_SKIP() << "the other endless receptions play in the optimised build";
#endif
  const std::string script = LevelScript(true, venue, 0).c_str();
  int firstGoal = 0, firstDelay = 0, goal = 0, delay = 0;
  const TBotEvening evening =
      PlayToTheEnd(script, AverageBot(), static_cast<uint32_t>(venue), [&](TGameLevel& level) {
        if (firstGoal == 0) {
          firstGoal = level.GetGoalScore();
          firstDelay = level.GetEndlessSettings().creationDelay;
        }
        goal = level.GetGoalScore();
        delay = level.GetEndlessSettings().creationDelay;
        return goal > firstGoal;
      });
  std::printf("arcade%d first goal %d, delay %d ms | average %d, goal now %d, delay %d ms\n", venue,
              firstGoal, firstDelay, evening.score, goal, delay);
  EXPECT_GT(goal, firstGoal) << "the first goal was not reached";
  EXPECT_LT(delay, firstDelay) << "the groups do not come sooner";
}

INSTANTIATE_TEST_SUITE_P(Venues, LevelBotTest, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "venue" + std::to_string(info.param);
                         });

}  // namespace
