// The set-up every test of the game's screens, dialogs and level shares, on the headless
// display: the game's packed content (art, fonts, compiled scripts, strings) mounted from the
// build's game folder beside the test's own loose files, a private user folder, an 800 x 600
// root screen, the window script with its labels localised and its numbers set as the start-up
// leaves them, the profile service over a private preferences store, and a sound manager on the
// hand-stepped null output, so that plays are counted. A fixture registers its window types
// after SetUp and may put another display in place (MakeDisplay). The debug log is printed when
// a test fails.
#pragma once

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "game/shell/DialogTitle.h"
#include "game/shell/ScreenSize.h"
#include "game/shell/ShellScriptFunctions.h"
#include "game/shell/TGameSettings.h"
#include "tests/render/DisplayFixture.h"
#include "tests/render/ReferenceFrame.h"
#include "tests/support/TempDir.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/core/TStringTable.h"
#include "tvlib/media/TSound.h"
#include "tvlib/media/TSoundManager.h"
#include "tvlib/platform/audio/TAudioDevice.h"
#include "tvlib/platform/audio/TManualAudioOutput.h"
#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TModalWindow.h"
#include "tvlib/ui/TScreen.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowScript.h"

class GameScreenTest : public DisplayTest {
 protected:
  static constexpr int kWidth = kScreenWidth;
  static constexpr int kHeight = kScreenHeight;

  void SetUp() override {
    DisplayTest::SetUp();
    std::filesystem::create_directories(dir / "user");
    SetDataFolders((dir / "user").c_str(), (dir / "user").c_str());
    for (const char* package : {"festravask.tvp", "fonts.tvp"}) {
      std::filesystem::create_symlink(std::string(TV_GAME_DIR) + "/assets/" + package,
                                      std::filesystem::path(dir / "assets") / package);
    }
    Mount();
    MakeDisplay();
    if (HasFatalFailure()) return;
    data->soundManager = std::make_unique<TSoundManager>(
        [] { return TAudioDevice::Open(std::make_unique<TManualAudioOutput>()); }, false);
    data->soundManager->Init();
    screen = new TScreen;
    Manager().SetRootWindow(screen);
    platform->InitDisplay(kWidth, kHeight, false);
    screen->SetSize(kWidth, kHeight);  // as the start-up leaves it: dialogs centre on it
    platform->GetStringTable()->Load("strings.xml");
    Manager().AttachScript(new TWindowScript());
    RegisterDialogTitleStyle(Manager().GetWindowScript()->GetState());
    RegisterShellScriptNumbers(Manager().GetWindowScript()->GetState());
    Manager().SetLocalizeLabels(true);
    TGameSettings::Recreate();
  }
  void TearDown() override {
    CloseScreens();
    DisplayTest::TearDown();
  }
  // Windows holding script values go before the script, the script before the profile
  // service.
  void CloseScreens() {
    if (HasFailure()) std::cout << "The debug log:\n" << Log() << "\n";
    if (!data || !data->windowManager) return;
    while (Manager().GetModalStack().size() > 1) Manager().PopModal();
    Manager().DeletePending();
    Manager().AttachScript(nullptr);
    TGameSettings::Destroy();
  }

  // The display the screens draw on: the headless presenter.
  virtual void MakeDisplay() {
    if (!handler) MakeHandler();
  }
  // The dialogs' cream where no window covers the screen.
  void FillScreenCream() {
    const float cream[4] = {0.93f, 0.89f, 0.82f, 1.0f};
    screen->SetFill(true, cream);
  }

  TWindowManager& Manager() { return *data->windowManager; }
  TWindowScript& Script() { return *Manager().GetWindowScript(); }
  TGameSettings& Settings() { return *TGameSettings::Get(); }
  TPrefs& Prefs() { return *Settings().GetPrefs(); }
  int Player() { return Settings().GetCurrentUserIndex(); }

  // Writes a loose file below the assets folder (found before the package's) and indexes it.
  void PutAsset(const std::string& name, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(dir / "assets") / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    Mount();
  }
  // A committed fixture of tests/data/level as a loose asset.
  void PutFixture(const std::string& fixture, const std::string& name) {
    PutAsset(name, ReadWholeFile(std::string(TV_TEST_DATA) + "/level/" + fixture));
  }
  // The same with the first `from` of the fixture written as `to`.
  void PutEditedFixture(const std::string& fixture, const std::string& name,
                        const std::string& from, const std::string& to) {
    std::string text = ReadWholeFile(std::string(TV_TEST_DATA) + "/level/" + fixture);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << fixture << " has no " << from;
    PutAsset(name, text.replace(at, from.size(), to));
  }

  // Opens a layout script as the screens and the level open theirs: a modal dialog named
  // after it, running it.
  TModalWindow* OpenDialog(const char* script) {
    return Manager().PushDialog(script, "", "", script);
  }
  // The window named `name` in the top modal window when it is a `T`.
  template <class T>
  T* Find(const char* name) {
    TModalWindow* top = Manager().GetTopModal();
    return top ? dynamic_cast<T*>(top->FindChild(name, -1)) : nullptr;
  }
  TButton* Button(const char* name) { return Find<TButton>(name); }

  // Moves the clock and runs one tick of the window manager: the top window's tasks, its
  // messages and a frame.
  void Tick(uint32_t ms) {
    clock.now += ms;
    TPlatformEvent tick{kEventTick, 0, 0, 0, 0};
    Manager().HandleEvent(&tick);
  }
  // Runs the window script's message loop, so that button commands run as in the game.
  void WaitForCommands() {
    Script().DoLuaString("return function() while true do WaitForMessage() end end");
  }
  // Successful plays of a sound effect so far (a screen keeps its sounds while it lives).
  int Plays(const char* sound) {
    std::shared_ptr<TSound> effect = TSound::Get(sound, true, TSoundManager::kGroupEffects);
    return effect ? effect->GetData().mNextHandle : -1;
  }
  // The frame shown, 0xRRGGBB.
  TFramePixel Shown() {
    return [this](int x, int y) { return presenter->Pixel(x, y) & 0xFFFFFFu; };
  }

  TScreen* screen = nullptr;
};
