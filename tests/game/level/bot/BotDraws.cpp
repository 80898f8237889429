// bot_draws: the bot test's alarm (BotJudge.h) judged on the bot test's records (BotRecord.h),
// to tell an alarm that holds on any fresh evenings of unchanged play from one that held on
// the evenings it was set from. Not a test: run it on the records that `tools/goals/goals.py
// measure` or the bot test wrote.
//   bot_draws [--alarm FILE] RECORDS...
//       judges every reception on all its evenings in the folders: its row (the goals, the
//       share of the stronger bot's median the pass goal asks, the judged bots' quantiles and
//       the alarm's verdict), and each venue's careless fails and verdict;
//   bot_draws --draws N [--size K] [--alarm FILE] RECORDS...
//       draws N sets of K evenings (7) a bot from each reception's evenings (each put back),
//       judges each set, and prints per reception and per venue the share of draws the alarm
//       holds in (with its most frequent fault), and the share in which the whole alarm holds.
// FILE is the bot test's alarm unless given. The draws are seeded: the same records give the
// same figures.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/game/level/bot/BotJudge.h"
#include "tests/game/level/bot/BotRecord.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kVenues = 5, kLevels = 10;

// Every reception's evenings from the folders, merged (the goals of the first folder).
bool ReadRecords(const std::vector<std::string>& folders,
                 TReceptionRecord (&records)[kVenues][kLevels]) {
  for (int v = 0; v < kVenues; ++v) {
    for (int l = 0; l < kLevels; ++l) {
      records[v][l] = {v + 1, l + 1, 0, 0, {}};
      for (const std::string& folder : folders) {
        const std::string path =
            folder + "/story" + std::to_string(v + 1) + "_" + std::to_string(l + 1) + ".txt";
        const std::string text = ReadWholeFile(path);
        TReceptionRecord read;
        if (!ReadRecord(text.data(), text.size(), &read)) {
          std::fprintf(stderr, "no record in %s\n", path.c_str());
          return false;
        }
        if (records[v][l].pass == 0) records[v][l] = {v + 1, l + 1, read.pass, read.expert, {}};
        records[v][l].evenings.insert(records[v][l].evenings.end(), read.evenings.begin(),
                                      read.evenings.end());
      }
    }
  }
  return true;
}

// The pass goal over the stronger bot's median: the share of a strong player's score a
// player needs.
double AskedShare(const TReceptionScores& s) {
  const int strong = std::max(s.perfect.median, s.average.median);
  return strong > 0 ? static_cast<double>(s.pass) / strong : 0;
}

// A fault's words, without its figures.
std::string Words(const std::string& fault) {
  return fault.substr(0, fault.find_first_of("0123456789"));
}

void PrintTable(TReceptionRecord (&records)[kVenues][kLevels], const TAlarm& alarm) {
  std::printf(
      "| level | pass | expert | asked share | perfect low / median | average low / median | "
      "careless median / high | the alarm |\n");
  for (int v = 0; v < kVenues; ++v) {
    int fails = 0;
    for (int l = 0; l < kLevels; ++l) {
      const TReceptionScores s = records[v][l].Scores();
      const bool careless = CarelessFails(s);
      fails += careless ? 1 : 0;
      std::string verdict;
      for (const std::string& fault : JudgeReception(records[v][l], alarm))
        verdict += (verdict.empty() ? "" : "; ") + fault;
      std::printf("| %d.%d | %d | %d | %.2f | %d / %d | %d / %d | %d%s / %d | %s |\n", v + 1, l + 1,
                  s.pass, s.expert, AskedShare(s), s.perfect.low, s.perfect.median, s.average.low,
                  s.average.median, s.careless.median, careless ? " (fails)" : "", s.careless.high,
                  verdict.empty() ? "holds" : verdict.c_str());
    }
    std::string verdict;
    for (const std::string& fault :
         JudgeVenue(v + 1, std::vector<TReceptionRecord>(records[v], records[v] + kLevels), alarm))
      verdict += (verdict.empty() ? ": " : "; ") + fault;
    std::printf("venue %d: the careless bot fails %d of 10%s\n", v + 1, fails, verdict.c_str());
  }
}

void PrintDraws(TReceptionRecord (&records)[kVenues][kLevels], const TAlarm& alarm, int draws,
                int size) {
  std::mt19937 random(12345);
  int levelHolds[kVenues][kLevels] = {}, venueHolds[kVenues] = {}, allHold = 0;
  std::map<std::string, int> faults[kVenues][kLevels], venueFaults[kVenues];
  for (int d = 0; d < draws; ++d) {
    bool all = true;
    for (int v = 0; v < kVenues; ++v) {
      std::vector<TReceptionRecord> venue;
      for (int l = 0; l < kLevels; ++l) {
        const TReceptionRecord& pool = records[v][l];
        TReceptionRecord drawn{pool.venue, pool.level, pool.pass, pool.expert, {}};
        for (const std::string& bot : pool.Bots()) {
          std::vector<TBotEveningScore> own;
          for (const TBotEveningScore& e : pool.evenings)
            if (e.bot == bot) own.push_back(e);
          // Put back after each: a draw of seven of a few dozen evenings without would vary
          // less than seven fresh evenings do.
          std::uniform_int_distribution<size_t> pick(0, own.size() - 1);
          for (int k = 0; k < size && !own.empty(); ++k)
            drawn.evenings.push_back(own[pick(random)]);
        }
        const std::vector<std::string> found = JudgeReception(drawn, alarm);
        if (found.empty()) ++levelHolds[v][l];
        for (const std::string& fault : found) ++faults[v][l][Words(fault)];
        all = all && found.empty();
        venue.push_back(std::move(drawn));
      }
      const std::vector<std::string> found = JudgeVenue(v + 1, venue, alarm);
      for (const std::string& fault : found) ++venueFaults[v][Words(fault)];
      venueHolds[v] += found.empty() ? 1 : 0;
      all = all && found.empty();
    }
    allHold += all ? 1 : 0;
  }
  const auto percent = [draws](int n) { return 100.0 * n / draws; };
  const auto worst = [](const std::map<std::string, int>& found) {
    std::string most;
    int count = 0;
    for (const auto& [fault, n] : found) {
      if (n > count) most = fault, count = n;
    }
    return most.empty() ? most : "  most often: " + most;
  };
  for (int v = 0; v < kVenues; ++v) {
    for (int l = 0; l < kLevels; ++l) {
      std::printf("%d.%-2d holds in %5.1f %%%s\n", v + 1, l + 1, percent(levelHolds[v][l]),
                  worst(faults[v][l]).c_str());
    }
    std::printf("venue %d holds in %5.1f %%%s\n", v + 1, percent(venueHolds[v]),
                worst(venueFaults[v]).c_str());
  }
  std::printf("the whole alarm holds in %.1f %% of %d draws of %d evenings\n", percent(allHold),
              draws, size);
}

}  // namespace

int main(int argc, char** argv) {
  int draws = 0, size = 7;
  std::string alarmPath = std::string(TV_TEST_DATA) + kAlarmFile;
  std::vector<std::string> folders;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--draws" && i + 1 < argc) {
      draws = std::atoi(argv[++i]);
    } else if (arg == "--size" && i + 1 < argc) {
      size = std::atoi(argv[++i]);
    } else if (arg == "--alarm" && i + 1 < argc) {
      alarmPath = argv[++i];
    } else {
      folders.push_back(arg);
    }
  }
  if (folders.empty() || size < 1) {
    std::fprintf(stderr, "usage: bot_draws [--draws N] [--size K] [--alarm FILE] RECORDS...\n");
    return 2;
  }
  TAlarm alarm;
  if (!ReadAlarm(ReadWholeFile(alarmPath), &alarm)) {
    std::fprintf(stderr, "%s is not an alarm\n", alarmPath.c_str());
    return 1;
  }
  static TReceptionRecord records[kVenues][kLevels];
  if (!ReadRecords(folders, records)) return 1;
  if (draws > 0) {
    PrintDraws(records, alarm, draws, size);
  } else {
    PrintTable(records, alarm);
  }
  return 0;
}
