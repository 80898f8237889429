// The tutorial's steps: entering a step of the level script's `TutorialSteps` (its action,
// then its triggers) and posting gameplay events against the current step's triggers.
#include <memory>

#include "game/level/TTutorial.h"
#include "game/level/TutorialMatch.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraSprite.h"
#include "tvlib/script/TLuaStackGuard.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/script/TScript.h"
#include "tvlib/script/TScriptLimits.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowScript.h"

namespace {

constexpr const char* kStepsTable = "TutorialSteps";
constexpr const char* kFirstStep = "start";

// Runs the action without arguments and one result, with the script's _ALERT as the error
// handler: an error is reported there and the tutorial goes on.
void RunAction(const TLuaFunction& action) {
  lua_State* L = action.GetState();
  TLuaStackGuard guard(L);
  lua_pushstring(L, "_ALERT");
  lua_gettable(L, LUA_GLOBALSINDEX);
  const int handler = lua_gettop(L);
  action.Push();
  TScriptLimits::Call(L, 0, 1, handler);
}

}  // namespace

void TTutorial::Start() {
  mStepName = kFirstStep;
  GoToStep(kFirstStep);
}

void TTutorial::GoToStep(const TString& name) {
  mTriggers.clear();
  mStepName = name;
  TWindowManager* manager = TWindowManager::Get();
  TScript* script = manager ? manager->GetWindowScript() : nullptr;
  if (!script) return;
  const std::unique_ptr<TLuaTable> steps(script->GetGlobalTable(kStepsTable));
  if (!steps) return;
  const std::unique_ptr<TLuaTable> step(steps->GetTable(name.c_str()));
  if (!step) return;
  const std::unique_ptr<TLuaTable> triggers(step->GetTable("triggers"));
  const std::unique_ptr<TLuaFunction> action(step->GetFunction("action"));
  if (action) RunAction(*action);
  if (triggers) ReadTriggers(triggers.get());
}

void TTutorial::ReadTriggers(const TLuaTable* triggers) {
  for (int i = 1;; ++i) {
    const std::unique_ptr<TLuaTable> trigger(triggers->GetTableAt(i));
    if (!trigger) break;
    mTriggers.push_back(TTrigger{trigger->GetString("condition", TString()),
                                 trigger->GetString("parameter", TString()),
                                 trigger->GetString("next", TString())});
  }
}

void TTutorial::PostEvent(const TString& condition, int value) {
  for (const TTrigger& trigger : mTriggers) {
    if (trigger.condition != condition) continue;
    if (!MatchTutorialParameter(condition, trigger.parameter, value)) continue;
    const TString next = trigger.next;  // entering the step replaces the triggers
    GoToStep(next);
    return;
  }
}

void TTutorial::PostEventWithValue(const TString& condition, int value,
                                   const std::shared_ptr<TFestraGuest>& guest) {
  mSubjectGuest = guest;
  PostEvent(condition, value);
}

// An item on a guest's tray or table belongs to that guest.
void TTutorial::PostEventAboutItem(const TString& condition, int value,
                                   const std::shared_ptr<TFestraSprite>& item) {
  mSubjectItem = item;
  TSprite* parent = item ? item->GetParent() : nullptr;
  if (auto* guest = dynamic_cast<TFestraGuest*>(parent))
    mSubjectGuest = std::static_pointer_cast<TFestraGuest>(guest->shared_from_this());
  PostEvent(condition, value);
}

void TTutorial::PostEventAboutItemAndGuest(const TString& condition, int value,
                                           const std::shared_ptr<TFestraSprite>& item,
                                           const std::shared_ptr<TFestraGuest>& guest) {
  mSubjectItem = item;
  mSubjectGuest = guest;
  PostEvent(condition, value);
}
