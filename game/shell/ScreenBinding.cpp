// The window script of the screens and dialogs.
#include "game/shell/ScreenBinding.h"

#include "tvlib/core/DebugLog.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowScript.h"

TWindowScript* ScreenScript() {
  TWindowManager* manager = TWindowManager::Get();
  return manager ? manager->GetWindowScript() : nullptr;
}

lua_State* ScreenBindingState(const char* owner) {
  TWindowScript* script = ScreenScript();
  // Both a missing window manager and a manager without a script land here: the caller gets null
  // and the owner's name is logged, so BindScreenFunctions binds nothing.
  if (!script) {
    DebugLog("%s: no window script for its functions", owner);
    return nullptr;
  }
  return script->GetState();
}
