// Fuzz target: bytes run as a level script (in a state with the script targets' budgets),
// then its tables and numbers read as the level reads them when it loads: `levelSetting`,
// `basicSetting`, the level's global counts and the endless reception's guest numbers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/level/LevelSettings.h"
#include "tests/fuzz/FuzzLog.h"
#include "tests/fuzz/ScriptFuzzRunner.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/script/TScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetFuzzLog("level_settings");
  TScriptLimits limits(tvfuzz::kFuzzScriptBudget);
  lua_State* L = limits.OpenState();
  if (L == nullptr) return 0;
  {
    TScript script(L);
    script.DoLuaString(reinterpret_cast<const char*>(data), static_cast<int>(size));
    std::unique_ptr<TLuaTable> level(script.GetGlobalTable("levelSetting"));
    const TLevelSettings settings = ReadLevelSettings(level.get());
    (void)settings.IsEndless();
    std::unique_ptr<TLuaTable> basic(script.GetGlobalTable("basicSetting"));
    ReadBasicSettings(basic.get());
    for (const char* name :
         {"numServers", "numMoodBoosts", "useZiaAsServer", "guestCreationDelay",
          "guestCreationSpeedIncrease", "minGuestsToCreate", "maxGuestsToCreate"})
      static_cast<void>(GlobalIntOr(&script, name, 0));
    static_cast<void>(GlobalNumberOr(&script, "useWineTable", 0));
  }
  return 0;
}
