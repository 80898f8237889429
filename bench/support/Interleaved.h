// Side-by-side timing of the engine against a reference: one round of each per benchmark
// iteration, their order alternating so that neither always runs on a warm cache, reported as
// counters: the medians engine_us, reference_us and ratio (engine over reference; below 1 the
// engine is faster), the upper quartiles engine_q3_us, reference_q3_us and ratio_q3 (what the
// slower rounds cost, where a cost that jumps from round to round shows), the means
// engine_mean_us, reference_mean_us and ratio_mean (where rare long rounds show), and the
// longest rounds engine_max_us and reference_max_us. Times are the thread's CPU time, so that
// other processes on a busy machine do not count. The benchmark's own time is the sum of both.
//
// CompareInterleavedRounds also takes what each side does before a round, untimed (a system
// made and loaded, for a round that is its whole life). Both answer every round's time, in
// microseconds, for counters of a benchmark's own.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <numeric>
#include <vector>

// The calling thread's CPU time in microseconds.
inline double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct TRoundTimes {
  std::vector<double> engine, reference;
};

template <typename TEnginePrepare, typename TEngine, typename TReferencePrepare,
          typename TReference>
TRoundTimes CompareInterleavedRounds(benchmark::State& state, TEnginePrepare&& enginePrepare,
                                     TEngine&& engine, TReferencePrepare&& referencePrepare,
                                     TReference&& reference) {
  auto micros = [](auto& prepare, auto& round) {
    prepare();
    const double start = ThreadCpuMicros();
    round();
    return ThreadCpuMicros() - start;
  };
  TRoundTimes rounds;
  std::vector<double>& engineTimes = rounds.engine;
  std::vector<double>& referenceTimes = rounds.reference;
  bool engineFirst = true;
  for (auto _ : state) {
    if (engineFirst) {
      engineTimes.push_back(micros(enginePrepare, engine));
      referenceTimes.push_back(micros(referencePrepare, reference));
    } else {
      referenceTimes.push_back(micros(referencePrepare, reference));
      engineTimes.push_back(micros(enginePrepare, engine));
    }
    engineFirst = !engineFirst;
  }
  if (engineTimes.empty()) return rounds;
  auto quantile = [](std::vector<double> v, size_t quarters) {
    const size_t at = std::min(v.size() - 1, v.size() * quarters / 4);
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(at), v.end());
    return v[at];
  };
  auto ratio = [](double e, double r) { return r > 0 ? e / r : 0; };
  const double e = quantile(engineTimes, 2), r = quantile(referenceTimes, 2);
  state.counters["engine_us"] = e;
  state.counters["reference_us"] = r;
  state.counters["ratio"] = ratio(e, r);
  const double e3 = quantile(engineTimes, 3), r3 = quantile(referenceTimes, 3);
  state.counters["engine_q3_us"] = e3;
  state.counters["reference_q3_us"] = r3;
  state.counters["ratio_q3"] = ratio(e3, r3);
  auto mean = [](const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
  };
  const double em = mean(engineTimes), rm = mean(referenceTimes);
  state.counters["engine_mean_us"] = em;
  state.counters["reference_mean_us"] = rm;
  state.counters["ratio_mean"] = ratio(em, rm);
  state.counters["engine_max_us"] = quantile(engineTimes, 4);
  state.counters["reference_max_us"] = quantile(referenceTimes, 4);
  return rounds;
}

template <typename TEngine, typename TReference>
TRoundTimes CompareInterleaved(benchmark::State& state, TEngine&& engine, TReference&& reference) {
  const auto nothing = [] {};
  return CompareInterleavedRounds(state, nothing, engine, nothing, reference);
}
