// Choosing the lovesick pair.
#include "game/level/LovesickPair.h"

#include <cstdlib>

bool AreNeighbours(const TSeatPlace& a, const TSeatPlace& b) {
  return a.table == b.table && std::abs(a.seat - b.seat) == 1;
}

TLovesickChoice PickLovesickPair(const std::vector<TSeatPlace>& men,
                                 const std::vector<TSeatPlace>& women,
                                 const std::function<int()>& draw) {
  if (men.empty() || women.empty()) return {};
  for (int i = 0; i < kLovesickDraws; ++i) {
    const int man = draw() % static_cast<int>(men.size());
    const int woman = draw() % static_cast<int>(women.size());
    if (!AreNeighbours(men[man], women[woman])) return TLovesickChoice{man, woman};
  }
  return {};
}
