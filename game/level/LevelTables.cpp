// The readers of a level script's tables, over the script's tables alone.
#include "game/level/LevelTables.h"

#include <iterator>
#include <tuple>
#include <utility>

#include "game/level/LevelSettings.h"

#include "tvlib/script/NumberConversion.h"
#include "tvlib/script/TLuaStackGuard.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/script/TScript.h"
#include "tvlib/script/TScriptLimits.h"

namespace {

using TTable = std::unique_ptr<TLuaTable>;

// The end marks of the level's number lists.
constexpr double kListEnd = -1.0e9;
// Compared after IntAt's truncation toward zero, so a stored -1000.5 also becomes -1000 and ends
// the list.
constexpr int kReseatListEnd = -1000;

// The key at position i is read into typePercent[i].
constexpr const char* kTypePercentKeys[] = {
    "female01Percent", "female02Percent", "female03Percent", "female04Percent", "male01Percent",
    "male02Percent",   "male03Percent",   "male04Percent",   "unclePercent",    "auntPercent"};
// The two-number table named at position i is read into attributeRanges[i]; this order differs
// from the order of TGuestEntry's step times.
constexpr const char* kAttributeKeys[] = {
    "tolerance",           "waitBeforeSit",        "waitBeforeAppetizer", "waitBeforeDinner",
    "waitBeforeCake",      "waitBeforeGift",       "percentRequestDrink", "percentRequestMusic",
    "percentRequestResit", "percentRequestCoffee", "percentRequestTissue"};
// Stops the build if a slot is added to typePercent without a key here, since the read loop
// indexes this array by slot.
static_assert(std::size(kTypePercentKeys) ==
              std::tuple_size_v<decltype(TEndlessSettings::typePercent)>);
// The same check for attributeRanges and its key list.
static_assert(std::size(kAttributeKeys) ==
              std::tuple_size_v<decltype(TEndlessSettings::attributeRanges)>);

constexpr const char* kStepsTable = "TutorialSteps";

// A null table yields def without a lookup, so callers can pass a table that may be absent.
int IntOf(const TLuaTable* table, const char* key, int def) {
  return table ? tvs::NumberToInt(table->GetNumber(key, def)) : def;
}
// The same by 1-based position.
int IntAt(const TLuaTable* table, int index, int def) {
  return table ? tvs::NumberToInt(table->GetNumberAt(index, def)) : def;
}

// Reads entry[key][1], [2], ... until a value equals kListEnd, which is also the GetNumberAt
// fallback, so the first missing index ends the list; a missing list gives an empty vector. entry
// itself is dereferenced without a check.
std::vector<int> ReadInts(const TLuaTable* entry, const char* key) {
  std::vector<int> values;
  TTable list(entry->GetTable(key));
  for (int i = 1; list; ++i) {
    const double value = list->GetNumberAt(i, kListEnd);
    if (value == kListEnd) break;
    values.push_back(tvs::NumberToInt(value));
  }
  return values;
}

}  // namespace

// Wrapping the raw table in a unique_ptr frees it on every return path of the callers.
std::unique_ptr<TLuaTable> GlobalTable(TScript* script, const char* name) {
  return TTable(script ? script->GetGlobalTable(name) : nullptr);
}

// Walks indexes 1, 2, ... and stops at the first one that is not a table; a null list gives an
// empty vector.
std::vector<TGuestTableEntry> ReadGuestTables(const TLuaTable* tables) {
  std::vector<TGuestTableEntry> entries;
  for (int i = 1; tables; ++i) {
    TTable entry(tables->GetTableAt(i));
    if (!entry) break;
    const TString colour = entry->GetString("color", TString());
    // Only the first character of "color" matters: "Blue" and "black" give colour 1, while "red"
    // or a missing colour give 0.
    const char first = colour.Length() > 0 ? colour.c_str()[0] : '\0';
    // Numeric fields that are missing read 0, and missing strings read as a default TString.
    entries.push_back({IntOf(entry.get(), "tableID", 0), entry->GetString("tableImage", TString()),
                       IntOf(entry.get(), "numChairs", 0), IntOf(entry.get(), "x", 0),
                       IntOf(entry.get(), "y", 0), entry->GetString("markImage", TString()),
                       first == 'B' || first == 'b' ? 1 : 0});
  }
  return entries;
}

// Each guest starts from TGuestEntry's defaults, and only the fields read below are overwritten.
std::vector<TGuestEntry> ReadGuestList(const TLuaTable* list) {
  std::vector<TGuestEntry> guests;
  for (int i = 1; list; ++i) {
    TTable entry(list->GetTableAt(i));
    if (!entry) break;
    TGuestEntry guest;
    const TLuaTable* e = entry.get();
    guest.type = IntOf(e, "type", 0);
    guest.tolerance = IntOf(e, "tolerance", 0);
    // This order, not kAttributeKeys', matches the slots of stepTimes: sitting, gift, appetizer,
    // dinner, cake.
    const char* waits[] = {"waitBeforeSit", "waitBeforeGift", "waitBeforeAppetizer",
                           "waitBeforeDinner", "waitBeforeCake"};
    // The five keys fill the five slots, and a missing wait keeps 800 ms.
    for (size_t w = 0; w < guest.stepTimes.size(); ++w)
      guest.stepTimes[w] = IntOf(e, waits[w], TGuestEntry::kDefaultStepMs);
    guest.drinkChance = IntOf(e, "percentRequestDrink", 0);
    guest.musicChance = IntOf(e, "percentRequestMusic", 0);
    guest.resitChance = IntOf(e, "percentRequestResit", 0);
    guest.coffeeChance = IntOf(e, "percentRequestCoffee", 0);
    guest.tissueChance = IntOf(e, "percentRequestTissue", 0);
    // A missing likes or dislikes list gives an empty vector.
    guest.likes = ReadInts(e, "likes");
    guest.dislikes = ReadInts(e, "dislikes");
    guest.matchType = IntOf(e, "matchType", -1);
    guests.push_back(std::move(guest));
  }
  return guests;
}

// Stops at the first -1000 or the first missing index; for example {300, 500, -1000, 700} gives
// {300, 500}.
std::vector<int> ReadReseatTimes(const TLuaTable* list) {
  std::vector<int> times;
  for (int i = 1; list; ++i) {
    const int time = IntAt(list, i, kReseatListEnd);
    if (time == kReseatListEnd) break;
    times.push_back(time);
  }
  return times;
}

// A null gameObject, or one without velkaEvents, gives no events.
std::vector<TVelkaEventEntry> ReadVelkaEvents(const TLuaTable* gameObject) {
  std::vector<TVelkaEventEntry> events;
  TTable list(gameObject ? gameObject->GetTable("velkaEvents") : nullptr);
  for (int i = 1; list; ++i) {
    TTable entry(list->GetTableAt(i));
    if (!entry) break;
    events.push_back({IntOf(entry.get(), "x", 0), IntOf(entry.get(), "y", 0),
                      entry->GetString("effectsPath", TString()), IntOf(entry.get(), "delay", 0)});
  }
  return events;
}

// Reads at most kCharacterRows rows, with kCharacterNames names and four area values per row, so
// longer script lists are cut off at the array bounds. A row that is not a table stops the whole
// walk.
void ReadCharacterImages(TScript* script,
                         std::array<std::array<TString, kCharacterNames>, kCharacterRows>* names,
                         std::array<std::array<int, 4>, kCharacterRows>* areas) {
  TTable images = GlobalTable(script, "charImg");
  for (int r = 1; images && r <= kCharacterRows; ++r) {
    TTable row(images->GetTableAt(r));
    if (!row) break;
    for (int c = 1; c <= kCharacterNames; ++c) {
      const TString name = row->GetStringAt(c, TString());
      // A name of length 0 ends this row only; the next row is still read.
      if (name.Length() == 0) break;
      (*names)[r - 1][c - 1] = name;
    }
  }
  TTable clickAreas = GlobalTable(script, "charImgClickArea");
  for (int r = 1; clickAreas && r <= kCharacterRows; ++r) {
    TTable row(clickAreas->GetTableAt(r));
    if (!row) break;
    // A value of -1 or a missing value stops the row, so -1 itself is never stored as an area
    // value.
    for (int c = 1; c <= 4; ++c) {
      const int value = IntAt(row.get(), c, -1);
      if (value == -1) break;
      (*areas)[r - 1][c - 1] = value;
    }
  }
}

// venue is a 1-based index into the global list. The temporary table lives until the full
// expression ends, so get() stays valid while IntAt reads it; a missing table or entry gives 0.
int ReadRequestTablePercent(TScript* script, int venue) {
  return IntAt(GlobalTable(script, "guestRequestTablePercent").get(), venue, 0);
}

// complete only reports whether both subtables exist, and reading goes on either way: missing
// parts give 0 for every percent and every range bound.
TEndlessSettings ReadEndlessSettings(TScript* script, bool* complete) {
  TTable extra = GlobalTable(script, "levelSetting1");
  TTable percents(extra ? extra->GetTable("guestListPercentage") : nullptr);
  TTable attributes(extra ? extra->GetTable("guestAttributes") : nullptr);
  *complete = percents && attributes;
  TEndlessSettings e;
  for (size_t i = 0; i < e.typePercent.size(); ++i)
    e.typePercent[i] = IntOf(percents.get(), kTypePercentKeys[i], 0);
  for (size_t i = 0; i < e.attributeRanges.size(); ++i) {
    TTable pair(attributes ? attributes->GetTable(kAttributeKeys[i]) : nullptr);
    // Each attribute is read as a two-element list: tolerance = {3, 7} gives the pair 3 and 7, and
    // a missing attribute gives 0 and 0.
    e.attributeRanges[i] = {IntAt(pair.get(), 1, 0), IntAt(pair.get(), 2, 0)};
  }
  TTable settings = GlobalTable(script, "levelSetting");
  // passScore is read as a list here and only its first entry is used; without a passScore table
  // it is 0.
  TTable pass(settings ? settings->GetTable("passScore") : nullptr);
  e.passScore = IntAt(pass.get(), 1, 0);
  // A script global overrides each default, and fractions truncate, so guestCreationDelay =
  // 45000.7 gives 45000.
  e.creationDelay = GlobalIntOr(script, "guestCreationDelay", 60000);
  e.speedIncrease = GlobalIntOr(script, "guestCreationSpeedIncrease", 10000);
  e.minGuests = GlobalIntOr(script, "minGuestsToCreate", 1);
  e.maxGuests = GlobalIntOr(script, "maxGuestsToCreate", 4);
  return e;
}

// Looks up TutorialSteps[name]. When the table or the step is missing it returns false and leaves
// step untouched; otherwise the reset calls free whatever step held before.
bool FindTutorialStep(TScript* script, const TString& name, TTutorialStep* step) {
  TTable steps = GlobalTable(script, kStepsTable);
  TTable found(steps ? steps->GetTable(name.c_str()) : nullptr);
  if (!found) return false;
  step->triggers.reset(found->GetTable("triggers"));
  step->action.reset(found->GetFunction("action"));
  return true;
}

// _ALERT is pushed first and its absolute index is recorded, so it lies below the function and
// stays on the stack when the call consumes the function. The action is then called with no
// arguments and one result.
void RunTutorialAction(const TLuaFunction& action) {
  lua_State* L = action.GetState();
  TLuaStackGuard guard(L);
  lua_pushstring(L, "_ALERT");
  lua_gettable(L, LUA_GLOBALSINDEX);
  const int handler = lua_gettop(L);
  action.Push();
  TScriptLimits::Call(L, 0, 1, handler);
}

// A missing condition, parameter or next reads as a default TString.
std::vector<TTutorialTrigger> ReadTutorialTriggers(const TLuaTable* triggers) {
  std::vector<TTutorialTrigger> read;
  for (int i = 1; triggers; ++i) {
    TTable trigger(triggers->GetTableAt(i));
    if (!trigger) break;
    read.push_back({trigger->GetString("condition", TString()),
                    trigger->GetString("parameter", TString()),
                    trigger->GetString("next", TString())});
  }
  return read;
}
