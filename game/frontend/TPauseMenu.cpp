// The pause menu: the player's mark, the mute box and the resume message.
#include "game/frontend/TPauseMenu.h"

#include "game/frontend/ScreenParts.h"
#include "game/shell/PauseActions.h"
#include "game/shell/PlayerPrefs.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TMessage.h"
#include "tvlib/ui/TModalWindow.h"
#include "tvlib/ui/TWindowManager.h"

namespace {

constexpr int kEscapeKey = 27;

}  // namespace

TPauseMenu::TPauseMenu() {
  WritePlayerInt("inPauseMenu", 1, CurrentPlayer());
  BindScriptFunctions();
}

TPauseMenu::~TPauseMenu() = default;

void TPauseMenu::PostCreate() {
  if (TButton* box = FindChildOf<TButton>(this, "mutebox")) {
    box->SetChecked(ReadPlayerInt("soundoff", 0, SoundSettingsPlayer()) == 1);
  }
  // The keys that paused the level resume it from here: the menu takes the focus whenever its
  // screen gets it (the level gives it to the screen once it is open, and the screen gets it
  // back after the question of the quit button).
  if (TModalWindow* screen = FindModalAncestor()) screen->SetFocusChild(this);
  if (TWindowManager* manager = TWindowManager::Get()) manager->SetFocus(this);
}

// P and Esc, which open the menu, close it again as Resume does.
bool TPauseMenu::OnKeyDown(int key, uint32_t /*modifiers*/) {
  if (key != 'P' && key != 'p' && key != kEscapeKey) return false;
  if (TButton* resume = FindChildOf<TButton>(this, "resume")) resume->Fire();
  return true;
}

void TPauseMenu::DeliverMsg(int /*unused*/) {
  TWindowManager* manager = TWindowManager::Get();
  TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
  if (!top) return;
  TMessage resume(kPauseResume, "");
  top->OnMessage(&resume);
}
