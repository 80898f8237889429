// The debug log: fresh files, a file per running copy, long lines, wrapping past the
// threshold, the fallback folder.
#include "tvlib/core/DebugLog.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "tests/support/TempDir.h"

namespace {

constexpr size_t kStampLength = 24 + 2;  // "Thu Dec 10 13:30:19 2026: "
const std::string kMarker =
    "\n\n\n\n ****************** LOG WRAP AROUND ******************\n\n\n\n";

}  // namespace

TEST(DebugLog, LinesStartAtTheBeginningOfAFreshFile) {
  TTempDir dir;
  std::string folder = dir / "user/sub";
  WriteWholeFile(dir / "stale", "");
  SetLogDirectory(folder.c_str());  // creates the missing folders
  WriteWholeFile(folder + "/logfile.txt", "left from the last run");
  SetLogDirectory(folder.c_str());  // and empties the log
  EXPECT_EQ(GetLogPath(), TString((folder + "/logfile.txt").c_str()));

  DebugLog("first %d", 1);
  DebugLog("second %s", "line");
  std::string log = ReadWholeFile(folder + "/logfile.txt");
  std::regex line(R"([A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4}: first 1\n)"
                  R"([A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4}: second line\n)");
  EXPECT_TRUE(std::regex_match(log, line)) << log;
}

// A second copy of the program started beside a running one logs to a file of its own: the
// first copy's lines stay whole, and a copy started once the second has ended takes the
// second's file again, emptied.
TEST(DebugLog, EachRunningCopyKeepsItsOwnFile) {
  TTempDir dir;
  SetLogDirectory(dir.Path().c_str());
  DebugLog("first copy starts");
  auto runSecondCopy = [&](const char* line) {
    const pid_t pid = fork();
    if (pid == 0) {
      SetLogDirectory(dir.Path().c_str());
      DebugLog("%s", line);
      _exit(GetLogPath() == TString((dir / "logfile.2.txt").c_str()) ? 0 : 1);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    return status;
  };
  EXPECT_EQ(runSecondCopy("second copy"), 0);
  DebugLog("first copy goes on");
  EXPECT_EQ(runSecondCopy("third copy"), 0);
  const std::string first = ReadWholeFile(dir / "logfile.txt");
  EXPECT_NE(first.find(": first copy starts\n"), std::string::npos);
  EXPECT_NE(first.find(": first copy goes on\n"), std::string::npos);
  EXPECT_EQ(first.find("copy\n"), std::string::npos) << first;
  const std::string second = ReadWholeFile(dir / "logfile.2.txt");
  EXPECT_EQ(second.find("second copy"), std::string::npos);
  EXPECT_NE(second.find(": third copy\n"), std::string::npos);
}

// Text from outside is written as text: no escape sequence reaches the terminal that shows the
// log, and no line feed inside a message's arguments starts a line that looks like the log's
// own. The format's own line feeds are the engine's: its message's lines are the log's lines.
TEST(DebugLog, ArgumentsAreEscapedAndTheFormatsLinesAreLines) {
  TTempDir dir;
  SetLogDirectory(dir.Path().c_str());
  DebugLog("HiScore User Message: %s\n",
           "\x1b[31mred\x1b[0m\r\nThu Dec 10 13:30:19 2026: forged\x7f");
  DebugLog("Lua Error: %s\n\twhen %s\n\n", "x\ny", "running");
  DebugLog("raw \x1b in the format%c", '\n');
  const std::string log = ReadWholeFile(dir / "logfile.txt");
  // Each line's own stamp as "<>".
  const std::regex stamp(R"([A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4}: )");
  std::string withoutStamps;
  for (size_t start = 0; start < log.size();) {
    const size_t end = log.find('\n', start) + 1;
    const std::string line = log.substr(start, end - start);
    withoutStamps += std::regex_replace(line, stamp, "<>", std::regex_constants::format_first_only);
    start = end;
  }
  EXPECT_EQ(withoutStamps,
            "<>HiScore User Message: \\x1b[31mred\\x1b[0m\\x0d\\x0aThu Dec 10 13:30:19 2026: "
            "forged\\x7f\n"
            "<>Lua Error: x\\x0ay\n"
            "<>\twhen running\n"
            "<>raw \\x1b in the format\\x0a\n")
      << log;
}

// Every conversion prints as printf prints it, its arguments taken in order whatever their
// types.
TEST(DebugLog, ConversionsPrintAsPrintfDoes) {
  TTempDir dir;
  SetLogDirectory(dir.Path().c_str());
  const long long big = -1234567890123LL;
  const size_t size = 4000000000u;
  const void* pointer = &big;
  char expected[512];
  std::snprintf(expected, sizeof expected,
                "%d|%5i|%-4u|%x|%#X|%o|%ld|%lld|%zu|%jd|%hhd|%hu|%c|%s|%.3s|%*d|%-*.*s|%.2f|%g|%e|"
                "%Lf|%p|100%%",
                -7, 42, 3u, 255u, 255u, 8u, -9L, big, size, intmax_t{-5},
                static_cast<signed char>(-3), static_cast<unsigned short>(7000), 'q', "text",
                "truncated", 6, 12, 8, 3, "abcdef", 3.14159, 1e-7, 2.5, 1.5L, pointer);
  DebugLog(
      "%d|%5i|%-4u|%x|%#X|%o|%ld|%lld|%zu|%jd|%hhd|%hu|%c|%s|%.3s|%*d|%-*.*s|%.2f|%g|%e|"
      "%Lf|%p|100%%",
      -7, 42, 3u, 255u, 255u, 8u, -9L, big, size, intmax_t{-5}, static_cast<signed char>(-3),
      static_cast<unsigned short>(7000), 'q', "text", "truncated", 6, 12, 8, 3, "abcdef", 3.14159,
      1e-7, 2.5, 1.5L, pointer);
  const std::string log = ReadWholeFile(dir / "logfile.txt");
  EXPECT_EQ(log.substr(kStampLength), std::string(expected) + "\n");
}

TEST(DebugLog, LongMessagesAreCut) {
  TTempDir dir;
  SetLogDirectory(dir.Path().c_str());
  std::string huge(30000, 'x');
  DebugLog("%s", huge.c_str());
  std::string log = ReadWholeFile(dir / "logfile.txt");
  EXPECT_EQ(log.size(), kStampLength + 19999 + 1);
  EXPECT_EQ(log.back(), '\n');
}

TEST(DebugLog, WrapsBehindTheMarkerOnlyPastTheThreshold) {
  TTempDir dir;
  SetLogDirectory(dir.Path().c_str());
  // Lines of exactly 1024 bytes: 100 of them end exactly at 102,400.
  std::string body(1024 - kStampLength - 1, 'a');
  for (int i = 0; i < 100; ++i) DebugLog("%s", body.c_str());
  std::string log = ReadWholeFile(dir / "logfile.txt");
  ASSERT_EQ(log.size(), 102400u);
  EXPECT_EQ(log.find("WRAP"), std::string::npos);

  DebugLog("b");  // starts at 102,400: not beyond, still appended
  DebugLog("c");  // starts beyond: wraps to 51,200
  log = ReadWholeFile(dir / "logfile.txt");
  EXPECT_EQ(log.compare(51200, kMarker.size(), kMarker), 0);
  size_t after = 51200 + kMarker.size() + kStampLength;
  EXPECT_EQ(log.compare(after, 2, "c\n"), 0);
  EXPECT_EQ(log.size(), 102400u + kStampLength + 2);  // older bytes past the write position stay
}

// Sets an environment variable for one scope, then puts the old value back.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const char* value) : mName(name) {
    const char* old = std::getenv(name);
    mHad = old != nullptr;
    if (old) mOld = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~TScopedEnv() {
    if (mHad)
      setenv(mName, mOld.c_str(), 1);
    else
      unsetenv(mName);
  }

 private:
  const char* mName;
  bool mHad = false;
  std::string mOld;
};

// Without a usable log folder, lines go to a folder private to the user, never to a fixed name
// in the shared temporary folder, and never through a link someone planted.
TEST(DebugLog, FallsBackToAPrivateFolder) {
  TTempDir dir;
  WriteWholeFile(dir / "blocker", "a file, not a folder");
  WriteWholeFile(dir / "victim", "untouched");
  std::filesystem::create_symlink(dir / "victim", dir / "wrenfold.log");
  {
    TScopedEnv tmp("TMPDIR", dir.Path().c_str());
    TScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    SetLogDirectory((dir / "blocker/user").c_str());
    DebugLog("to the fallback");
  }
  EXPECT_EQ(ReadWholeFile(dir / "victim"), "untouched");
  std::string found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    if (entry.path().filename().string().rfind("wrenfold-", 0) != 0) continue;
    EXPECT_EQ(std::filesystem::status(entry).permissions() & std::filesystem::perms::group_all,
              std::filesystem::perms::none);
    found = ReadWholeFile((entry.path() / "wrenfold.log").string());
  }
  EXPECT_NE(found.find(": to the fallback\n"), std::string::npos);

  // With a runtime folder, there; a link planted at the log's name is not followed.
  TTempDir runtimeDir;
  std::filesystem::permissions(runtimeDir.Path(), std::filesystem::perms::owner_all);
  {
    TScopedEnv runtime("XDG_RUNTIME_DIR", runtimeDir.Path().c_str());
    DebugLog("to the runtime folder");
    EXPECT_NE(ReadWholeFile(runtimeDir / "wrenfold/wrenfold.log").find(": to the runtime folder\n"),
              std::string::npos);
    std::filesystem::remove(runtimeDir / "wrenfold/wrenfold.log");
    std::filesystem::create_symlink(dir / "victim", runtimeDir / "wrenfold/wrenfold.log");
    DebugLog("not through the link");
  }
  EXPECT_EQ(ReadWholeFile(dir / "victim"), "untouched");
}
