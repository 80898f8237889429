// Side-by-side timing of the engine against a reference: one round of each per benchmark
// iteration, their order alternating so that neither always runs on a warm cache, and the
// medians reported as counters: engine_us, reference_us and ratio (engine over reference;
// below 1 the engine is faster), and the upper quartiles as engine_q3_us, reference_q3_us and
// ratio_q3 (what the slower rounds cost, where a cost that jumps from round to round shows). Times
// are the thread's CPU time, so that other processes on a busy machine do not count. The
// benchmark's own time is the sum of both.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <vector>

// The calling thread's CPU time in microseconds.
inline double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

template <typename TEngine, typename TReference>
void CompareInterleaved(benchmark::State& state, TEngine&& engine, TReference&& reference) {
  auto micros = [](auto& round) {
    const double start = ThreadCpuMicros();
    round();
    return ThreadCpuMicros() - start;
  };
  std::vector<double> engineTimes, referenceTimes;
  bool engineFirst = true;
  for (auto _ : state) {
    if (engineFirst) {
      engineTimes.push_back(micros(engine));
      referenceTimes.push_back(micros(reference));
    } else {
      referenceTimes.push_back(micros(reference));
      engineTimes.push_back(micros(engine));
    }
    engineFirst = !engineFirst;
  }
  auto quantile = [](std::vector<double>& v, size_t quarters) {
    const size_t at = v.size() * quarters / 4;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(at), v.end());
    return v[at];
  };
  if (engineTimes.empty()) return;
  const double e = quantile(engineTimes, 2), r = quantile(referenceTimes, 2);
  state.counters["engine_us"] = e;
  state.counters["reference_us"] = r;
  state.counters["ratio"] = r > 0 ? e / r : 0;
  const double e3 = quantile(engineTimes, 3), r3 = quantile(referenceTimes, 3);
  state.counters["engine_q3_us"] = e3;
  state.counters["reference_q3_us"] = r3;
  state.counters["ratio_q3"] = r3 > 0 ? e3 / r3 : 0;
}
