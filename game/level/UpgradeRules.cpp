// Owned upgrades, the offer walk and the stored lists.
#include "game/level/UpgradeRules.h"

#include <algorithm>

#include "game/level/StoredInts.h"

namespace {

// Zero and negatives are not upgrades; 0 marks an empty slot.
bool IsUpgrade(int n) {
  return n >= 1 && n <= kUpgradeCount;
}

// The values above 0 of the first `count` slots.
std::vector<int> UpgradesInSlots(const TUpgradeSlots& slots, int count) {
  std::vector<int> upgrades;
  // Clamped so a negative count reads nothing and one above ten reads all slots. For example,
  // level 1 gives count 0 and an empty list.
  const int last = std::clamp(count, 0, kUpgradeSlots);
  for (int i = 0; i < last; ++i) {
    // Keeps any positive value, in slot order, without checking it against 32.
    if (slots[static_cast<size_t>(i)] > 0) upgrades.push_back(slots[static_cast<size_t>(i)]);
  }
  return upgrades;
}

}  // namespace

TString StoryUpgradeKey(int map) {
  return TString::Format("levelUpgrade%d", map);
}

TOwnedUpgrades OwnedUpgrades(const TUpgradeSlots& slots, int count) {
  TOwnedUpgrades owned;
  const int last = std::clamp(count, 0, kUpgradeSlots);
  for (int i = 0; i < last; ++i) {
    // Values outside 1 to 32 are skipped, which keeps the bitset index in range.
    if (IsUpgrade(slots[static_cast<size_t>(i)]))
      owned.set(static_cast<size_t>(slots[static_cast<size_t>(i)]));
  }
  return owned;
}

TUpgradeOffer OfferUpgrades(const std::vector<int>& priority, const std::function<int(int)>& prereq,
                            const TOwnedUpgrades& owned) {
  TUpgradeOffer offer;
  // -1 marks the places that are never filled.
  offer.fill(-1);
  // Guards against an upgrade listed twice in the priority list taking two places.
  TOwnedUpgrades offered;
  size_t count = 0;
  for (int n : priority) {
    if (n <= 0 || count == offer.size()) break;
    if (!IsUpgrade(n) || owned[static_cast<size_t>(n)] || offered[static_cast<size_t>(n)]) continue;
    const int needs = prereq(n);
    // A prerequisite of 0 means none is needed. A negative one, or one above 32, fails IsUpgrade
    // and is never met. For example, with prereq(2) = 1 and 1 owned, upgrade 2 is offered.
    const bool met = needs == 0 || (IsUpgrade(needs) && owned[static_cast<size_t>(needs)]);
    if (!met) continue;
    offered.set(static_cast<size_t>(n));
    offer[count++] = n;
  }
  return offer;
}

int StoryUpgradeSlot(int level) {
  // Levels 1 to 10 map to slots 0 to 9.
  return level >= 1 && level <= kLevelsPerVenue ? level - 1 : -1;
}

std::vector<int> StoryUpgradesToApply(const TUpgradeSlots& slots, int level) {
  // Level 3 reads slots 0 and 1, the choices made after levels 1 and 2.
  return UpgradesInSlots(slots, level - 1);
}

std::vector<int> LevelUpgrades(const TUpgradeSlots& slots, bool endless, int level, int taken) {
  return endless ? UpgradesInSlots(slots, taken) : StoryUpgradesToApply(slots, level);
}

TUpgradeSlots LoadUpgradeSlots(TPrefs& prefs, const TString& key, int player) {
  // Zero-initialized, so slots that LoadInts leaves untouched stay at 0, the empty value.
  TUpgradeSlots slots{};
  LoadInts(prefs, key, slots.data(), kUpgradeSlots, player);
  return slots;
}

void StoreUpgradeSlots(TPrefs& prefs, const TString& key, const TUpgradeSlots& slots, int player) {
  StoreInts(prefs, key, slots.data(), kUpgradeSlots, player);
}
