// The game's command line: its switches in their order for each set of page parameters, the
// page's texts as values the game cannot read as switches, and its split into the game's
// arguments.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tvlib/core/CommandLine.h"
#include "tvlib/core/TSettings.h"
#include "webcontrol/GameCommandLine.h"

namespace {

TPageParams Params(const std::vector<std::pair<std::string, std::string>>& given) {
  std::vector<fv_param> list;
  for (const auto& [name, value] : given)
    list.push_back({name.c_str(), value.c_str(), value.size()});
  TPageParams params;
  params.Load(list.data(), list.size());
  return params;
}

// The command line as the game reads it: its arguments after the program's name, joined.
TString GameReads(const std::string& line) {
  std::vector<std::string> arguments = SplitCommandLine(line);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return MakeCommandLine(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(GameCommandLineTest, TheSwitchesFollowInTheirOrderWhenThePageGivesThem) {
  struct TCase {
    std::vector<std::pair<std::string, std::string>> params;
    const char* line;
  };
  const TCase cases[] = {
      {{},
       "festravasklongnamenospace.exe -wnd=3a0001f "
       "-host=%2F%6F%70%74%2F%70%61%67%65%2F%68%6F%73%74"},
      {{{"Options", "fullscreen=0"}},
       "festravasklongnamenospace.exe -wnd=3a0001f -options=%66%75%6C%6C%73%63%72%65%65%6E=0"
       " -host=%2F%6F%70%74%2F%70%61%67%65%2F%68%6F%73%74"},
      {{{"MSN", "1"}}, "festravasklongnamenospace.exe -wnd=3a0001f -msn"},
      {{{"MSN", "1"}, {"Options", ""}, {"GameData", ""}},
       "festravasklongnamenospace.exe -wnd=3a0001f -msn"},
      {{{"GameData", "Level 3"},
        {"HideLogos", "1"},
        {"AnonymousScores", "2"},
        {"MSN", "yes"},
        {"Options", "A=1&B=2"},
        {"DownloadUrl", "HTTP://EXAMPLE.ORG/GET"}},
       "festravasklongnamenospace.exe -wnd=3a0001f -url=HTTP%3A%2F%2FEXAMPLE%2EORG%2FGET"
       " -options=A=1&B=2 -anon 2 -hidelogo 1 L%65%76%65%6C%203 -msn"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(BuildGameCommandLine(Params(c.params), 0x3a0001f, "/opt/page/host"), c.line);
}

// The game finds its switches anywhere in its command line: whatever text a page gives, the
// program that opens links, the data folder ("-pq=") and the modes stay as without it, and
// no game switch appears; the page's options still become the game's settings.
TEST(GameCommandLineTest, PageTextsReachTheGameAsValuesNeverAsSwitches) {
  const std::string host = "/opt/page/host";
  const TString plain = GameReads(BuildGameCommandLine(Params({}), 0x1f, host));
  const TEngineSwitches expected = ReadEngineSwitches(plain);
  ASSERT_EQ(expected.hostProgram, host.c_str());
  const char* hostile[] = {"-host=/x -pq=1 --axtest screensaver",
                           "x --multiple -msn",
                           "options=fullscreen=0",
                           "--cheat QUJD",
                           "-wnd=1 -anon 1 -hidelogo 1",
                           "-aol -anon 2",
                           "SCREENSAVER\x0a-PQ=1"};
  for (const char* name : {"DownloadUrl", "Options", "AnonymousScores", "HideLogos", "GameData"}) {
    for (const char* text : hostile) {
      SCOPED_TRACE(std::string(name) + " = " + text);
      const TString line = GameReads(BuildGameCommandLine(Params({{name, text}}), 0x1f, host));
      EXPECT_EQ(ReadEngineSwitches(line), expected) << line.c_str();
      for (const char* gameSwitch : {"-anon 1", "-anon 2", "-hidelogo 1", "-aol"})
        EXPECT_LT(line.Find(gameSwitch), 0) << line.c_str();
      TSettings settings;
      settings.ParseOptions(line);
      EXPECT_EQ(settings.GetSetting("fullscreen"), "");
    }
  }
  TSettings settings;
  settings.ParseOptions(GameReads(BuildGameCommandLine(
      Params({{"Options", "fullscreen=0&name=Velka Two&rate=50%"}, {"AnonymousScores", "2"}}), 0x1f,
      host)));
  EXPECT_EQ(settings.GetSetting("fullscreen"), "0");
  EXPECT_EQ(settings.GetSetting("name"), "Velka Two");
  EXPECT_EQ(settings.GetSetting("rate"), "50%");
}

// A host installed under a folder with a blank in its name: its path is one argument, and the
// game reads it whole.
TEST(GameCommandLineTest, AHostPathWithABlankIsOneArgument) {
  const std::string host = "/home/a/my host/festravask-host";
  const std::string line = BuildGameCommandLine(Params({}), 0x1f, host);
  const std::vector<std::string> arguments = SplitCommandLine(line);
  ASSERT_EQ(arguments.size(), 3u) << line;
  EXPECT_EQ(arguments[2].rfind("-host=", 0), 0u);
  EXPECT_EQ(ReadEngineSwitches(GameReads(line)).hostProgram, host.c_str());
  // Typed by hand, a path reads as itself.
  EXPECT_EQ(ReadEngineSwitches("-wnd=1f -host=/usr/bin/x-www-browser").hostProgram,
            "/usr/bin/x-www-browser");
}

TEST(GameCommandLineTest, TheArgumentsJoinedWithBlanksGiveTheLineBack) {
  EXPECT_EQ(SplitCommandLine("festravasklongnamenospace.exe -wnd=1f -anon 1  x -msn"),
            (std::vector<std::string>{"festravasklongnamenospace.exe", "-wnd=1f", "-anon", "1", "",
                                      "x", "-msn"}));
  EXPECT_EQ(SplitCommandLine("a "), (std::vector<std::string>{"a", ""}));
}

TEST(GameCommandLineTest, TheHostIsTheRunningProgram) {
  std::string host = GetHostProgramPath();
  ASSERT_FALSE(host.empty());
  EXPECT_EQ(host.front(), '/');
  EXPECT_NE(host.find("webcontrol_tests"), std::string::npos) << host;
}
