// Choosing the lovesick pair.
#include "game/level/LovesickPair.h"

#include <cstdlib>

// Needs the same table and chairs exactly one apart: at table 0, seats 2 and 3 are neighbours,
// while seats 2 and 4 are not.
bool AreNeighbours(const TSeatPlace& a, const TSeatPlace& b) {
  return a.table == b.table && std::abs(a.seat - b.seat) == 1;
}

// Each try spends two draws, and a neighbouring pair is redrawn, so ten unlucky tries return no
// pair even when a valid one exists. draw() must return non-negative values, since a negative one
// gives a negative index.
TLovesickChoice PickLovesickPair(const std::vector<TSeatPlace>& men,
                                 const std::vector<TSeatPlace>& women,
                                 const std::function<int()>& draw) {
  // Returning here keeps the modulo below from dividing by zero.
  if (men.empty() || women.empty()) return {};
  for (int i = 0; i < kLovesickDraws; ++i) {
    const int man = draw() % static_cast<int>(men.size());
    const int woman = draw() % static_cast<int>(women.size());
    if (!AreNeighbours(men[man], women[woman])) return TLovesickChoice{man, woman};
  }
  return {};
}

namespace {

// An out-of-range table or seat counts as not free, so seat - 1 and seat + 1 can be tested at a
// row's ends without checks.
bool IsFreeChair(const TFreeChairs& free, int table, int seat) {
  if (table < 0 || table >= static_cast<int>(free.size())) return false;
  const std::vector<bool>& chairs = free[static_cast<size_t>(table)];
  return seat >= 0 && seat < static_cast<int>(chairs.size()) && chairs[static_cast<size_t>(seat)];
}

bool HasFreeNeighbour(const TSeatPlace& place, const TFreeChairs& free) {
  return IsFreeChair(free, place.table, place.seat - 1) ||
         IsFreeChair(free, place.table, place.seat + 1);
}

// For example, a table {false, true, true} finds seats 1 and 2.
bool HasTwoFreeSideBySide(const TFreeChairs& free) {
  for (int table = 0; table < static_cast<int>(free.size()); ++table) {
    for (int seat = 0; seat + 1 < static_cast<int>(free[static_cast<size_t>(table)].size()); ++seat)
      if (IsFreeChair(free, table, seat) && IsFreeChair(free, table, seat + 1)) return true;
  }
  return false;
}

}  // namespace

// The cheap checks beside each person run first; the whole-room scan runs only when neither has a
// free chair beside them.
bool HasRoomToMatch(const TSeatPlace& man, const TSeatPlace& woman, const TFreeChairs& free) {
  return HasFreeNeighbour(man, free) || HasFreeNeighbour(woman, free) || HasTwoFreeSideBySide(free);
}

// Builds every eligible pair first, so the single draw picks evenly among them rather than
// retrying as PickLovesickPair does; this costs one check per man-woman pair.
TLovesickChoice PickMatchablePair(const std::vector<TSeatPlace>& men,
                                  const std::vector<TSeatPlace>& women, const TFreeChairs& free,
                                  const std::function<int()>& draw) {
  std::vector<TLovesickChoice> pairs;
  for (int man = 0; man < static_cast<int>(men.size()); ++man) {
    for (int woman = 0; woman < static_cast<int>(women.size()); ++woman) {
      const TSeatPlace& m = men[static_cast<size_t>(man)];
      const TSeatPlace& w = women[static_cast<size_t>(woman)];
      if (!AreNeighbours(m, w) && HasRoomToMatch(m, w, free))
        pairs.push_back(TLovesickChoice{man, woman});
    }
  }
  if (pairs.empty()) return {};
  // For example, three eligible pairs with draw() = 7 pick pairs[1].
  return pairs[static_cast<size_t>(draw() % static_cast<int>(pairs.size()))];
}
