// A serving frame of a full level on the headless display at 800 x 600: eight tables of eight
// chairs with a guest on every chair, the heroine, a server and the room's props, loaded from a
// level script through the level's ten loading steps over the game's packed art. One frame is
// the level's 20 ms tick and its drawing; beside it, a memcpy of one 800 x 600 frame of 32-bit
// pixels, the floor any frame costs. Also the level's loading steps (the longest is how long
// the screen stands still while a level loads) and the frame in which the pause menu first
// opens over the level (the pause asked for, the menu built, everything drawn), in
// milliseconds of the thread's CPU time and of the clock on the wall (which also counts
// waiting on files), each iteration in a newly loaded level; and the loading steps of a
// fresh process's first level, which is what a player waits through.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The level's loading steps, each a tick between frames in which the loading box moves: the
// longest step is the longest the screen stands still while a level loads (CPU and wall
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

// A player's first level, the garden's first reception with its lesson: each iteration starts
// a fresh process that loads it once (level_first_load), so nothing is warm: not the texture
// and script caches, not the memory the process has. Its steps are the level script's run that
// opens the level and the level's loading steps. The longest step in CPU milliseconds (the
// median of the runs and the worst), which step it was, the first step, and the whole load.
void BM_FirstLevelLoad(benchmark::State& state) {
  std::vector<double> longest, first, total;
  std::vector<int> longestStep;
  const TTempDir dir;
  for (auto _ : state) {
    const std::string output = dir / "steps.txt";
    TChildProcess load({TV_LEVEL_FIRST_LOAD, "assets/scripts/game1.1.lua"}, {}, dir.Path(), output);
    if (load.Wait(60000) != 0) {
      state.SkipWithError("the first load failed");
      return;
    }
    std::ifstream steps(output);
    std::string word;
    size_t index = 0;
    double cpu = 0, wall = 0, most = -1, sum = 0;
    int mostAt = 0;
    while (steps >> word >> index >> cpu >> wall) {
      if (index == 0) first.push_back(cpu);
      if (cpu > most) most = cpu, mostAt = int(index);
      sum += cpu;
    }
    longest.push_back(most);
    longestStep.push_back(mostAt);
    total.push_back(sum);
  }
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["longest_step_ms"] = median(longest);
  state.counters["longest_step_worst_ms"] = *std::max_element(longest.begin(), longest.end());
  state.counters["longest_step"] =
      longestStep[size_t(std::max_element(longest.begin(), longest.end()) - longest.begin())];
  state.counters["first_step_ms"] = median(first);
  state.counters["load_ms"] = median(total);
}
BENCHMARK(BM_FirstLevelLoad)->Iterations(7)->Unit(benchmark::kMillisecond);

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
