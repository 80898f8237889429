// The pause menu (window type "PauseMenu"), opened by a paused level over itself: it marks
// the player as being in the pause menu ("inPauseMenu" = 1; the main menu and the venue map
// set it back to 0) and shows the mute box ("mutebox") as the player's "soundoff" stands. Its
// script resumes or ends the level through the level's own script function; the script
// function DeliverMsg hands the resume message (type kPauseResume) to the top modal
// window. P and Esc close it as Resume does. UI thread only.
#pragma once

#include "tvlib/script/TLuaBindings.h"
#include "tvlib/ui/TWindow.h"

class TPauseMenu : public TWindow {
 public:
  // Marks the player and binds DeliverMsg.
  TPauseMenu();
  ~TPauseMenu() override;

  TV_WINDOW_TYPE(TPauseMenu, TWindow)

  // Shows the mute state and takes the keys.
  void PostCreate() override;
  // P and Esc press Resume.
  bool OnKeyDown(int key, uint32_t modifiers) override;

  // --- Script function ----------------------------------------------------------------
  // The argument is not used.
  void DeliverMsg(int unused);

 private:
  // The script function's registration (PauseMenuBind.cpp).
  void BindScriptFunctions();

  TLuaBindings mBindings;
};
