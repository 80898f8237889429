// The program on the test X server: its desktop window, and its life inside a host window.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowScriptLibrary.h"
#include "tvlib/app/Portal.h"
#include "tvlib/platform/window/WindowMessages.h"

// Last: Xlib's macros.
#include <X11/extensions/XTest.h>
#include "tests/game/main/XHost.h"
#include "tests/support/XCloseRequest.h"
#include "tests/support/XGamePlayer.h"

namespace {

constexpr uint32_t kPassOn = WM_USER + 2;

// The program started with a private data folder; the real window backend.
class GameWindowTest : public testing::Test {
 protected:
  // Without a display there is nothing to test; a display that cannot be opened is a failure,
  // never a silent skip.
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    ASSERT_TRUE(host.Ok()) << "cannot open the X display " << std::getenv("DISPLAY");
  }
  std::unique_ptr<TChildProcess> Start(const char* program, const std::vector<std::string>& args) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<TChildProcess>(
        argv,
        TChildProcess::TEnvironment{{"TV_WINDOW_BACKEND", "sdl"}, {"XDG_DATA_HOME", dir / "data"}},
        dir.Path().string(), dir / "out");
  }
  std::string Output() const { return ReadWholeFile(dir / "out"); }
  // The game's own window once it is mapped; None, a failure, when it never is.
  Window WaitForGameWindow() {
    Window window = None;
    EXPECT_TRUE(WaitFor([&] { return (window = host.FindViewable("FestraVask")) != None; }))
        << Output();
    return window;
  }
  // Starts the stand-in game inside the host and waits until it has moved in and set up.
  std::unique_ptr<TChildProcess> StartEmbedded(const std::vector<std::string>& switches) {
    std::vector<std::string> args{host.WindowSwitch(), "--wait"};
    args.insert(args.end(), switches.begin(), switches.end());
    auto probe = Start(TV_STARTUP_PROBE, args);
    EXPECT_TRUE(WaitFor([&] {
      return host.Game() != None && Output().find("scale=") != std::string::npos;
    })) << Output();
    return probe;
  }
  // Waits until the game has reported this portal state (suspended time at least
  // `suspendedAtLeast`, master volume in percent).
  bool WaitForReport(long suspendedAtLeast, long volume) {
    return WaitFor(
        [&] {
          for (const THostMessage& m : host.Receive())
            if (m.message == kPassOn && m.wParam >= suspendedAtLeast && m.lParam == volume &&
                m.wParam != 0x1234)
              return true;
          return false;
        },
        10000);
  }
  long LastSuspendedTime() {
    long last = 0;
    for (const THostMessage& m : host.Receive())
      if (m.message == kPassOn && m.wParam != 0x1234) last = m.wParam;
    return last;
  }

  // The game's debug log in its private data folder; empty before it is written.
  std::string Log() const { return GameLog(dir / "data"); }

  // Starts the game as a player does and waits until its window shows the splash: the game in
  // `game`, its window in `window` and a player on the window in `player`.
  void StartToSplash() {
    ASSERT_EQ(MissingWindowScriptFunctions(), "") << "the window script lacks its library";
    game = Start(TV_GAME_PROGRAM, {});
    window = WaitForGameWindow();
    ASSERT_NE(window, None);
    player = std::make_unique<TXGamePlayer>(host.GetDisplay(), window);
    ASSERT_TRUE(WaitFor([&] { return player->Shoot() && player->IsDrawn(); }, 10000));
  }

  TXHost host{600, 450};
  TTempDir dir;
  std::unique_ptr<TChildProcess> game;
  Window window = None;
  std::unique_ptr<TXGamePlayer> player;
};

}  // namespace

TEST_F(GameWindowTest, OpensTitledAndQuitsOnACloseRequest) {
  game = Start(TV_GAME_PROGRAM, {});
  window = WaitForGameWindow();
  ASSERT_NE(window, None);
  RequestWindowClose(host.GetDisplay(), window);
  EXPECT_EQ(game->Wait(), 0) << Output();
}

// The game's own screens: its splash is drawn, and after it the window's close button asks
// the close question (the game goes on, a dialog is drawn) until Enter answers "yes".
TEST_F(GameWindowTest, DrawsItsSplashAndAsksBeforeQuitting) {
  ASSERT_NO_FATAL_FAILURE(StartToSplash());
  Display* display = host.GetDisplay();
  const std::vector<uint32_t> splash = player->Pixels();
  // The first screen follows the splash.
  ASSERT_TRUE(WaitFor([&] { return player->Shoot() && player->Pixels() != splash; }, 10000));
  sleep(1);
  player->Shoot();
  const std::vector<uint32_t> first = player->Pixels();
  RequestWindowClose(display, window);
  EXPECT_EQ(game->Wait(1500), -1) << "the game quit without asking";
  player->Shoot();
  EXPECT_NE(player->Pixels(), first);  // the question is drawn
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  KeyCode enter = XKeysymToKeycode(display, XK_Return);
  XTestFakeKeyEvent(display, enter, True, 0);
  XTestFakeKeyEvent(display, enter, False, 0);
  XSync(display, False);
  EXPECT_EQ(game->Wait(), 0) << Output();
}

// The game starts into its main menu: the splash is drawn first, then the menu with its
// buttons on the panel at the left; its story button asks a first start for the player's name
// and then opens the new player's venue map, whose first level's dot is open; that dot and
// the map's play button start the first level: its script builds the level window, which
// loads and then shows its pause button and the page that opens the level. Pictures of the
// screens are kept in the test's folder: start_splash.png, start_main_menu.png,
// start_name.png, start_map.png and start_level.png.
TEST_F(GameWindowTest, StartsIntoTheMainMenuAfterTheSplashAndFromItsMapIntoTheFirstLevel) {
  ASSERT_NO_FATAL_FAILURE(StartToSplash());
  player->Save("start_splash.png");
  // A spot of the story button's face beside its label (the panel at 40,250, the button at
  // 70,34 in it).
  EXPECT_FALSE(IsGolden(player->PixelAt(130, 292)));
  const bool menu = WaitFor(
      [&] { return player->Save("start_main_menu.png") && IsGolden(player->PixelAt(130, 292)); },
      15000);
  ASSERT_TRUE(menu) << "no main menu after the splash; see start_main_menu.png" << Output();

  // The first level's dot (its marker at 54,480) is open; the side panel is there.
  auto mapShown = [&] {
    return player->Save("start_map.png") && IsRose(player->PixelAt(64, 490)) &&
           !IsGolden(player->PixelAt(130, 292));
  };
  // A first start has no player yet: the story button asks for a name first, and its OK (the
  // Enter key) goes on to the map.
  player->Shoot();
  const std::vector<uint32_t> menuPixels = player->Pixels();
  ASSERT_TRUE(player->ClickUntil(
      220, 308, [&] { return player->Save("start_name.png") && player->Pixels() != menuPixels; }))
      << "no name entry after the story button; see start_name.png" << Output();
  player->Type("Ada");
  player->Key(XK_Return);
  ASSERT_TRUE(WaitFor(mapShown, 15000))
      << "no venue map after the name was given; see start_map.png" << Output();

  // The first dot, then the play button (at 545,440, 220 x 48). The level shows its opening
  // page where the map has the sea and, beside it, the planning lesson with its golden button
  // (around 590,408; the lesson hides the pause button until it closes); the map's dot has
  // gone.
  player->Click(64, 490);
  auto levelShown = [&] {
    return player->Save("start_level.png") &&
           Log().find("'assets/scripts/game1.1.lua' built its level") != std::string::npos &&
           IsGolden(player->PixelAt(590, 408)) && IsCream(player->PixelAt(200, 300)) &&
           !IsRose(player->PixelAt(64, 490));
  };
  EXPECT_TRUE(player->ClickUntil(655, 464, levelShown))
      << "no level after the play button; see start_level.png\n"
      << Log() << Output();
  game->Signal(SIGTERM);
  EXPECT_EQ(game->Wait(), 0) << Output();
}

TEST_F(GameWindowTest, QuitsOnTheQuitEvent) {
  game = Start(TV_GAME_PROGRAM, {});
  ASSERT_NE(WaitForGameWindow(), None);
  game->Signal(SIGTERM);
  EXPECT_EQ(game->Wait(), 0) << Output();
}

TEST_F(GameWindowTest, EmbeddedWindowIsAChildSizedToTheHost) {
  game = StartEmbedded({});
  ASSERT_EQ(host.Children().size(), 1u);
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(host.GetDisplay(), host.Game(), &attributes));
  EXPECT_EQ(attributes.width, 600);
  EXPECT_EQ(attributes.height, 450);
  EXPECT_NE(Output().find("scale=0.750"), std::string::npos) << Output();
  // WM_USER + 2 from the host's side is passed on unchanged.
  ASSERT_TRUE(host.Send(kPassOn, 0x1234, 0x5678));
  EXPECT_TRUE(WaitFor([&] { return host.HasReceived(kPassOn, 0x1234, 0x5678); }));
  host.Send(WM_QUIT, 0);
  EXPECT_EQ(game->Wait(), 0) << Output();
}

TEST_F(GameWindowTest, PortalCommandsPauseResumeAndMute) {
  game = StartEmbedded({"-msn"});
  host.Send(WM_USER, kPortalMenu);
  EXPECT_TRUE(WaitForReport(0, 0));  // silent until the host starts the game
  host.Send(WM_USER, kPortalStart);
  EXPECT_TRUE(WaitForReport(0, 100));
  host.Send(WM_USER, kPortalMuteOn);
  EXPECT_TRUE(WaitForReport(0, 0));
  host.Send(WM_USER, kPortalMuteOff);
  EXPECT_TRUE(WaitForReport(0, 100));
  long marker = 1;
  for (uint32_t resume : {kPortalResume5, kPortalResume6, kPortalResume9, kPortalResume10}) {
    long before = LastSuspendedTime();
    host.Send(WM_USER, kPortalPause);
    // Passed on after the pause: once it is back, the pause has been handled, so the time
    // slept below is all suspended time however slowly the game runs.
    host.Send(kPassOn, 0x1234, ++marker);
    ASSERT_TRUE(WaitFor([&] { return host.HasReceived(kPassOn, 0x1234, marker); }));
    usleep(150 * 1000);
    host.Send(WM_USER, resume);
    EXPECT_TRUE(WaitForReport(before + 100, 100)) << "resume " << resume;
  }
  host.Send(WM_QUIT, 0);
  EXPECT_EQ(game->Wait(), 0) << Output();
}

TEST_F(GameWindowTest, CommandsOutsidePortalModeAreIgnored) {
  game = StartEmbedded({});
  host.Send(WM_USER, kPortalMuteOn);
  host.Send(WM_USER, kPortalPause);
  // Passed on after the commands: once it is back, they have been handled.
  host.Send(kPassOn, 0x1234, 1);
  ASSERT_TRUE(WaitFor([&] { return host.HasReceived(kPassOn, 0x1234, 1); }));
  EXPECT_EQ(LastSuspendedTime(), 0);
  for (const THostMessage& m : host.Receive()) EXPECT_NE(m.lParam, 0) << "muted";
  host.Send(WM_QUIT, 0);
  EXPECT_EQ(game->Wait(), 0) << Output();
}

TEST_F(GameWindowTest, FullScreenWishIsReportedToThePortalHost) {
  game = StartEmbedded({"-pq=1"});
  EXPECT_TRUE(WaitFor([&] { return host.HasReceived(WM_USER, 0, 0); }));  // the set-up's wish
  Display* display = host.GetDisplay();
  XSetInputFocus(display, host.Game(), RevertToParent, CurrentTime);
  KeyCode alt = XKeysymToKeycode(display, XK_Alt_L), enter = XKeysymToKeycode(display, XK_Return);
  XTestFakeKeyEvent(display, alt, True, 0);
  XTestFakeKeyEvent(display, enter, True, 0);
  XTestFakeKeyEvent(display, enter, False, 0);
  XTestFakeKeyEvent(display, alt, False, 0);
  XSync(display, False);
  EXPECT_TRUE(WaitFor([&] { return host.HasReceived(WM_USER, 1, 0); }, 5000));
  host.Send(WM_QUIT, 0);
  EXPECT_EQ(game->Wait(), 0) << Output();
}

TEST_F(GameWindowTest, GameEndsWhenItsHostGoesAway) {
  game = StartEmbedded({"-msn"});
  Window gameWindow = host.Game();
  host.DestroyWindow();
  EXPECT_EQ(game->Wait(), 0) << Output();
  EXPECT_NE(Output().find("\nquit\n"), std::string::npos) << Output();
  // Posting to the window that has gone is silent.
  EXPECT_FALSE(PostHostMessage(host.GetDisplay(), gameWindow, {WM_USER, kPortalPause, 0}));
}
