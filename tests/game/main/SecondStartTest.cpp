// A second start of the program on an X server of its own without a window manager: it hands
// over to the running copy, which must come back to the player whatever window had the
// keyboard meanwhile: it takes the focus and draws what is typed into it (the issue met was a
// copy left inactive, drawing nothing and taking no keys until the next click). Pictures of
// the name box before and after the handover are kept in the test's folder
// (second_start_before.png, second_start_after.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDisplayOpen.h"
#include "tests/support/XPrivateServer.h"

// Last: Xlib's macros.
#include "tests/game/main/GameScreens.h"
#include "tests/game/main/XHost.h"
#include "tests/support/XGamePlayer.h"

namespace {

// The name box's edit field, in the 800 x 600 frame: where the typed name shows.
constexpr TFramePoint kNameFieldFrom{290, 282};
constexpr TFramePoint kNameFieldTo{400, 302};

class SecondStartTest : public testing::Test {
 protected:
  void TearDown() override {
    mFirst.reset();
    mPlayer.reset();
    if (mDisplay) XCloseDisplay(mDisplay);
  }

  std::unique_ptr<TChildProcess> StartGame(const std::string& output) {
    return std::make_unique<TChildProcess>(
        std::vector<std::string>{TV_GAME_PROGRAM},
        TChildProcess::TEnvironment{{"DISPLAY", mServer->Name()},
                                    {"TV_WINDOW_BACKEND", "sdl"},
                                    {"XDG_DATA_HOME", mDir / "data"},
                                    {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}},
        mDir.Path().string(), mDir / output);
  }
  // Dark pixels of the name field in the last picture: the letters typed into it.
  int InkInTheNameField() const {
    int ink = 0;
    for (int y = kNameFieldFrom.y; y < kNameFieldTo.y; ++y)
      for (int x = kNameFieldFrom.x; x < kNameFieldTo.x; ++x) {
        const uint32_t p = mPlayer->PixelAt(x, y);
        ink += ((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
      }
    return ink;
  }
  // Presses the letters with XTest, leaving the keyboard's focus where it is.
  void Type(const char* letters) {
    for (const char* c = letters; *c; ++c) {
      const KeyCode code = XKeysymToKeycode(mDisplay, XK_a + (*c - 'a'));
      XTestFakeKeyEvent(mDisplay, code, True, CurrentTime);
      XTestFakeKeyEvent(mDisplay, code, False, CurrentTime);
      XSync(mDisplay, False);
    }
  }

  TTempDir mDir;
  std::unique_ptr<TXPrivateServer> mServer;
  Display* mDisplay = nullptr;
  std::unique_ptr<TChildProcess> mFirst;
  std::unique_ptr<TXGamePlayer> mPlayer;
};

TEST_F(SecondStartTest, TheRunningCopyTakesTheKeyboardBackAndDrawsWhatIsTyped) {
  mServer = std::make_unique<TXPrivateServer>(mDir.Path().string(), 800, 600);
  ASSERT_FALSE(mServer->Name().empty()) << "no private X server: " << mServer->Output();
  mDisplay = OpenTestDisplay(mServer->Name().c_str());
  ASSERT_NE(mDisplay, nullptr);
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  mFirst = StartGame("first.out");
  Window window = None;
  ASSERT_TRUE(WaitFor([&] {
    return (window = FindViewableBelow(mDisplay, DefaultRootWindow(mDisplay), "FestraVask")) !=
           None;
  })) << ReadWholeFile(mDir / "first.out");
  mPlayer = std::make_unique<TXGamePlayer>(mDisplay, window);
  ASSERT_TRUE(WaitFor([&] { return mPlayer->Shoot() && screen::IsMainMenu(*mPlayer); }, 30000));
  // The name box of a new player, empty.
  ASSERT_TRUE(mPlayer->ClickUntil(screen::kPlayers.x, screen::kPlayers.y, [&] {
    return mPlayer->Shoot() && !screen::IsMainMenu(*mPlayer);
  }));
  const std::vector<uint32_t> choice = mPlayer->Pixels();
  ASSERT_TRUE(mPlayer->ClickUntil(screen::kNewPlayer.x, screen::kNewPlayer.y,
                                  [&] { return mPlayer->Shoot() && mPlayer->Pixels() != choice; }));
  ASSERT_TRUE(WaitFor([&] { return mPlayer->Shoot() && InkInTheNameField() == 0; }));

  // Another window takes the keyboard (the one the second start was typed in, say), and the
  // second start hands over.
  XSetInputFocus(mDisplay, DefaultRootWindow(mDisplay), RevertToParent, CurrentTime);
  XSync(mDisplay, False);
  usleep(500 * 1000);
  mPlayer->Save("second_start_before.png");
  EXPECT_EQ(StartGame("second.out")->Wait(20000), 0) << ReadWholeFile(mDir / "second.out");

  const bool focused = WaitFor([&] {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(mDisplay, &focus, &revert);
    return focus == window;
  });
  EXPECT_TRUE(focused) << "the running copy did not take the keyboard back";
  Type("abc");
  const bool drawn = WaitFor([&] { return mPlayer->Shoot() && InkInTheNameField() > 20; });
  mPlayer->Save("second_start_after.png");
  EXPECT_TRUE(drawn) << "what is typed does not show; see second_start_after.png in "
                     << std::filesystem::current_path();
  mFirst->Signal(SIGTERM);
  EXPECT_EQ(mFirst->Wait(), 0) << ReadWholeFile(mDir / "first.out");
}

}  // namespace
