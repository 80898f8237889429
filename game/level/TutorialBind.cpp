// The tutorial's 25 script functions, globals of the window script bound to the controller
// while its level lives; when the level goes, each goes back to what it held before. And the
// text box's place, the numbers kHintX and kHintY.
#include "game/level/TTutorial.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowScript.h"

// Looks up the window script through the window manager; both can be missing, and then nothing is
// bound, a log line is the only trace, and script calls to these names reach none of the
// tutorial's members.
void TTutorial::BindScriptFunctions() {
  TWindowManager* manager = TWindowManager::Get();
  TWindowScript* script = manager ? manager->GetWindowScript() : nullptr;
  if (!script) {
    DebugLog("TTutorial: no window script for its functions");
    return;
  }
  // Each row pairs the global name a level script calls with the member it runs, so renaming a
  // string changes what scripts must call. The table is static and shared; the instance each call
  // runs on comes from the `this` passed to Bind below.
  static constexpr TLuaMemberReg<TTutorial> kFunctions[] = {
      {"TextBox", BindMember<&TTutorial::TextBox>},
      {"HideTextBox", BindMember<&TTutorial::HideTextBox>},
      {"PlaceArrow", BindMember<&TTutorial::PlaceArrow>},
      {"PlaceArrowEntity", BindMember<&TTutorial::PlaceArrowEntity>},
      {"HideArrows", BindMember<&TTutorial::HideArrows>},
      {"PauseRequests", BindMember<&TTutorial::PauseRequests>},
      {"UnpauseRequests", BindMember<&TTutorial::UnpauseRequests>},
      {"PauseSeating", BindMember<&TTutorial::PauseSeating>},
      {"UnpauseSeating", BindMember<&TTutorial::UnpauseSeating>},
      {"PauseSeatingAfterDelay", BindMember<&TTutorial::PauseSeatingAfterDelay>},
      {"PauseWaitress", BindMember<&TTutorial::PauseWaitress>},
      {"UnpauseWaitress", BindMember<&TTutorial::UnpauseWaitress>},
      {"PauseCook", BindMember<&TTutorial::PauseCook>},
      {"UnpauseCook", BindMember<&TTutorial::UnpauseCook>},
      {"PauseDishBin", BindMember<&TTutorial::PauseDishBin>},
      {"UnpauseDishBin", BindMember<&TTutorial::UnpauseDishBin>},
      {"RestrictSeatingToSpecificChairNumber",
       BindMember<&TTutorial::RestrictSeatingToSpecificChairNumber>},
      {"TurnOffRestrictedSeating", BindMember<&TTutorial::TurnOffRestrictedSeating>},
      {"RestrictServerPickUpToGiftsOnly", BindMember<&TTutorial::RestrictServerPickUpToGiftsOnly>},
      {"RestrictServerPickUpToAppetizersOnly",
       BindMember<&TTutorial::RestrictServerPickUpToAppetizersOnly>},
      {"RestrictServerPickUpToDinnersOnly",
       BindMember<&TTutorial::RestrictServerPickUpToDinnersOnly>},
      {"RestrictServerPickUpToCakeOnly", BindMember<&TTutorial::RestrictServerPickUpToCakeOnly>},
      {"PauseServerPickup", BindMember<&TTutorial::PauseServerPickup>},
      {"ServerCanPickUpAnything", BindMember<&TTutorial::ServerCanPickUpAnything>},
      {"StartBridesMaids", BindMember<&TTutorial::StartBridesMaids>},
  };
  // Binds the table into the script's Lua state with this tutorial as the object behind every
  // call, and keeps the bindings in mBindings.
  mBindings.Bind(script->GetState(), this, kFunctions);
  // The text box's place goes to the script as plain numbers, so scripts and code use the same
  // coordinates. They are set through BindNumbers, not through mBindings.
  static constexpr TLuaNumberReg kNumbers[] = {{"kHintX", kHintX}, {"kHintY", kHintY}};
  BindNumbers(script->GetState(), kNumbers);
}
