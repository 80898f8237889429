// The main menu and the venue map on the headless display (GameScreenFixture.h), with their
// window types; the menu music goes with the screens. Screens open as the game opens them (a
// layout run in a modal window, or a dialog); input and ticks go through the window manager.
#pragma once

#include <string>

#include "game/frontend/TMainMenu.h"
#include "game/frontend/TMetaMap.h"
#include "game/shell/MenuMusic.h"
#include "game/shell/ScriptModal.h"
#include "tests/support/GameScreenFixture.h"
#include "tvlib/ui/TText.h"

class ScreenTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    Script().RegisterWindowType("MainMenu", &TMainMenu::Create);
    Script().RegisterWindowType("MetaMap", &TMetaMap::Create);
  }
  void TearDown() override {
    // The music goes after the screens, before the sounds.
    CloseScreens();
    ReleaseMenuMusic();
    DisplayTest::TearDown();
  }

  // A value of the current player's, who is made first when there is none: the store keeps a
  // player's values for a player alone.
  void SetPlayerInt(const char* key, int value) {
    if (Player() < 0) Settings().CreateNewUser("Ada");
    Prefs().SetInt(key, value, Player(), false);
  }
  void SetCheatMode(bool on) { platform->SetSetting("cheatmode", on ? "1" : "0"); }

  // A level script under its game name that builds a bare level window, as a level's
  // script does; enough for the screens that start it.
  void PutLevel(const std::string& name) {
    PutAsset(name, "MakeDialog{ Window{ name = \"GameWindow\", x = 0, y = 0, w = 800, h = 600 } }");
  }

  // A layout run in a modal window of its own, as the main script opens the menu.
  TModalWindow* OpenScreen(const char* script) {
    OpenScriptModal(script);
    return Manager().GetTopModal();
  }
  TString TopName() {
    TModalWindow* top = Manager().GetTopModal();
    return top ? top->GetName() : TString();
  }
  // Runs a line in the window script; its global `result` read back as a number or text.
  double LuaNumber(const std::string& expression) {
    Script().DoLuaString(("result = " + expression).c_str());
    return Script().GetGlobalNumber("result");
  }
  TString LuaString(const std::string& expression) {
    Script().DoLuaString(("result = " + expression).c_str());
    return Script().GetGlobalString("result");
  }

  void Tick(uint32_t ms = 16) { GameScreenTest::Tick(ms); }
  void Key(int key, uint32_t modifiers) {
    TPlatformEvent down{kEventKeyDown, static_cast<uint32_t>(key), 0, 0, modifiers};
    Manager().HandleEvent(&down);
  }
  void Click(int x, int y) {
    TPlatformEvent down{kEventLeftDown, 0, x, y, 0};
    Manager().HandleEvent(&down);
    TPlatformEvent up{kEventLeftUp, 0, x, y, 0};
    Manager().HandleEvent(&up);
  }
  // The frame shown, 0xRRGGBB at (x, y).
  using GameScreenTest::Shown;
  uint32_t Shown(int x, int y) { return Shown()(x, y); }
};
