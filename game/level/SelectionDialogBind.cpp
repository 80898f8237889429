// The selection dialog's script functions, globals of the window script bound to the dialog
// while it lives: Select(row, column), PlaceOrder(), SaveSelection(), InitScoring(),
// HideOkButton() and IsSelectDone().
#include "game/level/DialogParts.h"
#include "game/level/TSelectionDialog.h"

void TSelectionDialog::BindScriptFunctions() {
  using S = TSelectionDialog;
  static constexpr TLuaMemberReg<S> kFunctions[] = {
      {"SaveSelection", BindMember<&S::SaveSelection>},
      {"Select", BindMember<&S::Select>},
      {"InitScoring", BindMember<&S::InitScoring>},
      {"HideOkButton", BindMember<&S::HideOkButton>},
      {"PlaceOrder", BindMember<&S::PlaceOrder>},
      {"IsSelectDone", BindMember<&S::IsSelectDone>},
  };
  BindScreenFunctions(mBindings, "TSelectionDialog", this, kFunctions);
}
