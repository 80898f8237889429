// The headless level harness, shared by every test of the level:
//   - the display: the headless presenter (no window system) under the real display handler,
//     so textures load from the game's packed art with their real pixel sizes and hit tests
//     and bounds work as in the game;
//   - the sound: a sound manager on the hand-stepped null output; Plays(file) reads how often
//     a sound was started, the level's log of what played;
//   - the clock: the platform clock stands still until the test moves it; RunTicks(n) moves it
//     by 20 ms n times and each time, as the game's event loop does, runs the platform's tasks
//     (the sprites' animation scripts) and then the window manager's tick (the top modal
//     window's tasks, so the level's task, then its messages and a frame);
//   - input: Click, Press, Move and Release send engine events through the window manager, as
//     the game loop does; Key sends a key press;
//   - frames: Frame(name) draws the screen and writes it as a PNG beside the test's output;
//   - content: the game's packed art, fonts, strings and scripts, with the test's own loose
//     files over them: level scripts from tests/data/level (PutFixture) or written inline
//     (PutAsset), the profile service on a private preferences store.
// StartLevel opens a level script as the game does and answers its level window.
#pragma once

#include <memory>
#include <string>

#include "game/level/LevelAssets.h"
#include "game/level/PlanningRecord.h"
#include "game/level/TGameLevel.h"
#include "game/level/TSelectionDialog.h"
#include "game/level/TUpgradeDialog.h"
#include "game/level/UpgradeRules.h"
#include "game/shell/LevelLaunch.h"
#include "tests/support/GameScreenFixture.h"
#include "tvlib/core/TTaskList.h"
#include "tvlib/ui/TMessage.h"

class LevelTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    Script().RegisterWindowType("GameWindow", &TGameLevel::Create);
    Script().RegisterWindowType("SelectionDialog", &TSelectionDialog::Create);
    Script().RegisterWindowType("UpgradeDialog", &TUpgradeDialog::Create);
    RegisterUpgradeScriptNumbers(Script().GetState());
    platform->SetSetting(TGameLevel::kSeedSetting, "1");
  }

  // Opens the level script as the venue map does; the level window it built, or null.
  TGameLevel* StartLevel(const std::string& script) {
    if (!OpenLevelScript(script.c_str())) return nullptr;
    TModalWindow* top = Manager().GetTopModal();
    return top ? dynamic_cast<TGameLevel*>(top->FindChild("GameWindow", -1)) : nullptr;
  }
  // A fixture with its first `from` written as `to`, under its game name, opened.
  TGameLevel* StartEdited(const std::string& fixture, const std::string& name,
                          const std::string& from, const std::string& to) {
    PutEditedFixture(fixture, name, from, to);
    return HasFatalFailure() ? nullptr : StartLevel("assets/" + name);
  }
  // A fixture level script under its game name, opened and loaded through its ten steps.
  TGameLevel* StartLoaded(const std::string& fixture, const std::string& name) {
    PutFixture(fixture, name);
    TGameLevel* level = StartLevel(name);
    if (level) RunTicks(TGameLevel::kLastLoadStep + 1);
    return level;
  }

  // Gives the level a button's command, as the button does.
  void Message(TGameLevel* level, const char* name) {
    TMessage message(55, name);
    level->OnMessage(&message);
  }
  // Passes the level's introduction as its "continue" button does.
  void Continue(TGameLevel* level) { Message(level, "continue"); }
  // A started level ticked through its loading, past its introduction and its planning
  // choice: the level serves. Null stays null.
  TGameLevel* ServeStarted(TGameLevel* level) {
    if (!level) return nullptr;
    RunTicks(TGameLevel::kLastLoadStep + 2);
    Continue(level);
    SkipPlanning(level);
    return level;
  }
  // Closes the planning choice a story level opened after its introduction, as a selection
  // screen closed without a pick does: the level sets the room up from the stored record and
  // serves. Levels of the shipped story all have their selection screen.
  void SkipPlanning(TGameLevel* level) {
    if (!level || level->GetState() != TGameLevel::kPlanningChoice) return;
    Manager().PopModal();
    Prefs().SetInt(kSelectionDoneKey, 1, -1, true);
    RunTicks(1);
  }
  // One tick of the event loop: the clock moves, the platform's tasks (the sprites'
  // animation scripts) run, then the window manager's tick.
  void Tick(uint32_t ms) {
    clock.now += ms;
    platform->GetTaskList()->Run(kTimerPhase);
    GameScreenTest::Tick(0);
  }
  // n level ticks of 20 ms.
  void RunTicks(int n) {
    for (int i = 0; i < n; ++i) Tick(TGameLevel::kTickMs);
  }

  void Send(uint32_t type, int x, int y, uint32_t param = 0) {
    TPlatformEvent event{type, param, x, y, 0};
    Manager().HandleEvent(&event);
  }
  void Press(int x, int y) { Send(kEventLeftDown, x, y); }
  void Move(int x, int y) { Send(kEventMouseMove, x, y); }
  void Release(int x, int y) { Send(kEventLeftUp, x, y); }
  void Click(int x, int y) {
    Move(x, y);
    Press(x, y);
    Release(x, y);
  }
  // A press at one point, a move and a release at another.
  void Drag(int fromX, int fromY, int toX, int toY) {
    Move(fromX, fromY);
    Press(fromX, fromY);
    Move(toX, toY);
    Release(toX, toY);
  }
  void Key(int key) { Send(kEventKeyDown, 0, 0, static_cast<uint32_t>(key)); }
  // The button of the top screen clicked in its middle, and the script's commands run; false
  // when the top screen has no such button.
  bool ClickButton(const char* name) {
    TModalWindow* top = Manager().GetTopModal();
    TWindow* button = top ? top->FindChild(name, -1) : nullptr;
    if (!button) return false;
    WaitForCommands();
    const TRect r = button->GetScreenRect();
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (int i = 0; i < 3; ++i) {
      RunTicks(1);
      Manager().DeletePending();
    }
    return true;
  }

  // How often the sound was started so far (the level keeps its sounds while it lives).
  int Plays(const char* sound, bool inMemory = true) {
    const TString file = ResolveAssetName(sound, TAssetKind::kSound);
    std::shared_ptr<TSound> effect =
        TSound::Get(file.c_str(), inMemory,
                    inMemory ? TSoundManager::kGroupEffects : TSoundManager::kGroupMusic);
    return effect ? effect->GetData().mNextHandle : -1;
  }

  // Draws a whole frame and writes it as `name` in the test's folder, for looking at.
  void Frame(const std::string& name) {
    Manager().RequestFullRedraw();
    Manager().DrawAll();
    ASSERT_TRUE(WriteFramePng(name, kWidth, kHeight, Shown())) << name;
  }
};
