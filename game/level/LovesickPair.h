// Choosing the lovesick pair, kept free of sprites: a man and a woman among the seated
// candidates who do not already sit side by side at one table.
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
