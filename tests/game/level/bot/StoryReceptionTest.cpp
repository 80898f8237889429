// The story receptions' play, judged by the bot test's alarm (BotJudge.h), one test a
// reception: the perfect, average and careless bots (and any other the alarm bounds there)
// each play seven held-out evenings (seeds the goals were not set from, BotEvenings.h) to their
// ends, the reception's table of quantiles is printed beside its goals, and the reception's
// record (BotRecord.h) is written to the results folder. Each venue's check then reads its ten
// records and counts the receptions the careless bot fails against the alarm's bounds. The
// alarm goes red when play changes; the design is judged on long runs of fresh evenings
// (tools/goals/goals.py curve). The optimised build alone registers them
// (tests/game/level/CMakeLists.txt), each venue's check after its receptions, so that the
// receptions share the cores to the end.
//   TV_BOT_SEEDS=<base>     plays the evenings of the set at that base instead of the held-out
//                           ones (fresh evenings, judged the same way; the tuning pool's base
//                           is 1000000)
//   TV_BOT_EVENINGS=<n>     plays n evenings a bot instead of seven
//   TV_BOT_FIRST=<k>        starts at the set's k-th evening instead of its first
//   TV_BOT_PLAYERS=<bots>   plays the bots named (BotNamed, comma-separated, e.g.
//                           "relaxed8000,relaxed5000") instead of the judged three, and only
//                           records their evenings
//   TV_BOT_RESULTS=<folder> writes and reads the records there instead of bot-results in the
//                           build's folder of these tests
// tools/goals/goals.py measures and resamples the evenings through these switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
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

const TAlarm& Alarm() {
  static const TAlarm alarm = [] {
    TAlarm read;
    const std::string path = std::string(TV_TEST_DATA) + kAlarmFile;
    EXPECT_TRUE(ReadAlarm(ReadWholeFile(path), &read)) << path << " is not an alarm";
    return read;
  }();
  return alarm;
}

// The bots TV_BOT_PLAYERS names, or the judged three and any other the alarm bounds on the
// reception; an unknown name fails the test.
std::vector<TBotSkill> Players(int venue, int level) {
  std::vector<std::string> names;
  if (const char* list = std::getenv("TV_BOT_PLAYERS")) {
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');) names.push_back(name);
  } else {
    names = {"perfect", "average", "careless"};
    for (const std::string& bot : AlarmBots(Alarm(), venue, level)) {
      if (std::find(names.begin(), names.end(), bot) == names.end()) names.push_back(bot);
    }
  }
  std::vector<TBotSkill> players;
  for (const std::string& name : names) {
    const std::optional<TBotSkill> bot = BotNamed(name);
    EXPECT_TRUE(bot.has_value()) << "no bot named " << name;
    if (bot) players.push_back(*bot);
  }
  return players;
}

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

TEST_P(StoryReceptionTest, PlaysAsMeasured) {
  const auto [venue, level] = GetParam();
  const char* seeds = std::getenv("TV_BOT_SEEDS");
  const char* count = std::getenv("TV_BOT_EVENINGS");
  const char* first = std::getenv("TV_BOT_FIRST");
  const int evenings = count ? std::atoi(count) : kJudgedEvenings;
  const int from = first ? std::atoi(first) : 0;
  const std::string script = LevelScript(false, venue, level).c_str();
  std::filesystem::create_directories(ResultsFolder());
  std::filesystem::remove(RecordPath(venue, level));

  TReceptionRecord record{venue, level, 0, 0, {}};
  std::tie(record.pass, record.expert) = Goals(script);
  ASSERT_GT(record.pass, 0) << script;
  const std::vector<TBotSkill> players = Players(venue, level);
  for (const TBotSkill& skill : players) {
    for (int k = from; k < from + evenings; ++k) {
      const uint32_t seed =
          seeds ? EveningSeed(static_cast<uint32_t>(std::atol(seeds)), venue, level, k)
                : HeldOutSeed(venue, level, k);
      const TBotEvening evening = PlayToTheEnd(script, skill, seed);
      record.evenings.push_back({skill.name, seed, evening.score, evening.ended});
    }
  }
  WriteWholeFile(RecordPath(venue, level), WriteRecord(record));
  if (std::getenv("TV_BOT_PLAYERS")) {
    for (const TBotSkill& skill : players) {
      const TScoreQuantiles q = QuantilesOf(record.ScoresOf(skill.name));
      std::printf("%d.%-3d %5d %6d | %s %5d/%5d/%5d\n", venue, level, record.pass, record.expert,
                  skill.name.c_str(), q.low, q.median, q.high);
    }
    return;
  }

  const TReceptionScores s = record.Scores();
  std::printf("%s evenings: level  pass expert | perfect average careless (low/median/high)\n",
              seeds ? (std::string("base ") + seeds).c_str() : "held-out");
  std::printf("%d.%-3d %5d %6d | %5d/%5d/%5d %5d/%5d/%5d %5d/%5d/%5d max %d\n", venue, level,
              s.pass, s.expert, s.perfect.low, s.perfect.median, s.perfect.high, s.average.low,
              s.average.median, s.average.high, s.careless.low, s.careless.median, s.careless.high,
              s.careless.best);
  const std::vector<std::string> faults = JudgeReception(record, Alarm());
  for (const std::string& fault : faults) std::printf("  fault: %s\n", fault.c_str());
  EXPECT_TRUE(faults.empty()) << venue << "." << level << ": the alarm went off";
}

// The venue's receptions together as the alarm bounds them (the careless bot's fails, each
// bot's medians summed), read from the records its ten receptions wrote.
class VenueReceptions : public ::testing::TestWithParam<int> {};

TEST_P(VenueReceptions, PlayAsMeasured) {
  const int venue = GetParam();
  std::vector<TReceptionRecord> receptions;
  for (int level = 1; level <= 10; ++level) {
    const std::string path = RecordPath(venue, level);
    const std::string text = ReadWholeFile(path);
    TReceptionRecord record;
    ASSERT_TRUE(ReadRecord(text.data(), text.size(), &record) && record.venue == venue &&
                record.level == level)
        << "no record of " << venue << "." << level << " in " << path
        << ": its reception's test runs first";
    receptions.push_back(record);
  }
  const std::vector<std::string> faults = JudgeVenue(venue, receptions, Alarm());
  for (const std::string& fault : faults) std::printf("venue %d: %s\n", venue, fault.c_str());
  EXPECT_TRUE(faults.empty()) << "venue " << venue << ": the alarm went off";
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
INSTANTIATE_TEST_SUITE_P(Venues, VenueReceptions, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "venue" + std::to_string(info.param);
                         });

}  // namespace
