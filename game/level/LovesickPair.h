// Choosing the lovesick pair, kept free of sprites: a man and a woman among the seated
// candidates who do not already sit side by side at one table, and, where the pair must be
// matchable at once, who have room to be seated side by side.
#pragma once

#include <functional>
#include <vector>

// Where a candidate sits: its table (any number that tells tables apart) and chair.
struct TSeatPlace {
  int table = -1;
  int seat = -1;
};

// The two sit at one table in chairs one apart.
bool AreNeighbours(const TSeatPlace& a, const TSeatPlace& b);

// The room's chairs that stand free: free[table][seat].
using TFreeChairs = std::vector<std::vector<bool>>;

// The two can be brought side by side: a chair beside one of them is free for the other, or two
// free chairs stand side by side for both.
bool HasRoomToMatch(const TSeatPlace& man, const TSeatPlace& woman, const TFreeChairs& free);

struct TLovesickChoice {
  int man = -1;  // indexes into the candidate lists; -1 when no pair was found
  int woman = -1;
  bool Found() const { return man >= 0 && woman >= 0; }
};

inline constexpr int kLovesickDraws = 10;

// Draws a man, then a woman (draw() % count each), again while they are neighbours; gives up
// after kLovesickDraws draws. No pair when either list is empty.
TLovesickChoice PickLovesickPair(const std::vector<TSeatPlace>& men,
                                 const std::vector<TSeatPlace>& women,
                                 const std::function<int()>& draw);
// One draw (draw() % count) among the pairs of a man and a woman who are not neighbours and
// have room to be matched; no pair when none has.
TLovesickChoice PickMatchablePair(const std::vector<TSeatPlace>& men,
                                  const std::vector<TSeatPlace>& women, const TFreeChairs& free,
                                  const std::function<int()>& draw);
