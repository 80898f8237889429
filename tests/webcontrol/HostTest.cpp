// festravask-host on the test X server: it registers a control library, loads it through its
// ProgID, passes method lines on and prints the control's state and the game's scripts. The
// control libraries here start the stand-in game: one directly, one from the test cabinet it
// carries, as the players' library carries the game.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tvlib/core/CommandLine.h"
#include "webcontrol/GameCommandLine.h"

namespace {

class HostTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    signal(SIGPIPE, SIG_IGN);  // a host that ended early must fail the test, not kill it
  }
  std::unique_ptr<TChildProcess> Host(const std::vector<std::string>& args, bool withInput,
                                      const std::string& program = FV_HOST,
                                      TChildProcess::TEnvironment more = {}) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    TChildProcess::TEnvironment environment{{"XDG_DATA_HOME", mDir / "data"},
                                            {"FAKE_GAME_LOG", mDir / "game.log"},
                                            {"TMPDIR", mDir / "tmp"},
                                            {"FAKE_GAME_SCRIPT", "f(1);\tg('a\\b')"}};
    environment.insert(environment.end(), more.begin(), more.end());
    return std::make_unique<TChildProcess>(argv, environment, mDir.Path().string(), mDir / "out",
                                           withInput);
  }
  std::vector<std::string> States() const {
    std::vector<std::string> states;
    for (const std::string& line : Lines("out"))
      if (line.rfind("state", 0) == 0) states.push_back(line);
    return states;
  }
  int Run(const std::vector<std::string>& args) { return Host(args, false)->Wait(); }
  std::vector<std::string> Lines(const std::string& file) const {
    std::vector<std::string> lines;
    std::istringstream in(ReadWholeFile(mDir / file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool HasLine(const std::string& file, const std::string& wanted) const {
    for (const std::string& line : Lines(file))
      if (line == wanted) return true;
    return false;
  }

  TTempDir mDir;
};

}  // namespace

TEST_F(HostTest, ThePagePlaysTheRegisteredControlAndItsGame) {
  ASSERT_EQ(Run({"--register", FV_TEST_CONTROL}), 0) << ReadWholeFile(mDir / "out");
  auto host = Host({"--param", "MSN=1", "--param", "GameData=level 3"}, true);
  ASSERT_TRUE(WaitFor([&] { return HasLine("out", "state running"); }))
      << ReadWholeFile(mDir / "out");
  ASSERT_TRUE(WaitFor([&] { return HasLine("game.log", "ready"); }));
  host->WriteInput("GameMenu\nLoadGame\nNo\x1b[31mSuchMethod\nGameContinue <save level='3'/>\n");
  host->WriteInput("CustomReturn <r/>\n");
  ASSERT_TRUE(WaitFor([&] { return HasLine("out", "script f(1);\\x09g('a\\\\b')"); }))
      << ReadWholeFile(mDir / "out");
  host->WriteInput("quit\n");
  EXPECT_EQ(host->Wait(), 0);

  std::vector<std::string> messages;
  for (const std::string& line : Lines("game.log"))
    if (line.rfind("message", 0) == 0) messages.push_back(line);
  EXPECT_EQ(messages, (std::vector<std::string>{"message 1024 1 0", "message 1024 6 0",
                                                "message 1024 10 0", "message 18 0 0"}));
  EXPECT_TRUE(HasLine("out", "festravask-host: the control has no method No\\x1b[31mSuchMethod"));
  std::vector<std::string> states;
  for (const std::string& line : Lines("out"))
    if (line.rfind("state", 0) == 0) states.push_back(line);
  // The page heard how the game ended.
  EXPECT_EQ(states, (std::vector<std::string>{"state loading", "state running", "state finished"}));
}

// A quit sent while the game is still setting up (it has no window yet for the control to
// post to) reaches the game once its window is there: it quits at once, long before the
// launcher would end it, and the page hears so.
TEST_F(HostTest, AQuitBeforeTheGameHasItsWindowReachesIt) {
  std::filesystem::create_directory(mDir / "tmp");
  ASSERT_EQ(Run({"--register", FV_CARRYING_CONTROL}), 0) << ReadWholeFile(mDir / "out");
  auto host = Host({}, true, FV_HOST, {{"FAKE_GAME_LATE", "700"}});
  ASSERT_TRUE(WaitFor([&] { return HasLine("out", "state running"); }))
      << ReadWholeFile(mDir / "out");
  ASSERT_FALSE(HasLine("game.log", "ready"));
  host->WriteInput("quit\n");
  EXPECT_EQ(host->Wait(4000), 0) << ReadWholeFile(mDir / "out");
  EXPECT_EQ(Lines("game.log").back(), "quit");
  EXPECT_EQ(States(),
            (std::vector<std::string>{"state loading", "state running", "state finished"}));
}

// SIGTERM, SIGINT and SIGHUP close the page as its close button does: the game is asked to
// quit, the page reports how it ended, and the game's folder goes.
TEST_F(HostTest, ATerminationSignalClosesThePageInOrder) {
  std::filesystem::create_directory(mDir / "tmp");
  ASSERT_EQ(Run({"--register", FV_CARRYING_CONTROL}), 0) << ReadWholeFile(mDir / "out");
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    std::filesystem::remove(mDir / "game.log");
    auto host = Host({}, true);
    ASSERT_TRUE(WaitFor([&] { return HasLine("game.log", "ready"); }))
        << ReadWholeFile(mDir / "out");
    host->Signal(signal);
    EXPECT_EQ(host->Wait(), 0) << ReadWholeFile(mDir / "out");
    EXPECT_EQ(Lines("game.log").back(), "quit");
    EXPECT_EQ(States().back(), "state finished");
    EXPECT_TRUE(std::filesystem::is_empty(mDir / "tmp"));
  }
}

// An input line past 64 KiB is dropped whole with a word on standard error; the lines after
// it are methods as before.
TEST_F(HostTest, AnOverlongInputLineIsDropped) {
  ASSERT_EQ(Run({"--register", FV_TEST_CONTROL}), 0) << ReadWholeFile(mDir / "out");
  auto host = Host({}, true);
  ASSERT_TRUE(WaitFor([&] { return HasLine("game.log", "ready"); }));
  host->WriteInput("GameMenu" + std::string(200 * 1024, 'x') + "\nPauseOn\nquit\n");
  EXPECT_EQ(host->Wait(), 0);
  EXPECT_TRUE(HasLine("out", "festravask-host: an input line longer than 65536 bytes is dropped"))
      << ReadWholeFile(mDir / "out");
  std::vector<std::string> messages;
  for (const std::string& line : Lines("game.log"))
    if (line.rfind("message", 0) == 0) messages.push_back(line);
  EXPECT_EQ(messages, (std::vector<std::string>{"message 1024 4 0", "message 18 0 0"}));
}

TEST_F(HostTest, AFolderLeftByAKilledHostGoesAtTheNextStart) {
  std::filesystem::create_directory(mDir / "tmp");
  ASSERT_EQ(Run({"--register", FV_CARRYING_CONTROL}), 0) << ReadWholeFile(mDir / "out");
  auto killed = Host({}, true);
  ASSERT_TRUE(WaitFor([&] { return HasLine("game.log", "ready"); })) << ReadWholeFile(mDir / "out");
  std::string left = Lines("game.log")[1].substr(4);  // "cwd <folder>"
  killed->Signal(SIGKILL);
  killed->Wait();
  // Its game goes with its window; the folder stays behind.
  ASSERT_TRUE(WaitFor([&] {
    std::istringstream marker(ReadWholeFile(left + "/.festravask-users"));
    for (std::string pid, start; marker >> pid >> start;)
      if (std::filesystem::exists("/proc/" + pid) &&
          ReadWholeFile("/proc/" + pid + "/stat").find(") Z") == std::string::npos)
        return false;
    return true;
  }));
  EXPECT_TRUE(std::filesystem::exists(left));

  std::filesystem::remove(mDir / "game.log");
  auto next = Host({}, true);
  ASSERT_TRUE(WaitFor([&] { return HasLine("game.log", "ready"); })) << ReadWholeFile(mDir / "out");
  EXPECT_FALSE(std::filesystem::exists(left));
  next->WriteInput("quit\n");
  EXPECT_EQ(next->Wait(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(mDir / "tmp"));
}

TEST_F(HostTest, ALinkFromTheGameIsOpenedWithTheDesktopsOpener) {
  // The desktop's opener, standing in: it notes the address it was given.
  std::filesystem::create_directory(mDir / "bin");
  WriteWholeFile(mDir / "bin/xdg-open", "#!/bin/sh\necho \"$@\" > \"$OPENED\"\n");
  std::filesystem::permissions(mDir / "bin/xdg-open", std::filesystem::perms::owner_all);
  auto open = [&](const std::string& address) {
    std::filesystem::remove(mDir / "opened");
    TChildProcess host({FV_HOST, address}, {{"PATH", mDir / "bin"}, {"OPENED", mDir / "opened"}},
                       mDir.Path().string(), mDir / "out");
    return host.Wait();
  };
  EXPECT_EQ(open("https://example.org/festravask?a=1&b=2"), 0);
  EXPECT_EQ(ReadWholeFile(mDir / "opened"), "https://example.org/festravask?a=1&b=2\n");
  // Only web addresses: no local file, no program's option.
  EXPECT_EQ(open("file:///etc/passwd"), 2);
  EXPECT_FALSE(std::filesystem::exists(mDir / "opened"));
}

TEST_F(HostTest, TheCarriedGameIsUnpackedPlayedWithTheHostsPathAndRemoved) {
  std::filesystem::create_directory(mDir / "tmp");
  // A host installed under a folder whose name holds a blank: the game gets its whole path.
  std::filesystem::create_directory(mDir / "my host");
  const std::string program = mDir / "my host/festravask-host";
  std::filesystem::copy_file(FV_HOST, program);
  ASSERT_EQ(Run({"--register", FV_CARRYING_CONTROL}), 0) << ReadWholeFile(mDir / "out");
  auto host = Host({"--param", "Options=fullscreen=0"}, true, program);
  ASSERT_TRUE(WaitFor([&] { return HasLine("game.log", "ready"); })) << ReadWholeFile(mDir / "out");
  std::vector<std::string> log = Lines("game.log");
  std::string argv = log.front();
  EXPECT_EQ(argv.rfind("argv -wnd=", 0), 0u) << argv;
  const size_t options = argv.find(" -options=");
  const size_t hostSwitch = argv.find(" -host=");
  ASSERT_NE(options, std::string::npos) << argv;
  ASSERT_NE(hostSwitch, std::string::npos) << argv;
  EXPECT_EQ(argv.substr(options, hostSwitch - options),
            " -options=" + GameValue("fullscreen=0", "="));
  EXPECT_EQ(ReadEngineSwitches(argv.c_str()).hostProgram,
            std::filesystem::canonical(program).string().c_str());
  std::string folder = log[1].substr(4);
  EXPECT_TRUE(std::filesystem::exists(folder + "/festravasklongnamenospace.exe")) << folder;
  EXPECT_EQ(std::filesystem::path(folder).parent_path(), std::filesystem::canonical(mDir / "tmp"));

  host->WriteInput("quit\n");
  EXPECT_EQ(host->Wait(), 0);
  EXPECT_EQ(Lines("game.log").back(), "quit");
  EXPECT_TRUE(std::filesystem::is_empty(mDir / "tmp"));
}

TEST_F(HostTest, WithoutARegisteredControlThereIsNoPage) {
  EXPECT_EQ(Run({}), 1);
  EXPECT_NE(ReadWholeFile(mDir / "out").find("no control is registered"), std::string::npos);
  ASSERT_EQ(Run({"--register", FV_TEST_CONTROL}), 0);
  ASSERT_EQ(Run({"--unregister", FV_TEST_CONTROL}), 0);
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(Run({"--param", "NoEquals"}), 2);
}
