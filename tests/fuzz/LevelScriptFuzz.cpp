// Fuzz target: bytes run as a level script, then read as the level reads it when it loads:
// `levelSetting`, `basicSetting`, the level's global counts, the guest tables, the story's
// guest list, reseating times and scripted problems, the guest types' animations, the endless
// reception's settings, and the tutorial's steps, entered from "start" along every trigger as
// the tutorial enters them (each step's action run as the tutorial runs it).
//
// The harness stands in for the level's window script without a window system: the shared
// scripts a level reads first ("scripts/levelkit.lua", "scripts/basicSetting.lua") are served
// by ReadFile from the game's assets, and the window builders they call make nothing.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/level/LevelSettings.h"
#include "game/level/LevelTables.h"
#include "tests/fuzz/FuzzLog.h"
#include "tvlib/script/AuxLib.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/script/TScript.h"
#include "tvlib/script/TScriptLimits.h"

namespace {

// A shipped level runs the shared scripts first, some tens of thousands of instructions: the
// budget lets it reach its own tables and lesson, and still ends a looping input quickly.
constexpr TScriptBudget kLevelScriptBudget{200'000, 64u << 20};
// Steps of a lesson walked from "start" (the longest shipped lesson has a few dozen).
constexpr size_t kMaxSteps = 64;

constexpr const char* kWindowStandIns = R"(
function MakeDialog() end
function Bitmap(t) return t end
GameWindow, Button = Bitmap, Bitmap
function Color() return 0 end
function DebugOut() end
function _ALERT() end
)";

const std::map<std::string, std::string>& SharedScripts() {
  static const std::map<std::string, std::string> scripts = [] {
    std::map<std::string, std::string> read;
    for (const char* name : {"scripts/levelkit.lua", "scripts/basicSetting.lua"}) {
      std::ifstream file(std::string(TV_FUZZ_ASSETS "/") + name, std::ios::binary);
      read[name] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return read;
  }();
  return scripts;
}

// ReadFile(name): runs a shared script; any other name reads nothing.
int ReadSharedScript(lua_State* L) {
  const auto& scripts = SharedScripts();
  const auto found = scripts.find(luaL_checkstring(L, 1));
  if (found == scripts.end()) return 0;
  if (luaL_loadbuffer(L, found->second.data(), found->second.size(), found->first.c_str()) != 0)
    return lua_error(L);
  lua_call(L, 0, 0);
  return 0;
}

void WalkLesson(TScript* script) {
  std::set<std::string> entered;
  std::vector<std::string> pending{"start"};
  while (!pending.empty() && entered.size() < kMaxSteps) {
    const std::string name = pending.back();
    pending.pop_back();
    if (!entered.insert(name).second) continue;
    TTutorialStep step;
    if (!FindTutorialStep(script, TString(name.c_str()), &step)) continue;
    if (step.action) RunTutorialAction(*step.action);
    for (const TTutorialTrigger& trigger : ReadTutorialTriggers(step.triggers.get()))
      pending.push_back(trigger.next.c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetFuzzLog("level_script");
  TScriptLimits limits(kLevelScriptBudget);
  lua_State* L = limits.OpenState();
  if (L == nullptr) return 0;
  {
    TScript script(L);
    script.DoLuaString(kWindowStandIns);
    lua_register(L, "ReadFile", ReadSharedScript);
    script.DoLuaString(reinterpret_cast<const char*>(data), static_cast<int>(size));

    std::unique_ptr<TLuaTable> level(script.GetGlobalTable("levelSetting"));
    const TLevelSettings settings = ReadLevelSettings(level.get());
    std::unique_ptr<TLuaTable> basic(script.GetGlobalTable("basicSetting"));
    ReadBasicSettings(basic.get());
    for (const char* name : {"numServers", "numMoodBoosts", "useZiaAsServer"})
      static_cast<void>(GlobalIntOr(&script, name, 0));
    static_cast<void>(GlobalNumberOr(&script, "useWineTable", 0));
    static_cast<void>(ReadRequestTablePercent(&script, settings.map));

    std::array<std::array<TString, kCharacterNames>, kCharacterRows> names;
    std::array<std::array<int, 4>, kCharacterRows> areas{};
    ReadCharacterImages(&script, &names, &areas);

    std::unique_ptr<TLuaTable> gameObject(script.GetGlobalTable("gameObject"));
    if (gameObject) {
      std::unique_ptr<TLuaTable> tables(gameObject->GetTable("availableTables"));
      ReadGuestTables(tables.get());
      std::unique_ptr<TLuaTable> guests(gameObject->GetTable("guestList"));
      ReadGuestList(guests.get());
      std::unique_ptr<TLuaTable> reseats(gameObject->GetTable("reseatingList"));
      ReadReseatTimes(reseats.get());
      ReadVelkaEvents(gameObject.get());
    }
    bool complete = false;
    ReadEndlessSettings(&script, &complete);
    WalkLesson(&script);
  }
  return 0;
}
