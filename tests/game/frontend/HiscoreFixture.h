// The hiscore screens on the headless display (GameScreenFixture.h), over the dialogs' cream,
// with the "HiscoreWindow" type, the player "Velka", and a hiscore service whose online
// answers the test scripts (ScriptedHiscores.h).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "game/frontend/THiscore.h"
#include "game/frontend/THiscoreSubmit.h"
#include "tests/game/frontend/ScriptedHiscores.h"
#include "tests/support/GameScreenFixture.h"
#include "tvlib/ui/TText.h"
#include "tvlib/ui/TTextEdit.h"

// The text the online service reports when it cannot reach its server.
inline constexpr char kNoServer[] = "Unable to connect to server. Please try again later.";

class HiscoreTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    if (HasFatalFailure()) return;
    FillScreenCream();
    Manager().AddWindowType("HiscoreWindow", &THiscore::Create);
    Settings().CreateNewUser("Velka");
  }

  // Puts the scripted service in place of the real one; it is the profile service's.
  TScriptedHiscores& Scripted() {
    auto owned = std::make_unique<TScriptedHiscores>(data->settings);
    service = owned.get();
    Settings().UseHiscores(std::move(owned));
    return *service;
  }
  // Local scores of the current player in the current game mode.
  void AddLocalScores(std::initializer_list<int> scores) {
    for (int score : scores) Settings().GetHiscores()->AddLocalScore(score, false, "", nullptr);
  }

  // Opens the hiscore screen as the menu does: a modal window running its script.
  THiscore* Open() {
    auto* modal = new TModalWindow;
    modal->SetName("scripts/hiscore.lua");
    Manager().PushModal(modal);
    Manager().RunWindowScript(modal, "scripts/hiscore.lua");
    hiscore = dynamic_cast<THiscore*>(modal->FindChild("hiscore", -1));
    return hiscore;
  }
  TText* Text(const char* name) { return Find<TText>(name); }
  TString TextOf(const char* name) {
    TText* text = Text(name);
    return text ? text->GetText() : TString("(none)");
  }
  // Whether the named window of the top screen is there and shows.
  bool Shows(const char* name) {
    TWindow* window = Find<TWindow>(name);
    return window && window->IsVisible();
  }
  // Presses the named button of the top screen as a click does, and delivers its message.
  void Click(const char* name) {
    TButton* button = Find<TButton>(name);
    ASSERT_NE(button, nullptr) << name;
    button->Fire();
    Manager().DrainQueue();
  }
  // Clicks the middle of the named window of the top screen with the mouse.
  void MouseClick(const char* name) {
    TWindow* window = Find<TWindow>(name);
    ASSERT_NE(window, nullptr) << name;
    const TRect rect = window->GetScreenRect();
    const int x = (rect.left + rect.right) / 2;
    const int y = (rect.top + rect.bottom) / 2;
    for (uint32_t type : {kEventMouseMove, kEventLeftDown, kEventLeftUp}) {
      TPlatformEvent event{type, 0, x, y, 0};
      Manager().HandleEvent(&event);
    }
    Manager().DrainQueue();
  }
  // Types into the named edit of the top screen and delivers its change messages.
  void Type(const char* name, const std::string& text) {
    TTextEdit* edit = Find<TTextEdit>(name);
    ASSERT_NE(edit, nullptr) << name;
    Manager().SetFocus(edit);
    for (char c : text) edit->OnChar(static_cast<unsigned char>(c));
    Manager().DrainQueue();
  }
  void Backspace(const char* name, int times) {
    TTextEdit* edit = Find<TTextEdit>(name);
    ASSERT_NE(edit, nullptr) << name;
    for (int i = 0; i < times; ++i) edit->OnChar(8);
    Manager().DrainQueue();
  }
  void Tick(uint32_t ms = 20) { GameScreenTest::Tick(ms); }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) Tick();
  }

  TScriptedHiscores* service = nullptr;
  THiscore* hiscore = nullptr;
};
