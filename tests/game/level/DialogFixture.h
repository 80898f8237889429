// The level's dialogs on the headless display (GameScreenFixture.h), over the dialogs' cream,
// with the dialogs' window types. Until the level's own harness is there, a plain modal
// window stands in for the level under a dialog.
#pragma once

#include "game/level/TSelectionDialog.h"
#include "game/level/TUpgradeDialog.h"
#include "game/level/UpgradeRules.h"
#include "tests/support/GameScreenFixture.h"

class DialogTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    FillScreenCream();
    Script().RegisterWindowType("SelectionDialog", &TSelectionDialog::Create);
    Script().RegisterWindowType("UpgradeDialog", &TUpgradeDialog::Create);
    RegisterUpgradeScriptNumbers(Script().GetState());
  }

  // A modal window standing for the level the dialogs open over.
  TModalWindow* PushLevel() {
    auto* level = new TModalWindow;
    level->SetName("level");
    level->SetSize(kWidth, kHeight);
    Manager().PushModal(level);
    return level;
  }
};
