// The whole game played as a player plays it: the real program on an X server of its own
// (no window manager, a fresh data folder), driven by X input events only, screen after
// screen. Each step plays its input and waits for what must be on the next screen (pixel
// probes, the game's log, its stored profile); a picture of every screen is kept in the
// test's folder as walk_NN_<screen>.png (walk_venues_NN_<screen>.png for the walk through the
// venues).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/TGameLevel.h"
#include "tests/game/level/bot/BotSkill.h"
#include "tests/game/level/bot/LevelBot.h"
#include "tests/game/main/GameFiles.h"
#include "tests/game/main/PrintedRoom.h"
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
// The seed of the levels' draws (the game's "randseed" setting), so that each walk meets the
// same guests; and the level bot's.
constexpr char kLevelSeed[] = "5";
constexpr uint32_t kBotSeed = 5;

class WalkTest : public testing::Test {
 protected:
  // Well above what the first level lasts.
  static constexpr int kReceptionLimitSeconds = 600;
  void TearDown() override {
    mGame.reset();
    mPlayer.reset();
    if (mDisplay) XCloseDisplay(mDisplay);
  }

  // One step of the walk: its screen's name (the picture's) and its play, which answers
  // whether the screen it leads to came.
  struct TStep {
    std::string screen;
    std::function<testing::AssertionResult()> play;
  };
  // Plays the steps in order and stops at the first that fails.
  void Walk(const std::vector<TStep>& steps) {
    for (const TStep& step : steps) {
      ++mStepNumber;
      mShot = Picture(step.screen);
      const testing::AssertionResult shown = step.play();
      // A walk whose program never showed its window has no picture to keep.
      if (mPlayer) mPlayer->Save(mShot);
      ASSERT_TRUE(shown) << "step " << mStepNumber << " (" << step.screen << "); see " << mShot
                         << " in " << std::filesystem::current_path() << "\nlog:\n"
                         << Log() << "\noutput:\n"
                         << OutputWithoutRooms() << "\nlast room:\n"
                         << mLastRoom;
    }
  }
  std::string Picture(const std::string& screen) const {
    char number[12];
    std::snprintf(number, sizeof number, "%02d", mStepNumber);
    return mPictures + number + "_" + screen + ".png";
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
  // What the program printed, without the rooms it prints when watched.
  std::string OutputWithoutRooms() const {
    std::string kept;
    std::istringstream output(ReadWholeFile(mDir / "game.out"));
    for (std::string line; std::getline(output, line);)
      if (line.rfind("room ", 0) != 0) kept += line + "\n";
    return kept;
  }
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
    // The program prints its rooms for the level bot (TV_DEBUG_OUTPUT), with the walk's seed.
    mGame = std::make_unique<TChildProcess>(
        std::vector<std::string>{TV_GAME_PROGRAM, std::string("options=randseed=") + kLevelSeed},
        TChildProcess::TEnvironment{{"DISPLAY", mServer->Name()},
                                    {"TV_WINDOW_BACKEND", "sdl"},
                                    {"TV_DEBUG_OUTPUT", "1"},
                                    {"XDG_DATA_HOME", mDir / "data"}},
        mDir.Path().string(), mDir / "game.out");
    mRoom = std::make_unique<TPrintedRoom>(mDir / "game.out");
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
  // The venue's first reception from its dot on the venue map: its opening page.
  testing::AssertionResult StartsTheFirstLevelOf(int venue) {
    const TFramePoint dot = screen::kFirstDotOf[venue - 1];
    const testing::AssertionResult selected =
        ClickShows(dot, [&] { return screen::IsDotSelected(*mPlayer, dot); });
    if (!selected) return selected;
    return ClickShows(screen::kPlay, [&] {
      return Built(StoryScript(venue, 1)) && screen::IsLevelIntro(*mPlayer);
    });
  }
  testing::AssertionResult StartsTheFirstLevel() {
    mPlayer->Click(screen::kFirstDot.x, screen::kFirstDot.y);
    return ClickShows(screen::kPlay, [&] {
      return Log().find("'assets/scripts/game1.1.lua' built its level") != std::string::npos &&
             screen::IsPlanningLesson(*mPlayer);
    });
  }
  static std::string StoryScript(int venue, int level) {
    return "assets/scripts/game" + std::to_string(venue) + "." + std::to_string(level) + ".lua";
  }
  // The level script has built its level window.
  bool Built(const std::string& script) const {
    return Log().find("'" + script + "' built its level") != std::string::npos;
  }
  testing::AssertionResult OpensThePlanningSelection() {
    return ClickShows(screen::kLetsPlan, [&] { return screen::IsPlanningSelection(*mPlayer); });
  }
  // A pick in each row, then the order: the selection shows its verdict and hands the
  // reception over to the level, which serves.
  testing::AssertionResult PlansTheReception() {
    for (int row = 1; row <= 3; ++row) {
      const TFramePoint option = screen::PlanningOption(row, 1);
      const testing::AssertionResult picked =
          ClickShows(option, [&] { return screen::IsPicked(*mPlayer, option); });
      if (!picked) return picked;
    }
    return ClickShows(screen::kPlaceOrder, [&] { return screen::IsServing(*mPlayer); });
  }
  // A minute of the reception: every waiting guest the pictures show is dragged onto a chair
  // not tried yet, and must sit there. The chairs are tried in the order given, each once
  // (guests that leave free none of them: the walk does not serve them and does not stay
  // long); a guest whose drop did not take stays in hand and goes with the next drag. Passes
  // when at least `atLeast` guests sat down and the level still plays.
  testing::AssertionResult SeatsGuestsForAMinute(const std::vector<TFramePoint>& seats,
                                                 bool endless, int atLeast) {
    if (!mPlayer->Shoot()) return testing::AssertionFailure() << "no picture of the room";
    const TXGamePlayer emptyRoom = *mPlayer;
    const std::vector<TFramePoint> spots = screen::WaitingSpots(endless);
    size_t nextSeat = 0;
    int seated = 0, refused = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end && nextSeat < seats.size()) {
      usleep(500 * 1000);
      if (!mPlayer->Shoot()) return testing::AssertionFailure() << "the window went";
      for (const TFramePoint& spot : spots) {
        if (!screen::GuestWaitsAt(*mPlayer, emptyRoom, spot)) continue;
        const TFramePoint seat = seats[nextSeat];
        mPlayer->Drag(spot.x, spot.y, seat.x, seat.y);
        ++nextSeat;
        if (WaitFor(
                [&] { return mPlayer->Shoot() && screen::GuestSitsOn(*mPlayer, emptyRoom, seat); },
                1500)) {
          ++seated;
        } else {
          ++refused;
        }
        break;
      }
    }
    if (!mPlayer->Shoot() || !screen::IsServing(*mPlayer))
      return testing::AssertionFailure() << "the reception no longer plays";
    if (Log().find(" is missing") != std::string::npos)
      return testing::AssertionFailure() << "the reception asked for art the package lacks";
    std::printf("%s: %d guests sat down, %d drags came to nothing\n", mShot.c_str(), seated,
                refused);
    if (seated >= atLeast) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << seated << " guests sat down (" << refused << " drags came to nothing); at least "
           << atLeast << " should have";
  }
  // The seats of a room of the given table rows in the order the walk fills them: the second
  // row first, since the lessons' text boxes stand over the first row's right end.
  static std::vector<TFramePoint> SeatingOrder(const std::vector<std::vector<int>>& rows) {
    std::vector<TFramePoint> seats = screen::ChairSeats(rows);
    std::stable_sort(seats.begin(), seats.end(),
                     [](TFramePoint a, TFramePoint b) { return a.y > b.y; });
    return seats;
  }
  // How the level bot's play ended: what was looked for came, the time was up, or the
  // reception ended first.
  enum class TPlayEnd { kDone, kTimeUp, kEnded };
  // The level bot plays the reception with X input only, seeing the room the program prints,
  // until `done` holds of the room, the reception ends or `seconds` pass. mLastRoom keeps an
  // account of the last room seen. The bot sees the last room printed: after each input its
  // hands wait until the program has printed two rooms more (the room then shows what the input
  // did), and the walk waits as long before each of its decisions.
  TPlayEnd PlayAsTheLevelBot(int seconds, const std::function<bool(const TRoomView&)>& done) {
    const auto shown = [&] { mRoom->WaitForNewRooms(2); };
    TLevelBot bot([&] { return mRoom->Last(); },
                  TBotHands{[&](int x, int y) {
                              mPlayer->Click(x, y);
                              shown();
                            },
                            [&](int x0, int y0, int x1, int y1) {
                              mPlayer->Drag(x0, y0, x1, y1);
                              shown();
                            },
                            // A press as well: the X server lets go only of a button it holds.
                            [&](int x, int y) {
                              mPlayer->Click(x, y);
                              shown();
                            }},
                  PerfectBot(), kBotSeed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      shown();
      bot.Decide();
      const TRoomView& room = mRoom->Last();
      mLastRoom = DescribeView(room);
      if (done(room)) return TPlayEnd::kDone;
      if (room.state == TGameLevel::kWon || room.state == TGameLevel::kLost)
        return TPlayEnd::kEnded;
    }
    return TPlayEnd::kTimeUp;
  }
  // A short account of a room: its play time, state and guests.
  static std::string DescribeView(const TRoomView& room) {
    return "play time " + std::to_string(room.playTime) + " ms, state " +
           std::to_string(room.state) + ", " + std::to_string(Seated(room)) + " of " +
           std::to_string(room.guests.size()) + " guests seated";
  }
  static int Seated(const TRoomView& room) {
    return static_cast<int>(std::count_if(room.guests.begin(), room.guests.end(),
                                          [](const TRoomView::TGuest& g) { return g.table >= 0; }));
  }
  // The reception played to its end by the level bot: won, with its won page.
  testing::AssertionResult WinsTheReception() {
    const TPlayEnd end = PlayAsTheLevelBot(kReceptionLimitSeconds, [](const TRoomView& room) {
      return room.state == TGameLevel::kWon;
    });
    std::printf("%s: %s\n", mShot.c_str(), mLastRoom.c_str());
    if (end != TPlayEnd::kDone) return testing::AssertionFailure() << "not won: " << mLastRoom;
    return Shows([&] { return screen::IsWonPage(*mPlayer); });
  }
  // The level bot plays the reception for `seconds`: it goes on, with `atLeast` guests seated.
  testing::AssertionResult PlaysAWhile(int seconds, int atLeast) {
    const TPlayEnd end = PlayAsTheLevelBot(seconds, [](const TRoomView&) { return false; });
    std::printf("%s: %s\n", mShot.c_str(), mLastRoom.c_str());
    if (end != TPlayEnd::kTimeUp) return testing::AssertionFailure() << "ended: " << mLastRoom;
    if (Seated(mRoom->Last()) >= atLeast) return testing::AssertionSuccess();
    return testing::AssertionFailure() << mLastRoom << "; at least " << atLeast << " should be";
  }
  // The won page's continue: the upgrade choice over the level.
  testing::AssertionResult OffersTheUpgrades() {
    return ClickShows(screen::kWonContinue, [&] { return screen::IsUpgradeChoice(*mPlayer); });
  }
  // The first offer picked: its button pressed, the order button shown.
  testing::AssertionResult PicksTheFirstUpgrade() {
    return ClickShows(screen::kFirstUpgrade,
                      [&] { return screen::ShowsTheUpgradeOrder(*mPlayer); });
  }
  // The order: the upgrade stored, and the next level's opening page.
  testing::AssertionResult StartsTheNextLevelWithTheUpgrade() {
    return ClickShows(screen::kUpgradeOrder,
                      [&] { return Built(StoryScript(1, 2)) && screen::IsLevelIntro(*mPlayer); });
  }
  // A key opens the pause menu over the reception.
  testing::AssertionResult KeyPauses(KeySym key) {
    mPlayer->Key(key);
    return Shows([&] { return screen::IsPauseMenu(*mPlayer); }, 5000);
  }
  // A key closes the pause menu, as Resume does: the reception plays on.
  testing::AssertionResult KeyResumes(KeySym key) {
    mPlayer->Key(key);
    const testing::AssertionResult resumed =
        Shows([&] { return screen::IsServing(*mPlayer); }, 5000);
    if (!resumed) return resumed;
    return PlaysOn();
  }
  // Resumed, the reception plays on: the pause menu gone and the printed play time moving.
  testing::AssertionResult ResumesTheReception() {
    const testing::AssertionResult resumed =
        ClickShows(screen::kResume, [&] { return screen::IsServing(*mPlayer); });
    if (!resumed) return resumed;
    return PlaysOn();
  }
  testing::AssertionResult PlaysOn() {
    mRoom->WaitForNewRooms(1);
    const int before = mRoom->Last().playTime;
    if (mRoom->WaitForNewRooms(2) && mRoom->Last().playTime > before)
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the reception's play time stands at " << before;
  }
  // The hiscores after the won reception: the stored local table holds the player's story
  // total, and the window's table shows a first row.
  testing::AssertionResult OpensTheHiscoresWithTheNewScore() {
    const int total = Profile().Int("totalScore", 0, -1);
    const std::vector<TStoredScore> scores = StoredLocalScores(mDir / "data");
    const bool stored = std::any_of(scores.begin(), scores.end(), [&](const TStoredScore& s) {
      return s.name == kPlayerName && s.score == total;
    });
    if (total <= 0 || !stored)
      return testing::AssertionFailure()
             << "no local score of " << total << " for " << kPlayerName << " is stored";
    return ClickShows(screen::kHiscores, [&] {
      return screen::IsHiscores(*mPlayer) && screen::ShowsAFirstLocalScore(*mPlayer);
    });
  }
  testing::AssertionResult OpensTheEndlessMap() {
    return ClickShows(screen::kEndless, [&] { return screen::IsEndlessMap(*mPlayer); });
  }
  testing::AssertionResult StartsTheEndlessReception(int venue) {
    const std::string script = "assets/scripts/arcade" + std::to_string(venue) + ".lua";
    return ClickShows(screen::EndlessVenueButton(venue),
                      [&] { return Built(script) && screen::IsServing(*mPlayer); });
  }
  testing::AssertionResult LeavesTheLevelForTheEndlessMap() {
    return ClickShows(mYes, [&] { return screen::IsEndlessMap(*mPlayer); });
  }
  testing::AssertionResult ShowsEveryVenueOnTheMap() {
    return ClickShows(screen::kStory, [&] {
      return screen::IsVenueMap(*mPlayer) &&
             IsRose(mPlayer->PixelAt(screen::kFirstDotOf[4].x, screen::kFirstDotOf[4].y));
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
  std::string mPictures = "walk_";
  std::string mShot;
  TFramePoint mYes{0, 0};               // the yes button of the question last asked
  std::unique_ptr<TPrintedRoom> mRoom;  // the room the running program prints
  std::string mLastRoom;                // the last the level bot saw, in short
};

// From a fresh profile: a new player named with the keyboard and made the current one; the
// venue map and the first level, its planning lesson, its planning selection and its
// reception with the tutorial played through to a win by the level bot (its choices made as
// X clicks and drags, from the room the program prints); the upgrade choice on the won page's
// continue and the second level it leads to, planned and played a while, paused and resumed
// (the pause menu closed by Esc, by P and by its Resume button) and left through the pause
// menu; the options (the effects volume dragged and stored in the
// profile), the hiscores with the won story's score, the credits, and the menu's quit question
// answered no, then yes. Started again: the menu with the same player, and quitting.
TEST_F(WalkTest, PlaysThroughEveryScreenFromAFreshProfile) {
  ASSERT_EQ(MissingWindowScriptFunctions(), "") << "the window script lacks its library";
  Walk({
      {"splash", [&] { return StartsIntoItsSplash(); }},
      {"main_menu", [&] { return ShowsTheMainMenu(); }},
      {"player_choice", [&] { return OpensThePlayerChoice(); }},
      {"name_entry", [&] { return AsksForANewPlayersName(); }},
      {"new_player", [&] { return TakesTheTypedName(); }},
      {"menu_with_player", [&] { return MakesThePlayerTheCurrentOne(); }},
      {"venue_map", [&] { return OpensTheVenueMap(); }},
      {"level_1_1_lesson", [&] { return StartsTheFirstLevel(); }},
      {"level_1_1_intro", [&] { return ClosesThePlanningLesson(); }},
      {"level_1_1_planning", [&] { return OpensThePlanningSelection(); }},
      {"level_1_1_serving", [&] { return PlansTheReception(); }},
      {"level_1_1_won", [&] { return WinsTheReception(); }},
      {"upgrade_choice", [&] { return OffersTheUpgrades(); }},
      {"upgrade_picked", [&] { return PicksTheFirstUpgrade(); }},
      {"level_1_2_intro", [&] { return StartsTheNextLevelWithTheUpgrade(); }},
      {"level_1_2_planning", [&] { return OpensThePlanningSelection(); }},
      {"level_1_2_serving", [&] { return PlansTheReception(); }},
      {"level_1_2_a_while", [&] { return PlaysAWhile(30, 2); }},
      {"pause_menu", [&] { return PausesTheLevel(); }},
      {"level_resumed_by_esc", [&] { return KeyResumes(XK_Escape); }},
      {"pause_menu_by_p", [&] { return KeyPauses(XK_p); }},
      {"level_resumed_by_p", [&] { return KeyResumes(XK_p); }},
      {"pause_menu_by_esc", [&] { return KeyPauses(XK_Escape); }},
      {"level_resumed", [&] { return ResumesTheReception(); }},
      {"leave_level_question", [&] { return PausesAndAsksBeforeLeaving(); }},
      {"venue_map_again", [&] { return LeavesTheLevelForTheVenueMap(); }},
      {"menu_again", [&] { return GoesBackToTheMenu(); }},
      {"options", [&] { return OpensTheOptions(); }},
      {"options_volume_moved", [&] { return MovesTheEffectsVolume(); }},
      {"options_stored", [&] { return StoresTheVolumeOnOk(); }},
      {"hiscores_new_score", [&] { return OpensTheHiscoresWithTheNewScore(); }},
      {"hiscores_closed", [&] { return ClosesTheHiscores(); }},
      {"credits", [&] { return OpensTheCredits(); }},
      {"credits_closed", [&] { return ClosesTheCredits(); }},
      {"quit_question", [&] { return AsksBeforeQuitting(); }},
      {"quit_answered_no", [&] { return StaysOnNo(); }},
      {"quit_question_again", [&] { return AsksBeforeQuitting(); }},
      {"quit", [&] { return QuitsOnYes(); }},
      {"splash_again", [&] { return StartsIntoItsSplash(); }},
      {"menu_with_player_kept", [&] { return StartsIntoTheMenuWithThePlayerKept(); }},
      {"quit_question_last", [&] { return AsksBeforeQuitting(); }},
      {"quit_last", [&] { return QuitsOnYes(); }},
  });
}

// A player well into the story (every venue reached, the castle's first reception won) plays
// the first reception of the barn, the seaside, the ballroom and the castle, each started from
// its dot on the venue map, introduced, planned and played for a minute with waiting guests
// dragged onto free chairs, then left through the pause menu; then the seaside's endless
// reception, started from the endless map, played the same way.
TEST_F(WalkTest, PlaysAReceptionOfEachVenueAndAnEndlessOne) {
  ASSERT_EQ(MissingWindowScriptFunctions(), "") << "the window script lacks its library";
  ASSERT_TRUE(WriteStoredProfile(mDir / "data", TV_GAME_PROGRAM, kPlayerName, 5, 1));
  mPictures = "walk_venues_";
  struct TReception {
    int venue;
    std::vector<std::vector<int>> tables;  // each row's tables by their chairs
    int atLeast;                           // guests the minute must seat
  };
  const std::vector<TReception> receptions = {
      {2, {{4, 4}, {4, 2}}, 6},
      {3, {{4, 4}, {4, 2}}, 6},
      {4, {{6, 2}, {4, 2}}, 8},
      {5, {{8}, {4, 2}}, 8},
  };
  std::vector<TStep> steps = {
      {"splash", [&] { return StartsIntoItsSplash(); }},
      {"menu_with_player", [&] { return StartsIntoTheMenuWithThePlayerKept(); }},
      {"venue_map_every_venue", [&] { return ShowsEveryVenueOnTheMap(); }},
  };
  for (const TReception& r : receptions) {
    const std::string level = "level_" + std::to_string(r.venue) + "_1";
    const std::vector<TFramePoint> seats = SeatingOrder(r.tables);
    steps.insert(steps.end(),
                 {
                     {level + "_intro", [&] { return StartsTheFirstLevelOf(r.venue); }},
                     {level + "_planning", [&] { return OpensThePlanningSelection(); }},
                     {level + "_serving", [&] { return PlansTheReception(); }},
                     {level + "_a_minute",
                      [&, seats] { return SeatsGuestsForAMinute(seats, false, r.atLeast); }},
                     {level + "_leave_question", [&] { return PausesAndAsksBeforeLeaving(); }},
                     {level + "_left", [&] { return LeavesTheLevelForTheVenueMap(); }},
                 });
  }
  const std::vector<TFramePoint> endlessSeats = SeatingOrder({{4, 4}, {4, 2}});
  steps.insert(
      steps.end(),
      {
          {"menu_from_the_map", [&] { return GoesBackToTheMenu(); }},
          {"endless_map", [&] { return OpensTheEndlessMap(); }},
          {"endless_3_serving", [&] { return StartsTheEndlessReception(3); }},
          {"endless_3_a_minute", [&] { return SeatsGuestsForAMinute(endlessSeats, true, 2); }},
          {"endless_3_leave_question", [&] { return PausesAndAsksBeforeLeaving(); }},
          {"endless_map_again", [&] { return LeavesTheLevelForTheEndlessMap(); }},
          {"menu_last", [&] { return GoesBackToTheMenu(); }},
          {"quit_question", [&] { return AsksBeforeQuitting(); }},
          {"quit", [&] { return QuitsOnYes(); }},
      });
  Walk(steps);
}

}  // namespace
