// The upgrade dialog's script functions, globals of the window script bound to the dialog
// while it lives: Select(index), UpgradeIt() and SaveUpgrade().
#include "game/level/DialogParts.h"
#include "game/level/TUpgradeDialog.h"

void TUpgradeDialog::BindScriptFunctions() {
  using S = TUpgradeDialog;
  static constexpr TLuaMemberReg<S> kFunctions[] = {
      {"Select", BindMember<&S::Select>},
      {"UpgradeIt", BindMember<&S::UpgradeIt>},
      {"SaveUpgrade", BindMember<&S::SaveUpgrade>},
  };
  BindScreenFunctions(mBindings, "TUpgradeDialog", this, kFunctions);
}
