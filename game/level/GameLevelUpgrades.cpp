// The level's upgrades: which of the stored upgrades it has (the story's chosen after the
// levels before it, the endless reception's taken so far) and applying them at load.
#include "game/level/TGameLevel.h"
#include "game/level/UpgradeRules.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/core/TPrefs.h"

std::vector<int> TGameLevel::LevelUpgrades() const {
  return ::LevelUpgrades(mUpgraded.flags, mIdentity.kind.TakesUpgradesInPlay(), mIdentity.level,
                         mReception.GetUpgradesTaken());
}

bool TGameLevel::HasUpgrade(int id) const {
  // The upgrade list is rebuilt from the stored flags on every call, then scanned for the id.
  for (int upgrade : LevelUpgrades()) {
    if (upgrade == id) return true;
  }
  return false;
}

int TGameLevel::CountUpgrades(int first, int second) const {
  // Gives 0 to 2; each id is checked once, so a list holding the same id twice still counts it
  // once.
  return (HasUpgrade(first) ? 1 : 0) + (HasUpgrade(second) ? 1 : 0);
}

bool TGameLevel::HasComfyChairs() const {
  return CountUpgrades(kUpgradeComfyChairs, kUpgradeComfyChairs2) > 0;
}

bool TGameLevel::HasBand() const {
  return CountUpgrades(kUpgradeBand, kUpgradeAwesomeBand) > 0;
}

int TGameLevel::LargerChefTableUpgrades() const {
  return CountUpgrades(kUpgradeLargerChefTable, kUpgradeLargerChefTable2);
}

int TGameLevel::FasterChefUpgrades() const {
  return CountUpgrades(kUpgradeFasterChef, kUpgradeFasterChef2);
}

void TGameLevel::ApplyUpgrades() {
  // Levels that take no upgrades in play reload their flags from the prefs under the venue's key
  // for the current player; without settings or prefs the flags stay zeroed by the fill.
  if (!mIdentity.kind.TakesUpgradesInPlay()) {
    mUpgraded.flags.fill(0);
    TGameSettings* settings = TGameSettings::Get();
    if (TPrefs* prefs = settings ? settings->GetPrefs() : nullptr)
      mUpgraded.flags = LoadUpgradeSlots(*prefs, StoryUpgradeKey(mIdentity.venue), CurrentPlayer());
  }
  // The patience bonus starts from zero before ApplyUpgrade runs once for each upgrade in the
  // list.
  mUpgraded.patienceBonus = 0;
  for (int upgrade : LevelUpgrades()) ApplyUpgrade(upgrade);
}
