// The whole game played as a player plays it: the real program on an X server of its own
// (no window manager, a fresh data folder), driven by X input events only, screen after
// screen. Each step plays its input and waits for what must be on the next screen (pixel
// probes, the game's log, its stored profile); a picture of every screen is kept in the
// test's folder as walk_NN_<screen>.png.
#include <gtest/gtest.h>

#include <cstdlib>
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
    char number[12];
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
  // The new player is stored and shown, with the OK button that makes it the current one.
  testing::AssertionResult TakesTheTypedName() {
    mPlayer->Type(kPlayerName);
    return ClickShows(screen::kNameOk, [&] {
      const std::vector<std::string> players = Profile().Players();
      return players.size() == 1 && players[0] == kPlayerName &&
             screen::ShowsThePlayerChoiceWithAPlayer(*mPlayer);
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
             screen::IsPlanningLesson(*mPlayer);
    });
  }
  testing::AssertionResult ClosesThePlanningLesson() {
    return ClickShows(screen::kLessonOk, [&] { return screen::IsLevelIntro(*mPlayer); });
  }
  testing::AssertionResult PausesTheLevel() {
    return ClickShows(screen::kPause, [&] { return screen::IsPauseMenu(*mPlayer); });
  }
  testing::AssertionResult PausesAndAsksBeforeLeaving() {
    const testing::AssertionResult paused = PausesTheLevel();
    if (!paused) return paused;
    return AsksACentredQuestion(screen::kQuitLevel);
  }
  // A click that brings up a yes-or-no question in the middle of the screen.
  testing::AssertionResult AsksACentredQuestion(TFramePoint at) {
    const testing::AssertionResult asked =
        ClickShows(at, [&] { return screen::FindQuestion(*mPlayer, &mYes); });
    if (!asked) return asked;
    if (std::abs(mYes.x - screen::kCentredQuestionYes.x) <= 2 &&
        std::abs(mYes.y - screen::kCentredQuestionYes.y) <= 2)
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the question's yes stands at " << mYes.x << "," << mYes.y
                                       << ", not in the middle of the screen";
  }
  testing::AssertionResult LeavesTheLevelForTheVenueMap() {
    return ClickShows(mYes, [&] { return screen::IsVenueMap(*mPlayer); });
  }
  testing::AssertionResult GoesBackToTheMenu() {
    return ClickShows(screen::kMapBack, [&] { return screen::IsMainMenu(*mPlayer); });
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
  // Asked by the menu's quit button.
  testing::AssertionResult AsksBeforeQuitting() { return AsksACentredQuestion(screen::kQuit); }
  // "No" goes back to the menu, whose quit button asks again.
  testing::AssertionResult StaysOnNo() {
    const TFramePoint no{mYes.x + (258 - 90), mYes.y};
    return ClickShows(no, [&] { return screen::IsMainMenu(*mPlayer); });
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
// dragged and stored in the profile), the hiscores, the credits, and the menu's quit question
// answered no, then yes. Started again: the menu with the same player, the venue map, the
// first level's opening page, pause and resume, leaving the level through the pause menu for
// the venue map, and quitting from the menu.
//
// Steps to add as the levels' play lands, before the level's end: the first level played
// to a win (the level bot's choices as clicks and drags), the planning selection, the
// upgrade choice, level 1.2, the hiscores showing the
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
      {"quit_question", [&] { return AsksBeforeQuitting(); }},
      {"quit_answered_no", [&] { return StaysOnNo(); }},
      {"quit_question_again", [&] { return AsksBeforeQuitting(); }},
      {"quit", [&] { return QuitsOnYes(); }},
      {"splash_again", [&] { return StartsIntoItsSplash(); }},
      {"menu_with_player_kept", [&] { return StartsIntoTheMenuWithThePlayerKept(); }},
      {"venue_map", [&] { return OpensTheVenueMap(); }},
      {"level_1_1_lesson", [&] { return StartsTheFirstLevel(); }},
      {"level_1_1_intro", [&] { return ClosesThePlanningLesson(); }},
      {"pause_menu", [&] { return PausesTheLevel(); }},
      {"level_resumed", [&] { return ResumesTheLevel(); }},
      {"leave_level_question", [&] { return PausesAndAsksBeforeLeaving(); }},
      {"venue_map_again", [&] { return LeavesTheLevelForTheVenueMap(); }},
      {"menu_again", [&] { return GoesBackToTheMenu(); }},
      {"quit_question_last", [&] { return AsksBeforeQuitting(); }},
      {"quit_last", [&] { return QuitsOnYes(); }},
  });
}

}  // namespace
