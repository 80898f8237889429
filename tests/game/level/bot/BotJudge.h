// The judging of a story reception's goals from the bots' scores on evenings the goals were not
// set from: every evening ends, the average player passes it, it does not play itself, a
// careless player stays below the expert goal, and the stronger bot scores no less than the
// weaker one. It reads quantiles, never a single evening's score: seven evenings' best is one
// lucky evening. Kept free of the level so that its verdicts can be checked on made-up
// scores.
#pragma once

#include <string>
#include <vector>

// One bot's scores on one reception, read as quantiles.
struct TScoreQuantiles {
  int low = 0, median = 0, high = 0, best = 0;  // lower quartile, median, upper quartile, max
};
TScoreQuantiles QuantilesOf(std::vector<int> scores);

struct TReceptionScores {
  int pass = 0, expert = 0;
  TScoreQuantiles perfect, average, careless;
  int unended = 0;  // evenings that neither were won nor lost within the time, of any bot
};

// The average bot's median may stand this far above the pass goal before the reception counts
// as one that plays itself. As the average bot passes (its lower quartile at or above the pass
// goal), halving a passed reception's goals always makes it count so.
inline constexpr int kTrivialPercent = 200;
// A stronger bot's median may fall this far below a weaker one's (a run is chaotic: one seed's
// score moves by a sixth with any change to the game).
inline constexpr int kOrderTolerancePercent = 8;

// What is wrong with the reception's goals, one line a fault; empty when nothing is.
std::vector<std::string> JudgeReception(const TReceptionScores& s);
// Whether the careless bot failed the reception (its median below the pass goal).
inline bool CarelessFails(const TReceptionScores& s) {
  return s.careless.median < s.pass;
}

// How many of a venue's ten receptions the careless bot fails, by design: a careless player
// gets through the garden, stumbles in the barn and on the terrace, fails half the ballroom or
// more and most of the castle.
struct TCarelessPlan {
  int fewest, most;
  bool Holds(int fails) const { return fails >= fewest && fails <= most; }
};
inline constexpr TCarelessPlan kCarelessFails[] = {{0, 2}, {1, 4}, {2, 6}, {5, 10}, {7, 10}};
