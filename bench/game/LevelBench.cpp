// A serving frame of a full level on the headless display at 800 x 600: eight tables of eight
// chairs with a guest on every chair, the heroine, a server and the room's props, loaded from a
// level script through the level's ten loading steps over the game's packed art. One frame is
// the level's 20 ms tick and its drawing; beside it, a memcpy of one 800 x 600 frame of 32-bit
// pixels, the floor any frame costs. Also the level's loading frames (each step's tick and its
// drawing: the longest is how long the screen stands still while a level loads) and the frame
// in which the pause menu first opens over the level (the pause asked for, the menu built,
// everything drawn), in milliseconds of the thread's CPU time and of the clock on the wall
// (which also counts waiting on files), each iteration in a newly loaded level; and the
// loading frames of a fresh process's first level, which is what a player waits through, for
// the first reception and for every shipped level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/game/LevelRig.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

using namespace level_rig;

void BM_ServingFrame(benchmark::State& state) {
  TLevelRig rig;
  for (auto _ : state) {
    rig.Tick();
    rig.BeginFrame();
    rig.level->Draw();
    rig.EndFrame();
  }
  state.counters["guests"] = static_cast<double>(rig.level->GetRoom().GetGuests().size());
}
BENCHMARK(BM_ServingFrame)->Unit(benchmark::kMicrosecond);

void BM_PauseMenuFirstFrame(benchmark::State& state) {
  std::vector<double> ms, wallMs;
  bool opened = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto rig = std::make_unique<TLevelRig>();
    state.ResumeTiming();
    const double start = ThreadCpuMicros();
    const auto wallStart = std::chrono::steady_clock::now();
    rig->level->RequestPause();
    rig->BeginFrame();
    rig->data->windowManager->DrawAll();
    rig->EndFrame();
    ms.push_back((ThreadCpuMicros() - start) / 1000);
    wallMs.push_back(WallMsSince(wallStart));
    state.PauseTiming();
    opened = opened && rig->data->windowManager->GetTopModal()->FindChild("pausemenu", -1);
    rig.reset();
    state.ResumeTiming();
  }
  if (!opened) state.SkipWithError("the pause menu did not open");
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  std::sort(wallMs.begin(), wallMs.end());
  state.counters["median_wall_ms"] = wallMs[wallMs.size() / 2];
}
BENCHMARK(BM_PauseMenuFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// The level's loading frames, each a step's tick and the drawing in which the loading box
// moves: the longest is the longest the screen stands still while a level loads (CPU and wall
// milliseconds, the worst over newly loaded levels), beside the whole load.
void BM_LevelLoadSteps(benchmark::State& state) {
  double longest = 0, longestWall = 0, total = 0;
  int longestStep = 0;
  for (auto _ : state) {
    const TLevelRig rig;
    for (size_t i = 0; i < rig.loadStepMs.size(); ++i) {
      if (rig.loadStepMs[i] > longest) longest = rig.loadStepMs[i], longestStep = int(i);
      longestWall = std::max(longestWall, rig.loadStepWallMs[i]);
    }
    double sum = 0;
    for (const double ms : rig.loadStepMs) sum += ms;
    total = std::max(total, sum);
  }
  state.counters["longest_step_ms"] = longest;
  state.counters["longest_step"] = longestStep;
  state.counters["longest_step_wall_ms"] = longestWall;
  state.counters["load_ms"] = total;
}
BENCHMARK(BM_LevelLoadSteps)->Iterations(3)->Unit(benchmark::kMillisecond);

// The loading frames of a fresh process's first level (level_first_load): CPU milliseconds of
// each, the frame of the script's run that opens the level first. Empty when the load failed.
std::vector<double> FirstLoadFrames(const std::string& script, const TTempDir& dir) {
  const std::string output = dir / "steps.txt";
  TChildProcess load({TV_LEVEL_FIRST_LOAD, script}, {}, dir.Path(), output);
  if (load.Wait(60000) != 0) return {};
  std::ifstream steps(output);
  std::string word;
  size_t index = 0;
  double cpu = 0, wall = 0;
  std::vector<double> frames;
  while (steps >> word >> index >> cpu >> wall) frames.push_back(cpu);
  return frames;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

// A player's first level, the garden's first reception with its lesson: each iteration starts
// a fresh process that loads it once (level_first_load), so nothing is warm: not the texture
// and script caches, not the memory the process has. Its frames are the level script's run that
// opens the level and the level's loading steps, each with its drawing. The longest frame in
// CPU milliseconds (the median of the runs and the worst), which frame it was, the first frame,
// and the whole load.
void BM_FirstLevelLoad(benchmark::State& state) {
  std::vector<double> longest, first, total;
  std::vector<int> longestStep;
  const TTempDir dir;
  for (auto _ : state) {
    const std::vector<double> frames = FirstLoadFrames("assets/scripts/game1.1.lua", dir);
    if (frames.empty()) {
      state.SkipWithError("the first load failed");
      return;
    }
    const auto most = std::max_element(frames.begin(), frames.end());
    longest.push_back(*most);
    longestStep.push_back(int(most - frames.begin()));
    first.push_back(frames.front());
    double sum = 0;
    for (const double ms : frames) sum += ms;
    total.push_back(sum);
  }
  state.counters["longest_step_ms"] = Median(longest);
  state.counters["longest_step_worst_ms"] = *std::max_element(longest.begin(), longest.end());
  state.counters["longest_step"] =
      longestStep[size_t(std::max_element(longest.begin(), longest.end()) - longest.begin())];
  state.counters["first_step_ms"] = Median(first);
  state.counters["load_ms"] = Median(total);
}
BENCHMARK(BM_FirstLevelLoad)->Iterations(7)->Unit(benchmark::kMillisecond);

// Every shipped level (the fifty of the story and the five endless receptions) loaded first in
// a fresh process, three times each: each level's longest loading frame and which frame it was,
// and the longest of its step frames (those after the opening frame, which runs the level's
// script and draws the screen whole for the first time), the medians of its runs in CPU
// milliseconds. Prints the ten worst levels as a table; the counters are the worst level's
// frames and the median level's longest frame.
void BM_EveryLevelsLongestLoadingFrame(benchmark::State& state) {
  constexpr int kRuns = 3;
  struct TLevelFrames {
    std::string level;
    double longest;
    int frame;
    double longestStep;
  };
  std::vector<std::string> scripts;
  for (int venue = 1; venue <= 5; ++venue)
    for (int level = 1; level <= 10; ++level)
      scripts.push_back("game" + std::to_string(venue) + "." + std::to_string(level));
  for (int venue = 1; venue <= 5; ++venue) scripts.push_back("arcade" + std::to_string(venue));
  std::vector<TLevelFrames> levels;
  const TTempDir dir;
  for (auto _ : state) {
    levels.clear();
    for (const std::string& name : scripts) {
      std::vector<double> longest, steps;
      std::vector<int> at;
      for (int run = 0; run < kRuns; ++run) {
        const std::vector<double> frames = FirstLoadFrames("assets/scripts/" + name + ".lua", dir);
        if (frames.size() < 2) {
          state.SkipWithError(("the first load of " + name + " failed").c_str());
          return;
        }
        const auto most = std::max_element(frames.begin(), frames.end());
        longest.push_back(*most);
        at.push_back(int(most - frames.begin()));
        steps.push_back(*std::max_element(frames.begin() + 1, frames.end()));
      }
      const double median = Median(longest);
      const size_t medianRun =
          size_t(std::find(longest.begin(), longest.end(), median) - longest.begin());
      levels.push_back({name, median, at[medianRun], Median(steps)});
    }
  }
  std::sort(levels.begin(), levels.end(),
            [](const TLevelFrames& a, const TLevelFrames& b) { return a.longest > b.longest; });
  std::printf("%-10s %14s %6s %18s\n", "level", "longest (ms)", "frame", "longest step (ms)");
  for (size_t i = 0; i < std::min<size_t>(10, levels.size()); ++i) {
    const TLevelFrames& l = levels[i];
    std::printf("%-10s %14.1f %6d %18.1f\n", l.level.c_str(), l.longest, l.frame, l.longestStep);
  }
  double worstStep = 0;
  for (const TLevelFrames& l : levels) worstStep = std::max(worstStep, l.longestStep);
  state.counters["worst_level_ms"] = levels.front().longest;
  state.counters["worst_step_frame_ms"] = worstStep;
  state.counters["median_level_ms"] = levels[levels.size() / 2].longest;
}
BENCHMARK(BM_EveryLevelsLongestLoadingFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameMemcpy(benchmark::State& state) {
  std::vector<uint32_t> from(kWidth * kHeight, 0x80604020u), to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
