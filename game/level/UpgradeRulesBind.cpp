// The upgrades' names as globals of a script (UpgradeRules.h), apart from the rules so that
// those build alone.
#include "game/level/UpgradeRules.h"
#include "tvlib/script/TLuaBindings.h"

// Each global's name matches the C++ constant's name, so scripts refer to upgrades by the same
// names the code uses.
void RegisterUpgradeScriptNumbers(lua_State* L) {
  // A new upgrade constant reaches scripts only once a row for it is added here. The table is
  // static and built at compile time.
  static constexpr TLuaNumberReg kNumbers[] = {
      {"kUpgradeCount", kUpgradeCount},
      {"kUpgradeTastierAppetizer", kUpgradeTastierAppetizer},
      {"kUpgradeTastierAppetizer2", kUpgradeTastierAppetizer2},
      {"kUpgradeTastierDinner", kUpgradeTastierDinner},
      {"kUpgradeTastierDinner2", kUpgradeTastierDinner2},
      {"kUpgradeComfyChairs", kUpgradeComfyChairs},
      {"kUpgradeComfyChairs2", kUpgradeComfyChairs2},
      {"kUpgradeFasterChef", kUpgradeFasterChef},
      {"kUpgradeFasterChef2", kUpgradeFasterChef2},
      {"kUpgradeFancyCake", kUpgradeFancyCake},
      {"kUpgradeFanciestCake", kUpgradeFanciestCake},
      {"kUpgradeLargerChefTable", kUpgradeLargerChefTable},
      {"kUpgradeLargerChefTable2", kUpgradeLargerChefTable2},
      {"kUpgradeBand", kUpgradeBand},
      {"kUpgradeAwesomeBand", kUpgradeAwesomeBand},
      {"kUpgradeRefreshingDrinks", kUpgradeRefreshingDrinks},
      {"kUpgradeRefreshingDrinks2", kUpgradeRefreshingDrinks2},
      {"kUpgradeBetterDancing", kUpgradeBetterDancing},
      {"kUpgradeBetterDancing2", kUpgradeBetterDancing2},
      {"kUpgradeSpeedierServers", kUpgradeSpeedierServers},
      {"kUpgradeSpeedierServers2", kUpgradeSpeedierServers2},
      {"kUpgradeSpeedierVelka", kUpgradeSpeedierVelka},
      {"kUpgradeSpeedierVelka2", kUpgradeSpeedierVelka2},
  };
  // Sets every row of the table as a global number in `L`.
  BindNumbers(L, kNumbers);
}
