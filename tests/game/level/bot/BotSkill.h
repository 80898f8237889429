// How well a level bot plays: how soon it reacts to what it sees, how it chooses seats and
// whom it serves first, how often it answers a request late, whether it fixes the heroine's
// problems, which of the level's ideas it uses (champagne, the boost meter, the lovesick
// match, reseating) and how many of the couple's wished planning options it picks.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "game/level/TGameLevel.h"

struct TBotSkill {
  std::string name;
  int reactMs = 0;  // a wish must stand this long before the bot answers it
  // And up to this much longer, drawn for each wish: a person's eye never takes the same time
  // twice. Without it a bot that makes no random mistakes plays the same evening from every
  // seed of a reception that draws no chances of its own (the garden's).
  int reactSpreadMs = 0;
  int decideEveryTicks = 1;  // level ticks between two looks at the room
  int wrongSeatPercent = 0;  // seats taken at random instead of by the guest's wish
  int ignorePercent = 0;     // requests the bot answers late
  int lateMs = 0;            // how late
  bool fixesProblems = true;
  int wishedPicks = 3;  // planning rows picked as the couple wished
  // Keeps a content guest waiting rather than seat it where it would be angered and spoil the
  // seating combo, and seats the guests behind it first.
  bool plansSeating = false;
  // Serves an angry guest before any other; otherwise the wish that has stood longest.
  bool servesByUrgency = false;
  // Chains deliveries of one kind for the delivery combo (consecutive deliveries of a kind
  // multiply their points).
  bool chainsDeliveries = false;
  // Once no wish of the last kind waits, a new chain starts only when this many wishes of its
  // kind stand (or one has waited long, or its guest grows unhappy): the combo's points grow
  // with its length. 1 starts it at once.
  int chainStartsAt = 1;
  bool movesRestless = true;  // answers the guests who ask for a new seat
  // Pours champagne once this many guests are unhappy (their mood below content); 0 never.
  int champagneAtUnhappy = 0;
  bool usesBoostMeter = false;
  bool matchesLovesick = false;
  // Does one thing a look (seats one guest, gives one order, fixes one problem), as a person
  // who takes one thing at a time; otherwise a problem fixed on a look leaves room for more.
  bool oneActionALook = false;
};

// Reacts within half a second, plans its seating and its deliveries for combos, serves by
// urgency and uses every idea.
inline TBotSkill PerfectBot() {
  TBotSkill s{"perfect", 0, 0, 5, 0, 0, 0, true, 3};
  s.reactSpreadMs = 500;
  s.plansSeating = true;
  s.servesByUrgency = true;
  s.chainsDeliveries = true;
  s.chainStartsAt = 3;
  s.champagneAtUnhappy = 3;
  s.usesBoostMeter = true;
  s.matchesLovesick = true;
  return s;
}
// A player who knows the game: a little slower, a seat in five by chance, a request in ten
// answered late; chains deliveries for the combo (a new kind once two of it wait), pours
// champagne once things go badly and uses the full meter, but does not play matchmaker.
inline TBotSkill AverageBot() {
  TBotSkill s{"average", 1500, 0, 10, 20, 10, 10000, true, 2};
  s.chainsDeliveries = true;
  s.chainStartsAt = 2;
  s.champagneAtUnhappy = 5;
  s.usesBoostMeter = true;
  return s;
}
// The average bot's choices at a person's relaxed pace: she looks at the room once every
// `decisionMs` and does one thing, at once (her pace is her reaction). The pace a reception asks
// of a player is the slowest at which she passes it. Named by its pace, e.g. "relaxed8000".
inline TBotSkill RelaxedBot(int decisionMs) {
  TBotSkill s = AverageBot();
  s.name = "relaxed" + std::to_string(decisionMs);
  s.reactMs = 0;
  s.decideEveryTicks = std::max(1, decisionMs / TGameLevel::kTickMs);
  s.oneActionALook = true;
  return s;
}
// Late: a wish stands 8 s before it is noticed, a third of them 25 s more; random seats,
// deliveries in the order noticed, problems left burning, restless guests left where they sit
// and none of the ideas used.
inline TBotSkill CarelessBot() {
  TBotSkill s{"careless", 8000, 0, 20, 100, 35, 25000, false, 1};
  s.movesRestless = false;
  return s;
}

// The bot of a name: "perfect", "average", "careless" or "relaxed<decision ms>" (a tick to a
// minute); none for another name.
inline std::optional<TBotSkill> BotNamed(const std::string& name) {
  if (name == "perfect") return PerfectBot();
  if (name == "average") return AverageBot();
  if (name == "careless") return CarelessBot();
  const std::string relaxed = "relaxed";
  if (name.rfind(relaxed, 0) != 0 || name.size() == relaxed.size()) return std::nullopt;
  char* end = nullptr;
  const long decisionMs = std::strtol(name.c_str() + relaxed.size(), &end, 10);
  if (*end != '\0' || decisionMs < TGameLevel::kTickMs || decisionMs > 60000) return std::nullopt;
  return RelaxedBot(static_cast<int>(decisionMs));
}
