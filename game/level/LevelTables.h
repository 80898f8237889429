// A level script's tables besides `levelSetting` and `basicSetting` (LevelSettings.h), read
// into plain values: the guest tables, the story's guest list and reseating times, the
// heroine's scripted problems, the guest types' animations and click areas, the endless
// reception's settings and the tutorial's steps. The level builds its room from these. Each
// number goes through the script runtime's one conversion (toward zero, clamped to int), so
// no value a script writes is undefined here. UI thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/level/EndlessGenerator.h"
#include "tvlib/core/TString.h"
#include "tvlib/script/TLuaTable.h"

class TScript;

// Guest types (rows of `charImg`) and the animations one type may name.
inline constexpr int kCharacterRows = 10;
inline constexpr int kCharacterNames = 13;

// An entry of `gameObject.availableTables`.
struct TGuestTableEntry {
  int tableId = 0;
  TString image;
  int numChairs = 0;
  int x = 0, y = 0;
  TString markImage;
  int colour = 0;  // 1 for a "color" starting with B or b, else 0
};
std::vector<TGuestTableEntry> ReadGuestTables(const TLuaTable* tables);

// An entry of `gameObject.guestList`, with the level's defaults for what it leaves out.
struct TGuestEntry {
  static constexpr int kDefaultStepMs = 800;
  int type = 0;
  int tolerance = 0;
  // The waits before sitting, the gift, the appetizer, the dinner and the cake.
  std::array<int, 5> stepTimes{kDefaultStepMs, kDefaultStepMs, kDefaultStepMs, kDefaultStepMs,
                               kDefaultStepMs};
  int drinkChance = 0, musicChance = 0, resitChance = 0, coffeeChance = 0, tissueChance = 0;
  std::vector<int> likes, dislikes;
  int matchType = -1;
};
// Entries 1, 2, ... up to the first that is not a table.
std::vector<TGuestEntry> ReadGuestList(const TLuaTable* list);

// `gameObject.reseatingList`: the numbers up to the first -1000 or missing one.
std::vector<int> ReadReseatTimes(const TLuaTable* list);

// An entry of `gameObject.velkaEvents`: a scripted problem of the heroine.
struct TVelkaEventEntry {
  int x = 0, y = 0;
  TString effectsPath;
  int delay = 0;
};
std::vector<TVelkaEventEntry> ReadVelkaEvents(const TLuaTable* gameObject);

// The script's global table `name`; null without the script or the table.
std::unique_ptr<TLuaTable> GlobalTable(TScript* script, const char* name);

// `charImg` and `charImgClickArea`: per guest type, its animations up to the first empty name
// and its click area up to the first -1 (the rest keep what `names` and `areas` hold).
void ReadCharacterImages(TScript* script,
                         std::array<std::array<TString, kCharacterNames>, kCharacterRows>* names,
                         std::array<std::array<int, 4>, kCharacterRows>* areas);

// The venue's entry of the global `guestRequestTablePercent`, 0 without one.
int ReadRequestTablePercent(TScript* script, int venue);

// An endless reception's settings: `levelSetting1`, the first goal of `levelSetting` and the
// guest numbers. `complete` is set false when `levelSetting1` lacks one of its two tables.
TEndlessSettings ReadEndlessSettings(TScript* script, bool* complete);

// A step of the global `TutorialSteps`: its action, if any, and its table of triggers. The
// triggers are read after the action has run (ReadTutorialTriggers): an action may change them.
struct TTutorialStep {
  std::unique_ptr<TLuaFunction> action;
  std::unique_ptr<TLuaTable> triggers;
};
// False when the script has no step of that name.
bool FindTutorialStep(TScript* script, const TString& name, TTutorialStep* step);
// Runs a step's action without arguments, with the script's _ALERT as the error handler and
// under the script limits: an error is reported there and the tutorial goes on.
void RunTutorialAction(const TLuaFunction& action);
struct TTutorialTrigger {
  TString condition;
  TString parameter;
  TString next;
};
// Entries 1, 2, ... of a step's triggers up to the first that is not a table.
std::vector<TTutorialTrigger> ReadTutorialTriggers(const TLuaTable* triggers);
