// The whole game played as a player plays it: the real program on an X server of its own
// (no window manager, a fresh data folder), driven by X input events only, screen after
// screen. Each step plays its input and waits for what must be on the next screen (pixel
// probes, the game's log, its stored profile); a picture of every screen is kept in the
// test's folder as walk_NN_<screen>.png.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/main/GameFiles.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowScriptLibrary.h"
#include "tests/support/XDisplayOpen.h"
#include "tests/support/XPrivateServer.h"

// Last: Xlib's macros.
#include "tests/game/main/GameScreens.h"
#include "tests/game/main/XHost.h"
#include "tests/support/XCloseRequest.h"
#include "tests/support/XGamePlayer.h"

namespace {

constexpr char kPlayerName[] = "Velka";

class WalkTest : public testing::Test {
 protected:
  void TearDown() override {
    mGame.reset();
    mPlayer.reset();
    if (mDisplay) XCloseDisplay(mDisplay);
  }

  // One step of the walk: its screen's name (the picture's) and its play, which answers
  // whether the screen it leads to came.
  struct TStep {
    const char* screen;
    std::function<testing::AssertionResult()> play;
  };
  // Plays the steps in order and stops at the first that fails.
  void Walk(const std::vector<TStep>& steps) {
    for (const TStep& step : steps) {
      ++mStepNumber;
      mShot = Picture(step.screen);
      const testing::AssertionResult shown = step.play();
      mPlayer->Save(mShot);
      ASSERT_TRUE(shown) << "step " << mStepNumber << " (" << step.screen << "); see " << mShot
                         << " in " << std::filesystem::current_path() << "\nlog:\n"
                         << Log() << "\noutput:\n"
                         << ReadWholeFile(mDir / "game.out");
    }
  }
  std::string Picture(const char* screen) const {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", mStepNumber);
    return std::string("walk_") + number + "_" + screen + ".png";
  }

  // Waits until the window shows what `shows` looks for, keeping its picture.
  testing::AssertionResult Shows(const std::function<bool()>& shows, int limitMs = 20000) {
    if (WaitFor([&] { return mPlayer->Shoot() && shows(); }, limitMs))
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the screen did not come";
  }
  // Clicks `at` until the window shows what `shows` looks for.
  testing::AssertionResult ClickShows(TFramePoint at, const std::function<bool()>& shows) {
    if (mPlayer->ClickUntil(at.x, at.y, [&] { return mPlayer->Shoot() && shows(); }))
      return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the click at " << at.x << "," << at.y << " did not lead to the screen";
  }
  std::string Log() const { return GameLog(mDir / "data"); }
  TStoredProfile Profile() const { return TStoredProfile(mDir / "data"); }

  // The steps of the walk, in the order a player meets the screens. The game is started on
  // the walk's own X server (started with the first step) with the walk's data folder.
  testing::AssertionResult StartsIntoItsSplash() {
    if (!mServer) {
      mServer = std::make_unique<TXPrivateServer>(mDir.Path().string(), 800, 600);
      if (mServer->Name().empty())
        return testing::AssertionFailure() << "no private X server: " << mServer->Output();
      mDisplay = OpenTestDisplay(mServer->Name().c_str());
      if (!mDisplay) return testing::AssertionFailure() << "cannot open " << mServer->Name();
      XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    mPlayer.reset();
    mGame = std::make_unique<TChildProcess>(
        std::vector<std::string>{TV_GAME_PROGRAM},
        TChildProcess::TEnvironment{{"DISPLAY", mServer->Name()},
                                    {"TV_WINDOW_BACKEND", "sdl"},
                                    {"XDG_DATA_HOME", mDir / "data"}},
        mDir.Path().string(), mDir / "game.out");
    Window window = None;
    if (!WaitFor([&] {
          return (window = FindViewableBelow(mDisplay, DefaultRootWindow(mDisplay),
                                             "FestraVask")) != None;
        }))
      return testing::AssertionFailure() << "no game window";
    mPlayer = std::make_unique<TXGamePlayer>(mDisplay, window);
    return Shows([&] { return mPlayer->IsDrawn() && !screen::IsMainMenu(*mPlayer); });
  }
  testing::AssertionResult ShowsTheMainMenu() {
    return Shows([&] { return screen::IsMainMenu(*mPlayer); }, 30000);
  }
  testing::AssertionResult OpensThePlayerChoice() {
    return ClickShows(screen::kPlayers, [&] { return !screen::IsMainMenu(*mPlayer); });
  }
  testing::AssertionResult AsksForANewPlayersName() {
    const std::vector<uint32_t> before = mPlayer->Pixels();
    return ClickShows(screen::kNewPlayer, [&] { return mPlayer->Pixels() != before; });
  }
  testing::AssertionResult TakesTheTypedName() {
    mPlayer->Type(kPlayerName);
    return ClickShows(screen::kNameOk, [&] {
      const std::vector<std::string> players = Profile().Players();
      return players.size() == 1 && players[0] == kPlayerName;
    });
  }
  testing::AssertionResult MakesThePlayerTheCurrentOne() {
    return ClickShows(screen::kChooseOk, [&] {
      return screen::IsMainMenu(*mPlayer) && Profile().Int("curuser", -1, -1) == 0;
    });
  }
  testing::AssertionResult OpensTheVenueMap() {
    return ClickShows(screen::kStory, [&] { return screen::IsVenueMap(*mPlayer); });
  }
  testing::AssertionResult StartsTheFirstLevel() {
    mPlayer->Click(screen::kFirstDot.x, screen::kFirstDot.y);
    return ClickShows(screen::kPlay, [&] {
      return Log().find("'assets/scripts/game1.1.lua' built its level") != std::string::npos &&
             screen::IsLevelIntro(*mPlayer);
    });
  }
  testing::AssertionResult PausesTheLevel() {
    return ClickShows(screen::kPause, [&] { return screen::IsPauseMenu(*mPlayer); });
  }
  testing::AssertionResult PausesAndAsksBeforeLeaving() {
    const testing::AssertionResult paused = PausesTheLevel();
    if (!paused) return paused;
    return ClickShows(screen::kQuitLevel, [&] { return screen::FindQuestion(*mPlayer, &mYes); });
  }
  testing::AssertionResult OpensTheOptions() {
    return ClickShows(screen::kOptions, [&] { return screen::IsOptions(*mPlayer); });
  }
  // The effects volume dragged from the player's 750 thousandths down to a quarter.
  testing::AssertionResult MovesTheEffectsVolume() {
    const TFramePoint from = screen::SfxKnob(0.75), to = screen::SfxKnob(0.25);
    mPlayer->Drag(from.x, from.y, to.x, to.y);
    return Shows([&] { return screen::IsOptions(*mPlayer); });
  }
  testing::AssertionResult StoresTheVolumeOnOk() {
    return ClickShows(screen::kOptionsOk, [&] {
      const int level = Profile().Int("soundlevel", 0, 0);
      return screen::IsMainMenu(*mPlayer) && level >= 200 && level <= 300;
    });
  }
  testing::AssertionResult OpensTheHiscores() {
    return ClickShows(screen::kHiscores, [&] { return screen::IsHiscores(*mPlayer); });
  }
  testing::AssertionResult ClosesTheHiscores() {
    return ClickShows(screen::kHiscoreBack, [&] { return screen::IsMainMenu(*mPlayer); });
  }
  testing::AssertionResult OpensTheCredits() {
    return ClickShows(screen::kCredits, [&] { return screen::IsCredits(*mPlayer); });
  }
  testing::AssertionResult ClosesTheCredits() {
    return ClickShows(screen::kCreditsBack, [&] { return screen::IsMainMenu(*mPlayer); });
  }
  // Asked by the window's close button (what a window manager sends): the menu's own quit
  // button asks the same question, but its yes does not end the game yet.
  testing::AssertionResult AsksBeforeQuitting() {
    RequestWindowClose(mDisplay, mPlayer->GetWindow());
    return Shows([&] { return screen::FindQuestion(*mPlayer, &mYes); });
  }
  testing::AssertionResult StartsIntoTheMenuWithThePlayerKept() {
    if (!Shows([&] { return screen::IsMainMenu(*mPlayer); }, 30000))
      return testing::AssertionFailure() << "no main menu";
    const TStoredProfile profile = Profile();
    if (profile.Players() == std::vector<std::string>{kPlayerName} &&
        profile.Int("curuser", -1, -1) == 0)
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the player was not kept";
  }
  testing::AssertionResult ResumesTheLevel() {
    return ClickShows(screen::kResume, [&] { return screen::IsLevelIntro(*mPlayer); });
  }
  testing::AssertionResult QuitsOnYes() {
    int status = -1;
    mPlayer->ClickUntil(mYes.x, mYes.y, [&] { return (status = mGame->Wait(50)) != -1; });
    if (status == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the game ended with " << status;
  }

  TTempDir mDir;
  std::unique_ptr<TXPrivateServer> mServer;
  Display* mDisplay = nullptr;
  std::unique_ptr<TChildProcess> mGame;
  std::unique_ptr<TXGamePlayer> mPlayer;
  int mStepNumber = 0;
  std::string mShot;
  TFramePoint mYes{0, 0};  // the yes button of the question last asked
};

// From a fresh profile: a new player named with the keyboard, the options (the effects volume
// dragged and stored in the profile), the hiscores, the credits, and the close question
// answered yes. Started again: the menu with the same player, the venue map, the first level's
// opening page, pause and resume.
//
// Steps to add as the levels' play lands, before the level's end: the first level played
// to a win (the level bot's choices as clicks and drags), the planning selection, the
// upgrade choice, level 1.2, leaving a level through the pause menu, the hiscores showing the
// new local score, one level of each other venue (a profile prepared with progress) and an
// endless reception, a minute each.
TEST_F(WalkTest, PlaysThroughEveryScreenFromAFreshProfile) {
  if (!WindowScriptHasItsLibrary()) GTEST_SKIP() << "the window script has no library yet";
  Walk({
      {"splash", [&] { return StartsIntoItsSplash(); }},
      {"main_menu", [&] { return ShowsTheMainMenu(); }},
      {"player_choice", [&] { return OpensThePlayerChoice(); }},
      {"name_entry", [&] { return AsksForANewPlayersName(); }},
      {"new_player", [&] { return TakesTheTypedName(); }},
      {"menu_with_player", [&] { return MakesThePlayerTheCurrentOne(); }},
      {"options", [&] { return OpensTheOptions(); }},
      {"options_volume_moved", [&] { return MovesTheEffectsVolume(); }},
      {"options_stored", [&] { return StoresTheVolumeOnOk(); }},
      {"hiscores", [&] { return OpensTheHiscores(); }},
      {"hiscores_closed", [&] { return ClosesTheHiscores(); }},
      {"credits", [&] { return OpensTheCredits(); }},
      {"credits_closed", [&] { return ClosesTheCredits(); }},
      {"close_question", [&] { return AsksBeforeQuitting(); }},
      {"quit", [&] { return QuitsOnYes(); }},
      {"splash_again", [&] { return StartsIntoItsSplash(); }},
      {"menu_with_player_kept", [&] { return StartsIntoTheMenuWithThePlayerKept(); }},
      {"venue_map", [&] { return OpensTheVenueMap(); }},
      {"level_1_1_intro", [&] { return StartsTheFirstLevel(); }},
      {"pause_menu", [&] { return PausesTheLevel(); }},
      {"level_resumed", [&] { return ResumesTheLevel(); }},
      {"leave_level_question", [&] { return PausesAndAsksBeforeLeaving(); }},
  });
  if (HasFatalFailure()) return;
  // Leaving the level does not reach the menus yet: the game is ended from outside.
  mGame->Signal(SIGTERM);
  EXPECT_EQ(mGame->Wait(), 0);
}

}  // namespace
