// The soak: the real game for a long time on an X server of its own, played at random with
// X input only (clicks, drags and keys across its screens, seeded), killed with SIGKILL at
// random moments and started again. Fails when the game crashes, hangs, grows, or loses its
// stored files. Run by `./build.sh soak`; not one of the tests.
//   game_soak PROGRAM FOLDER
// TV_SOAK_MINUTES sets the time (60), TV_SOAK_SEED the seed (else one is drawn and printed).
// 20 kills an hour, proportionally fewer for a shorter run (at least one), at random moments
// of the run's last three quarters: the first quarter is one start's life, long enough to
// see its resident size settle.
//
// A hang: the game does not answer the window manager's ping (_NET_WM_PING, which its window
// answers from its event loop) within kHangSeconds, asked every few seconds. A crash: the
// program ends by a signal or with a status other than 0. Memory: the resident size is
// sampled each minute and put down to where the game is: between levels (the main menu or the
// venue map on screen) or in the level its log last told was built. A level holds tens of
// megabytes the menus do not, so each place is judged on its own: after a life's first
// kWarmMinutes minutes no sample may exceed the life's first sample of the same place by more
// than a quarter plus 16 MiB, which memory that grows with every visit of the same screens and
// levels does in time. Stored files: after each kill the
// profile and the hiscore file load as the game loads them, nothing was kept aside as
// rejected, and the players and scores are those stored before the kill (the soak seeds a
// hiscore table before the first start, as random play seldom wins a level); the game then
// starts into its main menu with them.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/main/GameFiles.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDisplayOpen.h"
#include "tests/support/XPrivateServer.h"

// Last: Xlib's macros.
#include "tests/game/main/GameScreens.h"
#include "tests/game/main/XHost.h"

namespace {

constexpr int kHangSeconds = 20;
constexpr int kWarmMinutes = 2;
using TClock = std::chrono::steady_clock;

std::ofstream gLog;

// A printf format's text, cut at 511 bytes.
std::string Format(const char* format, va_list args) {
  char line[512];
  std::vsnprintf(line, sizeof line, format, args);
  return line;
}

// One line to the console and the log.
[[gnu::format(printf, 1, 2)]] void Say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string line = Format(format, args);
  va_end(args);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  gLog << line << "\n";
  gLog.flush();
}

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Asks the window for the window manager's ping and waits for its answer on the root window.
bool AnswersPing(Display* display, Window window, long stamp) {
  XEvent ping{};
  ping.xclient.type = ClientMessage;
  ping.xclient.window = window;
  ping.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  ping.xclient.format = 32;
  ping.xclient.data.l[0] = long(XInternAtom(display, "_NET_WM_PING", False));
  ping.xclient.data.l[1] = stamp;
  ping.xclient.data.l[2] = long(window);
  XSendEvent(display, window, False, NoEventMask, &ping);
  XFlush(display);
  return WaitFor(
      [&] {
        XEvent event;
        while (XPending(display)) {
          XNextEvent(display, &event);
          if (event.type == ClientMessage && event.xclient.data.l[0] == ping.xclient.data.l[0] &&
              event.xclient.data.l[1] == stamp)
            return true;
        }
        return false;
      },
      kHangSeconds * 1000);
}

class TSoak {
 public:
  TSoak(std::string program, std::string folder, int minutes, unsigned seed)
      : mProgram(std::move(program)),
        mFolder(std::move(folder)),
        mMinutes(minutes),
        mRandom(seed) {}

  // The whole run; the number of failures.
  int Run() {
    TXPrivateServer server(mFolder, 800, 600);
    if (server.Name().empty()) return Fail("no private X server: %s", server.Output().c_str());
    mServerName = server.Name();
    mDisplay = OpenTestDisplay(mServerName.c_str());
    if (!mDisplay) return Fail("cannot open %s", mServerName.c_str());
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSelectInput(mDisplay, DefaultRootWindow(mDisplay), SubstructureNotifyMask);

    const auto start = TClock::now();
    const auto end = start + std::chrono::minutes(mMinutes);
    const int kills = std::max(1, (20 * mMinutes + 30) / 60);
    std::vector<TClock::time_point> killAt;
    std::uniform_real_distribution<double> share(0.25, 0.97);
    for (int i = 0; i < kills; ++i)
      killAt.push_back(start + std::chrono::milliseconds(long(share(mRandom) * mMinutes * 60000)));
    std::sort(killAt.begin(), killAt.end());
    Say("soak: %d minutes, %d kills planned", mMinutes, kills);

    SeedHiscores();
    if (!StartGame()) return mFailures;
    MakePlayer();
    auto nextSample = start + std::chrono::minutes(1);
    auto nextPing = TClock::now();
    auto nextLook = TClock::now();
    size_t nextKill = 0;
    long stamp = 0;
    while (TClock::now() < end && mFailures == 0) {
      PlayOneMove();
      const auto now = TClock::now();
      if (now >= nextLook) {
        Look();
        nextLook = now + std::chrono::seconds(2);
      }
      const int status = mGame->Wait(0);
      if (mGame->Ended()) {
        if (status != 0) {
          Fail("the game ended with %d (a crash)", status);
          break;
        }
        Say("the game quit by the player's answer; started again");
        EndLife();
        if (!StartGame()) break;
        continue;
      }
      if (now >= nextPing) {
        if (!AnswersPing(mDisplay, mWindow, ++stamp)) {
          Fail("the game hangs: no answer to a ping in %d s", kHangSeconds);
          break;
        }
        nextPing = TClock::now() + std::chrono::seconds(5);
      }
      if (now >= nextSample) {
        Sample(std::chrono::duration_cast<std::chrono::minutes>(now - start).count());
        nextSample += std::chrono::minutes(1);
      }
      if (nextKill < killAt.size() && now >= killAt[nextKill]) {
        ++nextKill;
        KillAndRestart();
      }
    }
    if (mGame && !mGame->Ended()) {
      mGame->Signal(SIGTERM);
      if (mGame->Wait(20000) != 0) Fail("the game did not end on SIGTERM with 0");
    }
    EndLife();
    std::string screens;
    for (const std::string& name : mScreens) screens += " " + name;
    Say("screens reached:%s", screens.c_str());
    Say("levels played: %d", mLevels);
    Say("kills survived: %d of %zu", mKillsSurvived, killAt.size());
    Say("failures: %d", mFailures);
    return mFailures;
  }

 private:
  [[gnu::format(printf, 2, 3)]] int Fail(const char* format, ...) {
    ++mFailures;
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    Say("FAIL: %s", text.c_str());
    return mFailures;
  }

  bool StartGame() {
    mPlayer.reset();
    mGame = std::make_unique<TChildProcess>(
        std::vector<std::string>{mProgram},
        TChildProcess::TEnvironment{{"DISPLAY", mServerName},
                                    {"TV_WINDOW_BACKEND", "sdl"},
                                    {"TV_AUDIO", "null"},
                                    {"XDG_DATA_HOME", mFolder + "/data"}},
        mFolder, mFolder + "/game.out");
    mLifeStart = TClock::now();
    mLifeFirstSamples.clear();
    ++mLives;
    mWindow = None;
    if (!WaitFor(
            [&] {
              return (mWindow = FindViewableBelow(mDisplay, DefaultRootWindow(mDisplay),
                                                  "FestraVask")) != None;
            },
            60000)) {
      Fail("no game window after a start");
      return false;
    }
    mPlayer = std::make_unique<TXGamePlayer>(mDisplay, mWindow);
    // A click ends the splash sooner.
    if (!mPlayer->ClickUntil(
            700, 300, [&] { return mPlayer->Shoot() && screen::IsMainMenu(*mPlayer); }, 6, 10000)) {
      Fail("the game did not start into its main menu");
      return false;
    }
    mScreens.insert("main menu");
    return true;
  }

  // A player of the soak's own, so that the kills have players to keep.
  void MakePlayer() {
    mPlayer->ClickUntil(screen::kPlayers.x, screen::kPlayers.y,
                        [&] { return mPlayer->Shoot() && !screen::IsMainMenu(*mPlayer); });
    mPlayer->Click(screen::kNewPlayer.x, screen::kNewPlayer.y);
    usleep(1500 * 1000);
    mPlayer->Type("Soak");
    mPlayer->Click(screen::kNameOk.x, screen::kNameOk.y);
    usleep(1500 * 1000);
    mPlayer->Click(screen::kChooseOk.x, screen::kChooseOk.y);
    const std::vector<std::string> players = TStoredProfile(mFolder + "/data").Players();
    Say("players made: %zu", players.size());
  }

  // A hiscore table of the soak's own, written before the game first starts, so that the
  // kills have scores to keep.
  void SeedHiscores() {
    auto table = std::make_unique<THiscoreTable>();
    table->name = "soak";
    for (const int score : {3000, 2000, 1000}) {
      THiscoreEntry entry;
      entry.name = "Soak";
      entry.score = score;
      entry.anonymous = true;
      InsertHiscoreEntry(table.get(), entry, false);
    }
    THiscoreTables tables;
    tables.emplace(table->name, std::move(table));
    if (!WriteStoredHiscores(mFolder + "/data", tables)) Fail("cannot write the hiscore file");
    mSeededScores = StoredLocalScores(mFolder + "/data");
    Say("hiscore scores seeded: %zu", mSeededScores.size());
  }

  // One random move: a click anywhere or on a button that leads to a screen, a drag, a key.
  void PlayOneMove() {
    static const TFramePoint kButtons[] = {
        screen::kStory,       screen::kEndless,     screen::kOptions,  screen::kHiscores,
        screen::kCredits,     screen::kPlayers,     screen::kFirstDot, screen::kPlay,
        screen::kMapBack,     screen::kPause,       screen::kResume,   screen::kOptionsOk,
        screen::kHiscoreBack, screen::kCreditsBack, screen::kChooseOk, {330, 562}};
    static const KeySym kKeys[] = {XK_Return, XK_Escape, XK_space, XK_BackSpace, XK_Left,
                                   XK_Right,  XK_Up,     XK_Down,  XK_p,         XK_a,
                                   XK_z,      XK_1,      XK_Tab};
    std::uniform_int_distribution<int> x(0, 799), y(0, 599), pick(0, 99);
    mPlayer->Shoot();
    const int what = pick(mRandom);
    if (what < 35) {
      mPlayer->Click(x(mRandom), y(mRandom));
    } else if (what < 65) {
      const TFramePoint at =
          kButtons[std::uniform_int_distribution<size_t>(0, std::size(kButtons) - 1)(mRandom)];
      mPlayer->Click(at.x, at.y);
    } else if (what < 80) {
      mPlayer->Drag(x(mRandom), y(mRandom), x(mRandom), y(mRandom));
    } else if (what < 95) {
      mPlayer->Key(kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(mRandom)]);
    } else {
      mPlayer->MoveTo(x(mRandom), y(mRandom));
    }
    usleep(std::uniform_int_distribution<int>(50, 250)(mRandom) * 1000);
  }

  // Notes the screen shown.
  void Look() {
    if (!mPlayer->Shoot()) return;
    if (screen::IsMainMenu(*mPlayer)) mScreens.insert("main menu");
    if (screen::IsVenueMap(*mPlayer)) mScreens.insert("venue map");
    if (screen::IsLevelIntro(*mPlayer)) mScreens.insert("level opening page");
    if (screen::IsPauseMenu(*mPlayer)) mScreens.insert("pause menu");
    if (screen::IsOptions(*mPlayer)) mScreens.insert("options");
    if (screen::FindQuestion(*mPlayer)) mScreens.insert("a question");
  }

  // Where the game is: "between levels" with the main menu or the venue map on screen, else
  // the level script the life's log last told was built (the level, or a screen over it or
  // left after it), else "the menus".
  std::string Place() {
    if (mPlayer->Shoot() && (screen::IsMainMenu(*mPlayer) || screen::IsVenueMap(*mPlayer)))
      return "between levels";
    const std::string log = GameLog(mFolder + "/data");
    const size_t built = log.rfind("' built its level");
    if (built == std::string::npos) return "the menus";
    const size_t open = log.rfind('\'', built - 1);
    return open == std::string::npos ? "a level" : "in " + log.substr(open + 1, built - open - 1);
  }

  void Sample(long minute) {
    const long kib = ResidentKiB(mGame->Pid());
    const std::string place = Place();
    const long age =
        std::chrono::duration_cast<std::chrono::minutes>(TClock::now() - mLifeStart).count();
    Say("minute %ld: resident %ld KiB (start %d, %ld min old, %s)", minute, kib, mLives, age,
        place.c_str());
    if (age < kWarmMinutes || kib < 0) return;
    const auto [first, isFirst] = mLifeFirstSamples.emplace(place, kib);
    if (!isFirst && kib > first->second + first->second / 4 + 16 * 1024)
      Fail("the resident size %s grew from %ld to %ld KiB", place.c_str(), first->second, kib);
  }

  // Counts the levels the life's log tells were built.
  void EndLife() {
    const std::string log = GameLog(mFolder + "/data");
    for (size_t at = log.find("built its level"); at != std::string::npos;
         at = log.find("built its level", at + 1))
      ++mLevels;
  }

  void KillAndRestart() {
    const std::vector<std::string> before = TStoredProfile(mFolder + "/data").Players();
    const std::vector<TStoredScore> scoresBefore = StoredLocalScores(mFolder + "/data");
    std::error_code ignored;
    const auto stored =
        std::filesystem::last_write_time(FindGameFile(mFolder + "/data", "prefs.dat"), ignored);
    const auto scoresStored =
        std::filesystem::last_write_time(FindGameFile(mFolder + "/data", "hiscore.dat"), ignored);
    mGame->Signal(SIGKILL);
    mGame->Wait(10000);
    EndLife();
    const TStoredProfile profile(mFolder + "/data");
    size_t tables = 0;
    const bool savedMeanwhile =
        std::filesystem::last_write_time(FindGameFile(mFolder + "/data", "prefs.dat"), ignored) !=
        stored;
    if (!profile.Loaded()) Fail("the profile does not load after a kill");
    if (!StoredHiscoresLoad(mFolder + "/data", &tables))
      Fail("the hiscore file does not load after a kill");
    for (const std::string& name : RejectedGameFiles(mFolder + "/data"))
      Fail("a stored file was rejected: %s", name.c_str());
    if (profile.Players() != before && !savedMeanwhile) Fail("players were lost by a kill");
    // The seeded table is the soak's alone: its scores always stay. A save may replace a
    // player's score with a better one; without one, no score goes.
    const std::vector<TStoredScore> scores = StoredLocalScores(mFolder + "/data");
    const auto holds = [&](const TStoredScore& score) {
      return std::find(scores.begin(), scores.end(), score) != scores.end();
    };
    const bool scoresSavedMeanwhile =
        std::filesystem::last_write_time(FindGameFile(mFolder + "/data", "hiscore.dat"), ignored) !=
        scoresStored;
    if (!std::all_of(mSeededScores.begin(), mSeededScores.end(), holds) ||
        (!scoresSavedMeanwhile && !std::all_of(scoresBefore.begin(), scoresBefore.end(), holds)))
      Fail("scores were lost by a kill: %zu stored before, %zu after", scoresBefore.size(),
           scores.size());
    if (!StartGame()) return;
    if (TStoredProfile(mFolder + "/data").Players() != profile.Players())
      Fail("the players changed when the game started again");
    if (mFailures == 0) ++mKillsSurvived;
    Say("kill %d survived: %zu players, %zu hiscore tables with %zu scores", mKillsSurvived,
        profile.Players().size(), tables, scores.size());
  }

  std::string mProgram, mFolder, mServerName;
  int mMinutes;
  std::mt19937 mRandom;
  Display* mDisplay = nullptr;
  Window mWindow = None;
  std::unique_ptr<TChildProcess> mGame;
  std::unique_ptr<TXGamePlayer> mPlayer;
  TClock::time_point mLifeStart;
  std::map<std::string, long> mLifeFirstSamples;  // by place (Place), after the warm minutes
  int mLives = 0, mLevels = 0, mKillsSurvived = 0, mFailures = 0;
  std::vector<TStoredScore> mSeededScores;
  std::set<std::string> mScreens;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM FOLDER\n", argv[0]);
    return 2;
  }
  const char* minutesText = std::getenv("TV_SOAK_MINUTES");
  const char* seedText = std::getenv("TV_SOAK_SEED");
  const int minutes = minutesText ? std::max(1, std::atoi(minutesText)) : 60;
  const unsigned seed =
      seedText ? unsigned(std::strtoul(seedText, nullptr, 10)) : unsigned(std::random_device{}());
  std::filesystem::create_directories(argv[2]);
  gLog.open(std::string(argv[2]) + "/soak.log");
  Say("seed %u (TV_SOAK_SEED=%u repeats the moves)", seed, seed);
  TSoak soak(argv[1], std::filesystem::absolute(argv[2]).string(), minutes, seed);
  return soak.Run() == 0 ? 0 : 1;
}
