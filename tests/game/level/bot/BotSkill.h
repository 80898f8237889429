// How well a level bot plays: how soon it reacts to what it sees, how it chooses seats, how
// often it answers a request late, whether it fixes the heroine's problems and how many of the
// couple's wished planning options it picks.
#pragma once

#include <string>

struct TBotSkill {
  std::string name;
  int reactMs = 0;           // a wish must stand this long before the bot answers it
  int decideEveryTicks = 1;  // level ticks between two looks at the room
  int wrongSeatPercent = 0;  // seats taken at random instead of by the guest's wish
  int ignorePercent = 0;     // requests the bot answers late
  int lateMs = 0;            // how late
  bool fixesProblems = true;
  int wishedPicks = 3;   // planning rows picked as the couple wished
  bool pours = false;    // pours the champagne when a seated guest is upset
  bool matches = false;  // sends the heroine to a lovesick pair and seats them side by side
};

// Reacts at once, seats every guest by its wish, answers everything, fixes every problem.
inline TBotSkill PerfectBot() {
  return {"perfect", 0, 5, 0, 0, 0, true, 3, false, false};
}
// Slower, a seat in five by chance, a request in ten answered 10 s late.
inline TBotSkill AverageBot() {
  return {"average", 1500, 10, 20, 10, 10000, true, 2, false, false};
}
// Slow, random seats, a third of the requests answered 25 s late, problems left burning.
inline TBotSkill CarelessBot() {
  return {"careless", 4000, 20, 100, 35, 25000, false, 1, false, false};
}
