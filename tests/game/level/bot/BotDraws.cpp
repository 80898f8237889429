// bot_draws: the story receptions' goals judged on the bot test's records (BotRecord.h), as
// the bot test judges them (BotJudge.h), to tell goals that hold on any evenings from goals
// that held on the evenings they were checked on. Not a test: run it on the records that
// `tools/goals/goals.py measure` or the bot test wrote.
//   bot_draws RECORDS...
//       judges every reception on all its evenings in the folders: the rows of the scripts'
//       README's held-out table (with the share of the stronger bot's median the pass goal
//       asks), and each venue's careless share;
//   bot_draws --draws N [--size K] RECORDS...
//       draws N sets of K evenings (7) a bot from each reception's evenings (without putting
//       one back), judges each set, and prints per reception the share of draws its verdict
//       holds in (with its most frequent fault), per venue the share its careless share holds
//       in, and the share in which the whole bot test would pass.
// The draws are seeded: the same records give the same figures.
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
const char* const kBots[] = {"perfect", "average", "careless"};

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

void PrintTable(TReceptionRecord (&records)[kVenues][kLevels]) {
  std::printf(
      "| level | pass | expert | asked share | perfect median | average low / median | "
      "careless median / high | verdict |\n");
  for (int v = 0; v < kVenues; ++v) {
    int fails = 0;
    for (int l = 0; l < kLevels; ++l) {
      const TReceptionScores s = records[v][l].Scores();
      const bool careless = CarelessFails(s);
      fails += careless ? 1 : 0;
      std::string verdict;
      for (const std::string& fault : JudgeReception(s))
        verdict += (verdict.empty() ? "" : "; ") + fault;
      std::printf("| %d.%d | %d | %d | %.2f | %d | %d / %d | %d%s / %d | %s |\n", v + 1, l + 1,
                  s.pass, s.expert, AskedShare(s), s.perfect.median, s.average.low,
                  s.average.median, s.careless.median, careless ? " (fails)" : "", s.careless.high,
                  verdict.empty() ? "ok" : verdict.c_str());
    }
    const TCarelessPlan plan = kCarelessFails[v];
    std::printf("venue %d: the careless bot fails %d of 10 (planned %d to %d)%s\n", v + 1, fails,
                plan.fewest, plan.most, plan.Holds(fails) ? "" : " FAULT");
  }
}

void PrintDraws(TReceptionRecord (&records)[kVenues][kLevels], int draws, int size) {
  std::mt19937 random(12345);
  int levelHolds[kVenues][kLevels] = {}, venueHolds[kVenues] = {}, allHold = 0;
  std::map<std::string, int> faults[kVenues][kLevels];
  for (int d = 0; d < draws; ++d) {
    bool all = true;
    for (int v = 0; v < kVenues; ++v) {
      int fails = 0;
      for (int l = 0; l < kLevels; ++l) {
        const TReceptionRecord& pool = records[v][l];
        TReceptionRecord drawn{pool.venue, pool.level, pool.pass, pool.expert, {}};
        for (const char* bot : kBots) {
          std::vector<TBotEveningScore> own;
          for (const TBotEveningScore& e : pool.evenings)
            if (e.bot == bot) own.push_back(e);
          std::shuffle(own.begin(), own.end(), random);
          own.resize(std::min<size_t>(own.size(), size));
          drawn.evenings.insert(drawn.evenings.end(), own.begin(), own.end());
        }
        const TReceptionScores s = drawn.Scores();
        const std::vector<std::string> found = JudgeReception(s);
        if (found.empty()) ++levelHolds[v][l];
        // A fault's words, without its figures.
        for (const std::string& fault : found) ++faults[v][l][fault.substr(0, fault.find(" ("))];
        all = all && found.empty();
        fails += CarelessFails(s) ? 1 : 0;
      }
      const bool holds = kCarelessFails[v].Holds(fails);
      venueHolds[v] += holds ? 1 : 0;
      all = all && holds;
    }
    allHold += all ? 1 : 0;
  }
  const auto percent = [draws](int n) { return 100.0 * n / draws; };
  for (int v = 0; v < kVenues; ++v) {
    for (int l = 0; l < kLevels; ++l) {
      std::string worst;
      int most = 0;
      for (const auto& [fault, n] : faults[v][l]) {
        if (n > most) worst = fault, most = n;
      }
      std::printf("%d.%-2d holds in %5.1f %%%s%s\n", v + 1, l + 1, percent(levelHolds[v][l]),
                  worst.empty() ? "" : "  most often: ", worst.c_str());
    }
    std::printf("venue %d: the careless share holds in %5.1f %%\n", v + 1, percent(venueHolds[v]));
  }
  std::printf("every check holds in %.1f %% of %d draws of %d evenings\n", percent(allHold), draws,
              size);
}

}  // namespace

int main(int argc, char** argv) {
  int draws = 0, size = 7;
  std::vector<std::string> folders;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--draws" && i + 1 < argc) {
      draws = std::atoi(argv[++i]);
    } else if (arg == "--size" && i + 1 < argc) {
      size = std::atoi(argv[++i]);
    } else {
      folders.push_back(arg);
    }
  }
  if (folders.empty() || size < 1) {
    std::fprintf(stderr, "usage: bot_draws [--draws N] [--size K] RECORDS...\n");
    return 2;
  }
  static TReceptionRecord records[kVenues][kLevels];
  if (!ReadRecords(folders, records)) return 1;
  if (draws > 0) {
    PrintDraws(records, draws, size);
  } else {
    PrintTable(records);
  }
  return 0;
}
