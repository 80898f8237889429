// The keys of a level script's settings and their reading.
#include "game/level/LevelSettings.h"

#include "tvlib/script/NumberConversion.h"
#include "tvlib/script/TLuaStackGuard.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/script/TScript.h"

namespace {

// Booleans read as numbers: their default is the member's own.
constexpr TIntSettingKey kIntKeys[] = {
    {"reqSitSameGuest", &TLevelSettings::reqSitSameGuest},
    {"negativeReq", &TLevelSettings::negativeReq},
    {"map", &TLevelSettings::map},
    {"level", &TLevelSettings::level},
    {"requestAppearTime", &TLevelSettings::requestAppearTime},
    {"totalTime", &TLevelSettings::totalTime},
    {"matchGameDelay", &TLevelSettings::matchGameDelay},
    {"matchGameLength", &TLevelSettings::matchGameLength},
    {"cakeTipChance", &TLevelSettings::cakeTipChance},
    {"cakeTipDelay", &TLevelSettings::cakeTipDelay},
    {"speakerChance", &TLevelSettings::speakerChance},
    {"seatingDifficultyLevel", &TLevelSettings::seatingDifficultyLevel},
    {"patienceBonusTime", &TLevelSettings::patienceBonusTime},
    {"patiencePenaltyTime", &TLevelSettings::patiencePenaltyTime},
    {"musicRequestTime", &TLevelSettings::musicRequestTime},
    {"drinkRequestTime", &TLevelSettings::drinkRequestTime},
    {"matchRequestTime", &TLevelSettings::matchRequestTime},
    {"coffeeRequestTime", &TLevelSettings::coffeeRequestTime},
    {"tissueRequestTime", &TLevelSettings::tissueRequestTime},
    {"lastRequest", &TLevelSettings::lastRequest},
    {"guestLeaveAllow", &TLevelSettings::guestLeaveAllow},
    {"guestRequestTablePercent", &TLevelSettings::guestRequestTablePercent},
    {"highScore", &TLevelSettings::highScore},
    {"passScore", &TLevelSettings::passScore},
    {"maxCoupleHappiness", &TLevelSettings::maxCoupleHappiness},
    {"waitressMaxQueue", &TLevelSettings::waitressMaxQueue},
};

// Read the same way as the int keys: the member's current value is handed over as the fallback, so
// a missing key keeps whatever the struct initialised.
constexpr TStringSettingKey kStringKeys[] = {
    {"mode", &TLevelSettings::mode},
    {"slowMusic", &TLevelSettings::slowMusic},
    {"introBG", &TLevelSettings::introBG},
    {"chair_image", &TLevelSettings::chairImage},
};

// ReadBasicSettings indexes these lists by slot of serverSpeed and plannerSpeed, so each list
// needs as many names as those arrays have slots.
constexpr const char* kServerSpeedKeys[] = {"waitressSpeed1", "waitressSpeed2", "waitressSpeed3"};
constexpr const char* kPlannerSpeedKeys[] = {"velkaSpeed1", "velkaSpeed2", "velkaSpeed3"};

}  // namespace

// Gives callers the key table itself, so they can walk every key the reader uses without keeping a
// second list.
std::span<const TIntSettingKey> IntSettingKeys() {
  return kIntKeys;
}

std::span<const TStringSettingKey> StringSettingKeys() {
  return kStringKeys;
}

// Starts from a default-constructed object and overwrites only what the table supplies; the keys
// outside the two key tables are read one by one below, each with its own rule.
TLevelSettings ReadLevelSettings(const TLuaTable* table) {
  TLevelSettings settings;
  if (!table) return settings;
  // The member's own value is the GetNumber fallback, so an absent "map" stays 1; a present 2.9
  // truncates to 2.
  for (const TIntSettingKey& key : kIntKeys) {
    settings.*key.member =
        tvs::NumberToInt(table->GetNumber(key.key, static_cast<double>(settings.*key.member)));
  }
  for (const TStringSettingKey& key : kStringKeys) {
    settings.*key.member = table->GetString(key.key, settings.*key.member);
  }
  // Only the presence of a "tutorial" table counts; its contents are not read, and the table
  // handed back is deleted here at once.
  const TLuaTable* tutorial = table->GetTable("tutorial");
  settings.tutorial = tutorial != nullptr;
  delete tutorial;
  // Only a whole part of exactly 1 enables it: 1.7 truncates to 1 and enables it, while 2 or 0.9
  // (truncated to 0) leave it false.
  settings.reqSitRandomGuest = tvs::NumberToInt(table->GetNumber("reqSitRandomGuest", 0)) == 1;
  // Any nonzero whole part enables it, so -3 turns it on while 0.5 truncates to 0 and leaves it
  // off.
  settings.blaster = tvs::NumberToInt(table->GetNumber("blaster", 0)) != 0;
  // The fallback "yes" keeps it on when the key is missing, and any string but exactly "no", even
  // "No", also keeps it on.
  settings.needMatchBeforeDance = table->GetString("needMatchBeforeDance", "yes") != "no";
  return settings;
}

// Each missing key reads 0 rather than a default of its own, so one absent speed becomes 0 while
// the others are still read.
TBasicSettings ReadBasicSettings(const TLuaTable* table) {
  TBasicSettings speeds;
  if (!table) return speeds;
  for (size_t i = 0; i < speeds.serverSpeed.size(); ++i) {
    speeds.serverSpeed[i] = static_cast<float>(table->GetNumber(kServerSpeedKeys[i], 0));
    speeds.plannerSpeed[i] = static_cast<float>(table->GetNumber(kPlannerSpeedKeys[i], 0));
  }
  return speeds;
}

// Reads the global straight from the Lua globals table, with the stack guard set up before
// anything is pushed.
double GlobalNumberOr(TScript* script, const char* name, double def) {
  if (!script) return def;
  lua_State* L = script->GetState();
  TLuaStackGuard guard(L);
  lua_pushstring(L, name);
  lua_gettable(L, LUA_GLOBALSINDEX);
  // lua_tonumber gives 0 for a non-nil value that is neither a number nor a numeric string, so a
  // global holding a table yields 0, not def.
  return lua_isnil(L, -1) ? def : lua_tonumber(L, -1);
}

// def passes through the double overload and back again, so a whole-number def comes back
// unchanged when the global is nil.
int GlobalIntOr(TScript* script, const char* name, int def) {
  return tvs::NumberToInt(GlobalNumberOr(script, name, def));
}
