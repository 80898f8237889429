// The screens the menu opens (options, players, credits, pause) on the headless display
// (GameScreenFixture.h), over the dialogs' cream, with their window types; group volumes read
// back from the sound manager. Input goes through the window manager as the platform hands
// it.
#pragma once

#include <initializer_list>
#include <string>

#include "game/frontend/TChoosePlayer.h"
#include "game/frontend/TCredits.h"
#include "game/frontend/TEnterName.h"
#include "game/frontend/TOptions.h"
#include "game/frontend/TPauseMenu.h"
#include "game/frontend/TSlider.h"
#include "tests/support/GameScreenFixture.h"

class MenuScreenTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    if (HasFatalFailure()) return;
    FillScreenCream();
    for (auto [name, create] : {std::pair{"OptionsWindow", &TOptions::Create},
                                {"Slider", &TSlider::Create},
                                {"ChoosePlayerWindow", &TChoosePlayer::Create},
                                {"CreditsWindow", &TCredits::Create},
                                {"EnterNameWindow", &TEnterName::Create},
                                {"PauseMenu", &TPauseMenu::Create}}) {
      Script().RegisterWindowType(name, create);
    }
  }

  TSoundManager& Sound() { return *data->soundManager; }
  void Lua(const std::string& code) { Script().DoLuaString(code.c_str()); }

  // Opens a layout script as the menus open their screens: a modal window running it.
  TModalWindow* Open(const char* script) { return OpenDialog(script); }
  static bool Shows(TWindow* window) { return window && window->IsVisible(); }

  // One platform event through the window manager, at a point of the screen.
  void Send(uint32_t type, int x = 0, int y = 0, uint32_t param = 0, uint32_t param2 = 0) {
    TPlatformEvent event;
    MakePlatformEvent(&event, type, x, y, param, param2);
    Manager().HandleEvent(&event);
    Manager().DrainQueue();
  }
  // Characters as the platform hands them, one code point each.
  void Type(std::initializer_list<uint32_t> codes) {
    for (uint32_t code : codes) Send(kEventChar, 0, 0, code);
  }
  // A left click in the middle of the window.
  void Click(TWindow* window) {
    const TRect r = window->GetScreenRect();
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    Send(kEventMouseMove, x, y);
    Send(kEventLeftDown, x, y);
    Send(kEventLeftUp, x, y);
  }
  // Moves the clock and runs one tick of the window manager: the top window's tasks, its
  // messages and a frame; then the messages it left.
  void Tick(uint32_t ms) {
    GameScreenTest::Tick(ms);
    Manager().DrainQueue();
  }
  // Draws the whole frame and writes it as `name` in the test's folder.
  void Frame(const std::string& name) {
    Manager().RequestFullRedraw();
    Tick(16);
    ASSERT_TRUE(WriteFramePng(name, kWidth, kHeight, Shown())) << name;
  }
};
