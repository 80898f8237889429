// Two copies of the real program on one profile, as a player may run them (--multiple), each
// on an X server of its own (two screens: without a window manager, one copy's full-screen
// window would cover the other's), driven by X input only: the second copy deletes the player
// the first plays as. The first copy then asks who is planning, as on a first start, instead of
// opening the venue map for a player who is gone, and nothing of hers reaches the profile's global
// values. A picture of each screen is kept as two_copies_NN_<screen>.png.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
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
#include "tests/support/XGamePlayer.h"

namespace {

// The player choice's delete button, right of New and Rename in its row (160 x 40).
constexpr TFramePoint kDeletePlayer{590, 428};

class TwoCopiesTest : public testing::Test {
 protected:
  void TearDown() override {
    for (int n = 0; n < 2; ++n) {
      mCopies[n].reset();
      mPlayers[n].reset();
      if (mDisplays[n]) XCloseDisplay(mDisplays[n]);
    }
  }

  // Starts copy `n` (0 or 1) on an X server of its own and waits for its main menu.
  testing::AssertionResult Starts(int n) {
    const std::string folder = mDir / ("screen" + std::to_string(n + 1));
    std::filesystem::create_directories(folder);
    mServers[n] = std::make_unique<TXPrivateServer>(folder, 800, 600);
    if (mServers[n]->Name().empty())
      return testing::AssertionFailure() << "no private X server: " << mServers[n]->Output();
    Display* display = mDisplays[n] = OpenTestDisplay(mServers[n]->Name().c_str());
    if (!display) return testing::AssertionFailure() << "cannot open " << mServers[n]->Name();
    mCopies[n] = std::make_unique<TChildProcess>(
        std::vector<std::string>{TV_GAME_PROGRAM, "--multiple"},
        TChildProcess::TEnvironment{{"DISPLAY", mServers[n]->Name()},
                                    {"TV_WINDOW_BACKEND", "sdl"},
                                    {"XDG_DATA_HOME", mDir / "data"}},
        mDir.Path().string(), mDir / ("copy" + std::to_string(n + 1) + ".out"));
    Window found = None;
    if (!WaitFor([&] {
          return (found = FindViewableBelow(display, DefaultRootWindow(display), "FestraVask")) !=
                 None;
        }))
      return testing::AssertionFailure() << "no window of copy " << n + 1;
    mPlayers[n] = std::make_unique<TXGamePlayer>(display, found);
    return Shows(
        n, "main_menu", [&] { return screen::IsMainMenu(*mPlayers[n]); }, 30000);
  }
  // Waits until copy `n`'s window shows what `shows` looks for, and keeps its picture.
  testing::AssertionResult Shows(int n, const std::string& screen,
                                 const std::function<bool()>& shows, int limitMs = 20000) {
    const bool shown = WaitFor([&] { return mPlayers[n]->Shoot() && shows(); }, limitMs);
    Keep(n, screen);
    if (shown) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "copy " << n + 1 << " did not show " << screen;
  }
  // Clicks `at` in copy `n`'s window until it shows what `shows` looks for, keeping its picture.
  testing::AssertionResult ClickShows(int n, TFramePoint at, const std::string& screen,
                                      const std::function<bool()>& shows) {
    const bool shown =
        mPlayers[n]->ClickUntil(at.x, at.y, [&] { return mPlayers[n]->Shoot() && shows(); });
    Keep(n, screen);
    if (shown) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "copy " << n + 1 << ": the click at " << at.x << ","
                                       << at.y << " did not show " << screen;
  }
  void Keep(int n, const std::string& screen) {
    char name[64];
    std::snprintf(name, sizeof name, "two_copies_%02d_copy%d_%s.png", ++mPictures, n + 1,
                  screen.c_str());
    mPlayers[n]->Save(name);
  }
  std::string Log(int n) const {
    const std::string name = n == 0 ? "logfile.txt" : "logfile.2.txt";
    return ReadWholeFile(FindGameFile(mDir / "data", name).string());
  }
  TStoredProfile Profile() const { return TStoredProfile(mDir / "data"); }

  TTempDir mDir;
  std::unique_ptr<TXPrivateServer> mServers[2];
  Display* mDisplays[2] = {};
  std::unique_ptr<TChildProcess> mCopies[2];
  std::unique_ptr<TXGamePlayer> mPlayers[2];
  int mPictures = 0;
};

}  // namespace

TEST_F(TwoCopiesTest, ACopyWhosePlayerTheOtherDeletedAsksWhoIsPlanning) {
  // Alice, the current player, well into the first venue, and Bo.
  ASSERT_TRUE(WriteStoredProfile(mDir / "data", TV_GAME_PROGRAM, "alice", 1, 4));
  {
    TSettings settings;
    settings.SetSetting("encryptionkey", TGameSettings::kEncryptionKey);
    settings.SetSetting(
        "installkey",
        (std::filesystem::canonical(TV_GAME_PROGRAM).parent_path().string() + "/").c_str());
    TPrefs(settings, true).SetString("name", "bo", 1, true);
  }
  ASSERT_EQ(Profile().Players(), (std::vector<std::string>{"alice", "bo"}));
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

  ASSERT_TRUE(Starts(0));
  ASSERT_TRUE(Starts(1));
  // The second copy deletes Alice on its player choice, and ends.
  ASSERT_TRUE(ClickShows(1, screen::kPlayers, "player_choice",
                         [&] { return screen::ShowsThePlayerChoiceWithAPlayer(*mPlayers[1]); }));
  mPlayers[1]->Click(screen::kFirstPlayer.x, screen::kFirstPlayer.y);
  TFramePoint yes{};
  ASSERT_TRUE(ClickShows(1, kDeletePlayer, "delete_question",
                         [&] { return screen::FindQuestion(*mPlayers[1], &yes); }));
  ASSERT_TRUE(ClickShows(1, yes, "alice_deleted",
                         [&] { return Profile().Players() == std::vector<std::string>{"bo"}; }));
  mCopies[1]->Signal(SIGTERM);
  EXPECT_EQ(mCopies[1]->Wait(), 0);
  mPlayers[1].reset();

  // The first copy, which played as Alice, asks who is planning rather than open her map.
  ASSERT_TRUE(ClickShows(0, screen::kStory, "asks_who_is_planning",
                         [&] { return screen::ShowsThePlayerChoiceWithAPlayer(*mPlayers[0]); }));
  EXPECT_FALSE(screen::IsVenueMap(*mPlayers[0]));
  EXPECT_NE(Log(0).find("deleted player"), std::string::npos) << Log(0);
  // Nothing of Alice's on the global values; the next start's player is Bo, whom the deletion
  // chose.
  const TStoredProfile profile = Profile();
  for (const char* key : {"lastMap", "lastLevel", "currentLevel", "totalScore", "Score1.4"})
    EXPECT_EQ(profile.Int(key, -1, -7), -7) << key;
  EXPECT_EQ(profile.Int("curuser", -1, -7), 0);

  // Bo chosen there, the first copy opens his map.
  const TFramePoint bo = screen::kFirstPlayer;
  const uint32_t unchecked = mPlayers[0]->PixelAt(bo.x - 80, bo.y);
  ASSERT_TRUE(ClickShows(0, bo, "bo_chosen", [&] {
    return screen::Differ(mPlayers[0]->PixelAt(bo.x - 80, bo.y), unchecked);
  }));
  ASSERT_TRUE(ClickShows(0, screen::kChooseOk, "venue_map_of_bo",
                         [&] { return screen::IsVenueMap(*mPlayers[0]); }));
  EXPECT_EQ(Profile().Int("curuser", -1, -7), 0);
  mCopies[0]->Signal(SIGTERM);
  EXPECT_EQ(mCopies[0]->Wait(), 0);
}
