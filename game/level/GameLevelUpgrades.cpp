// The level's upgrades: which of the stored upgrades it has (the story's chosen after the
// levels before it, the endless reception's taken so far) and applying them at load.
#include "game/level/TGameLevel.h"
#include "game/level/UpgradeRules.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/core/TPrefs.h"

std::vector<int> TGameLevel::LevelUpgrades() const {
  return ::LevelUpgrades(mUpgradeFlags, mKind.TakesUpgradesInPlay(), mLevel,
                         mReception.GetUpgradesTaken());
}

bool TGameLevel::HasUpgrade(int id) const {
  for (int upgrade : LevelUpgrades()) {
    if (upgrade == id) return true;
  }
  return false;
}

void TGameLevel::ApplyUpgrades() {
  if (!mKind.TakesUpgradesInPlay()) {
    mUpgradeFlags.fill(0);
    TGameSettings* settings = TGameSettings::Get();
    if (TPrefs* prefs = settings ? settings->GetPrefs() : nullptr)
      mUpgradeFlags = LoadUpgradeSlots(*prefs, StoryUpgradeKey(mVenue), CurrentPlayer());
  }
  mPatienceBonus = 0;
  for (int upgrade : LevelUpgrades()) ApplyUpgrade(upgrade);
}
