// The verdicts on a reception's goals (BotJudge.h).
#include "tests/game/level/bot/BotJudge.h"

#include <algorithm>

TScoreQuantiles QuantilesOf(std::vector<int> scores) {
  if (scores.empty()) return {};
  std::sort(scores.begin(), scores.end());
  const size_t n = scores.size();
  return {scores[(n - 1) / 4], scores[(n - 1) / 2], scores[(3 * (n - 1) + 3) / 4], scores[n - 1]};
}

std::vector<std::string> JudgeReception(const TReceptionScores& s) {
  std::vector<std::string> faults;
  auto fault = [&faults](const std::string& text, int a, int b) {
    faults.push_back(text + " (" + std::to_string(a) + " against " + std::to_string(b) + ")");
  };
  // Never hidden by a quantile, whatever the scores of the others.
  if (s.unended > 0) faults.push_back("evenings that did not end: " + std::to_string(s.unended));
  if (s.average.low < s.pass)
    fault("too hard: the average bot's lower quartile is below the pass goal", s.average.low,
          s.pass);
  if (s.average.median * 100 >= s.pass * kTrivialPercent)
    fault("trivial: the average bot's median is far above the pass goal", s.average.median, s.pass);
  if (s.careless.high >= s.expert)
    fault("the careless bot reaches the expert goal: its upper quartile", s.careless.high,
          s.expert);
  if (s.perfect.high < s.expert)
    fault("the expert goal is out of reach: the perfect bot's upper quartile is below it",
          s.perfect.high, s.expert);
  const auto below = [](const TScoreQuantiles& strong, const TScoreQuantiles& weak) {
    return strong.median * 100 < weak.median * (100 - kOrderTolerancePercent);
  };
  if (below(s.perfect, s.average))
    fault("the perfect bot's median is below the average bot's", s.perfect.median,
          s.average.median);
  if (below(s.average, s.careless))
    fault("the average bot's median is below the careless bot's", s.average.median,
          s.careless.median);
  return faults;
}
