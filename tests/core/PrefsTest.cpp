// The preferences store: round trips with and without a key, slots, installations, bad files.
#include "tvlib/core/TPrefs.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"

namespace fs = std::filesystem;

// Starts `count` copies of this process, each running `body` with its number and ending.
std::vector<pid_t> StartCopies(int count, const std::function<void(int copy)>& body) {
  std::vector<pid_t> children;
  for (int copy = 0; copy < count; copy++) {
    const pid_t pid = fork();
    if (pid == 0) {
      body(copy);
      _exit(0);
    }
    if (pid > 0) children.push_back(pid);
  }
  return children;
}

class Prefs : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "user");
    SetLogDirectory(dir.Path().c_str());
    SetProgramFolder(dir.Path().c_str());
    SetDataFolders((dir / "user").c_str(), (dir / "user").c_str());
    ClearFileIndex();
    MountFileSystem();
    settings.SetSetting("installkey", "/games/festravask");
  }
  std::string File() { return ReadWholeFile(dir / "user/prefs.dat"); }
  std::string Log() { return ReadWholeFile(dir / "logfile.txt"); }
  TTempDir dir;
  TSettings settings;
};

TEST_F(Prefs, RoundTripsWithAndWithoutAKey) {
  for (const char* key : {"", "c2VjcmV0a2V5"}) {
    SCOPED_TRACE(key);
    fs::remove(dir / "user/prefs.dat");
    settings.SetSetting("encryptionkey", key);
    const unsigned char blob[] = {0, 1, 2, 250, 255};
    {
      TPrefs prefs(settings, true);
      prefs.SetString("name", "Velka & <co>", 0, false);
      prefs.SetInt("level", -12, 1, false);
      prefs.SetBinary("blob", blob, sizeof blob, -1, false);
      prefs.SetString("music", "0.64", -1, true);
    }
    EXPECT_EQ(File().back(), '\0');
    EXPECT_EQ(File().find("Velka") == std::string::npos, *key != '\0');
    TPrefs prefs(settings, true);
    EXPECT_EQ(std::string(prefs.GetString("name", "", 0).c_str()), "Velka & <co>");
    EXPECT_EQ(prefs.GetInt("level", 0, 1), -12);
    EXPECT_EQ(prefs.GetInt("level", 7, 0), 7);
    EXPECT_EQ(std::string(prefs.GetString("music", "", -1).c_str()), "0.64");
    unsigned char back[5] = {};
    EXPECT_EQ(prefs.GetBinary("blob", back, sizeof back, -1), 0);
    EXPECT_EQ(std::string(back, back + 5), std::string(blob, blob + 5));
    EXPECT_EQ(prefs.GetUserCount(), 2);
  }
  EXPECT_NE(Log().find("ERROR: No encryption key set before TPrefs construction!"),
            std::string::npos);
}

TEST_F(Prefs, SlotsDefaultsAndBinarySizes) {
  TPrefs prefs(settings, false);
  prefs.SetString("a", "1", 0, false);
  prefs.SetString("b", "", -1, false);
  EXPECT_EQ(std::string(prefs.GetString("b", "dflt", -1).c_str()), "dflt");
  EXPECT_EQ(std::string(prefs.GetString("a", "dflt", 5).c_str()), "dflt");
  prefs.SetString("name", "fourth", 3, false);
  EXPECT_EQ(prefs.GetUserCount(), 4);
  prefs.DeleteUser(4);
  EXPECT_EQ(prefs.GetUserCount(), 4);
  prefs.DeleteUser(1);
  EXPECT_EQ(prefs.GetUserCount(), 3);
  EXPECT_EQ(std::string(prefs.GetString("name", "", 2).c_str()), "fourth");

  const char bytes[] = "0123456789";
  prefs.SetBinary("bin", bytes, 10, 0, false);
  char buffer[10] = {};
  EXPECT_EQ(prefs.GetBinary("bin", nullptr, 0, 0), 10);
  EXPECT_EQ(prefs.GetBinary("bin", buffer, 9, 0), 10);
  EXPECT_EQ(prefs.GetBinary("bin", buffer, 10, 0), 0);
  EXPECT_EQ(std::string(buffer, 10), "0123456789");
  EXPECT_EQ(prefs.GetBinary("none", buffer, 10, 0), -1);
  EXPECT_FALSE(fs::exists(dir / "user/prefs.dat"));  // saving was not enabled
}

TEST_F(Prefs, InstallationsKeepTheirOwnBranches) {
  {
    TPrefs first(settings, true);
    first.SetString("who", "first", -1, true);
  }
  TSettings other;
  other.SetSetting("installkey", "/elsewhere");
  {
    TPrefs second(other, true);
    EXPECT_EQ(std::string(second.GetString("who", "none", -1).c_str()), "none");
    second.SetString("who", "second", -1, true);
  }
  EXPECT_EQ(std::string(TPrefs(settings, false).GetString("who", "", -1).c_str()), "first");
  // A non-empty install.txt names the branch; an empty one picks the last branch.
  WriteWholeFile(dir / "install.txt", "/games/festravask");
  EXPECT_EQ(std::string(TPrefs(other, false).GetString("who", "", -1).c_str()), "first");
  WriteWholeFile(dir / "install.txt", "");
  EXPECT_EQ(std::string(TPrefs(settings, false).GetString("who", "", -1).c_str()), "second");
}

// A damaged or missing store costs nothing while its last good copy reads: every player is
// there, with a log line, and the damaged file is kept aside once. Without the copy the store
// starts empty.
TEST_F(Prefs, ADamagedOrMissingStoreLoadsItsLastGoodCopy) {
  settings.SetSetting("encryptionkey", "c2VjcmV0a2V5");
  {
    TPrefs prefs(settings, true);
    prefs.SetString("name", "Velka", 0, true);
    prefs.SetString("name", "Ilse", 1, true);
    prefs.SetInt("soundlevel", 500, 1, true);
  }
  const std::string good = File();
  EXPECT_EQ(ReadWholeFile(dir / "user/prefs.dat.last"), good);
  std::string tampered = good;
  tampered[good.find("data=\"") + 10] ^= 1;
  TSettings wrongKey = settings;
  wrongKey.SetSetting("encryptionkey", "b3RoZXJrZXk=");
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // none: the file is missing
    const TSettings* with;
  } cases[] = {
      {"tampered", tampered, &settings},
      {"truncated", good.substr(0, good.size() / 2), &settings},
      {"oversized", good + std::string(5 << 20, ' '), &settings},
      {"not XML", "\x01\x02 binary junk \xff", &settings},
      {"plain with a key", "<>\n    <install\n        tvinstallkey=\"x\">\n    </install>\n</>\n",
       &settings},
      {"missing", std::nullopt, &settings},
  };
  for (const Case& c : cases) {
    for (bool withCopy : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.what << (withCopy ? " with" : " without") << " a copy");
      SetLogDirectory(dir.Path().c_str());
      fs::remove(dir / "user/prefs.dat.bad");
      fs::remove(dir / "user/prefs.dat");
      if (c.bytes) WriteWholeFile(dir / "user/prefs.dat", *c.bytes);
      if (withCopy)
        WriteWholeFile(dir / "user/prefs.dat.last", good);
      else
        fs::remove(dir / "user/prefs.dat.last");
      TPrefs prefs(*c.with, true);
      if (withCopy) {
        ASSERT_EQ(prefs.GetUserCount(), 2);
        EXPECT_EQ(std::string(prefs.GetString("name", "", 1).c_str()), "Ilse");
        EXPECT_EQ(prefs.GetInt("soundlevel", 0, 1), 500);
        EXPECT_NE(Log().find("loaded the last good copy"), std::string::npos);
      } else {
        EXPECT_EQ(prefs.GetUserCount(), 0);
        // Nothing at all is a first start, with nothing to say.
        EXPECT_EQ(Log().find("starting with empty preferences") != std::string::npos,
                  c.bytes.has_value());
      }
      prefs.SetInt("musiclevel", 300, 1, true);
      prefs.SetInt("musiclevel", 200, 1, true);
      if (c.bytes) {
        EXPECT_EQ(ReadWholeFile(dir / "user/prefs.dat.bad"), *c.bytes);
      }
      EXPECT_EQ(File(), ReadWholeFile(dir / "user/prefs.dat.last"));
      TPrefs after(settings, false);
      EXPECT_EQ(after.GetUserCount(), 2);  // without the copy, two new players
      EXPECT_EQ(after.GetInt("musiclevel", 0, 1), 200);
    }
  }
  // A store under another key, and its copy, are not this one's.
  WriteWholeFile(dir / "user/prefs.dat.last", good);
  WriteWholeFile(dir / "user/prefs.dat", good);
  EXPECT_EQ(TPrefs(wrongKey, false).GetUserCount(), 0);
  // A plain store cut short is refused too.
  settings.SetSetting("encryptionkey", "");
  fs::remove(dir / "user/prefs.dat.last");
  WriteWholeFile(dir / "user/prefs.dat", "<>\n    <install\n        tvinstallkey=\"x\">\n");
  EXPECT_EQ(TPrefs(settings, false).GetUserCount(), 0);
}

// Whatever byte of the store is damaged, every player and value is still there: the file
// itself when the damage left it readable, else its last good copy.
TEST_F(Prefs, EveryDamagedByteKeepsEveryPlayer) {
  settings.SetSetting("encryptionkey", "c2VjcmV0a2V5");
  {
    TPrefs prefs(settings, true);
    prefs.SetString("name", "Velka", 0, false);
    prefs.SetString("name", "Ilse", 1, false);
    prefs.SetInt("lastMap", 3, 1, true);
  }
  const std::string good = File();
  int lost = 0;
  for (size_t i = 0; i < good.size(); i++) {
    std::string flipped = good;
    flipped[i] = static_cast<char>(flipped[i] ^ (1 << (i % 8)));
    WriteWholeFile(dir / "user/prefs.dat", flipped);
    TPrefs prefs(settings, false);
    lost += prefs.GetUserCount() != 2 || prefs.GetString("name", "", 0) != TString("Velka") ||
            prefs.GetInt("lastMap", 0, 1) != 3;
  }
  EXPECT_EQ(lost, 0) << "of " << good.size() << " damaged bytes";
  std::cout << good.size() << " damaged bytes, " << lost << " lost players or values\n";
}

// Every rejected file is kept, each under a name of its own.
TEST_F(Prefs, EachRejectedFileIsKeptUnderItsOwnName) {
  const std::string rejected[] = {"junk one", "junk two", "junk three"};
  for (const std::string& bytes : rejected) {
    WriteWholeFile(dir / "user/prefs.dat", bytes);
    TPrefs(settings, true).SetString("fresh", "1", -1, true);
  }
  EXPECT_EQ(ReadWholeFile(dir / "user/prefs.dat.bad"), rejected[0]);
  EXPECT_EQ(ReadWholeFile(dir / "user/prefs.dat.bad.1"), rejected[1]);
  EXPECT_EQ(ReadWholeFile(dir / "user/prefs.dat.bad.2"), rejected[2]);
  EXPECT_NE(Log().find("kept as"), std::string::npos);
}

// One start without the cipher key must not cost the enciphered store: it is not saved over,
// and the next start with the key finds it whole.
TEST_F(Prefs, AnEncipheredStoreSurvivesAStartWithoutTheKey) {
  settings.SetSetting("encryptionkey", "c2VjcmV0a2V5");
  TPrefs(settings, true).SetString("score", "100", 0, true);
  const std::string good = File();
  TSettings keyless = settings;
  keyless.SetSetting("encryptionkey", "");
  {
    TPrefs prefs(keyless, true);
    EXPECT_EQ(prefs.GetUserCount(), 0);
    prefs.SetString("score", "5", 0, true);
  }
  EXPECT_EQ(File(), good);
  EXPECT_FALSE(fs::exists(dir / "user/prefs.dat.bad"));
  EXPECT_NE(Log().find("no key is set"), std::string::npos);
  EXPECT_EQ(TPrefs(settings, false).GetInt("score", 0, 0), 100);
}

// Copies of the program saving the same store at once (separate processes) each write a
// whole file: a reader never meets one cut short, and no temporary file is left behind.
TEST_F(Prefs, ConcurrentSavesLeaveWholeFiles) {
  settings.SetSetting("encryptionkey", "");
  TPrefs(settings, true).SetString("name", "fortieth", 39, true);
  const std::vector<pid_t> children = StartCopies(2, [&](int copy) {
    TPrefs prefs(settings, true);
    for (int i = 0; i < 150; i++) {
      for (int player = 0; player < 40; player++)
        prefs.SetString("value", std::string(50 + copy * 37 + i % 7, 'v').c_str(), player, false);
      prefs.PrefsSave();
    }
  });
  ASSERT_EQ(children.size(), 2u);
  int reads = 0, cut = 0;
  for (bool running = true; running;) {
    running = false;
    for (pid_t pid : children) running |= waitpid(pid, nullptr, WNOHANG) == 0;
    const std::string bytes = File();
    if (bytes.empty()) continue;
    TXmlNode tree;
    reads++;
    cut += !ParsePrefsStore(bytes.data(), bytes.size(), "", &tree);
  }
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  EXPECT_GT(reads, 0);
  EXPECT_EQ(cut, 0);
  TPrefs after(settings, false);
  EXPECT_EQ(after.GetUserCount(), 40);
  EXPECT_FALSE(fs::exists(dir / "user/prefs.dat.bad"));
  for (const auto& entry : fs::directory_iterator(dir / "user"))
    EXPECT_TRUE(entry.path().filename() == "prefs.dat" ||
                entry.path().filename() == "prefs.dat.last");
}

// Two copies saving the same store, each from what it loaded at start, lose nothing of each
// other's: every value either set is there, and a value kept at its highest inside a change
// holds the highest either copy reached.
TEST_F(Prefs, TwoCopiesSavingMergeTheirChanges) {
  settings.SetSetting("encryptionkey", "c2VjcmV0a2V5");
  constexpr int kSaves = 300;
  const std::vector<pid_t> children = StartCopies(2, [&](int copy) {
    TPrefs prefs(settings, true);
    for (int i = 1; i <= kSaves; i++) {
      const int reached = copy == 0 ? i : kSaves / 2;
      prefs.Change(
          [copy, i, reached](TPrefs& p) {
            p.SetInt(TString::Format("copy%d.%d", copy, i), i, 0, false);
            if (reached > p.GetInt("furthest", 0, 0)) p.SetInt("furthest", reached, 0, false);
          },
          true);
    }
  });
  ASSERT_EQ(children.size(), 2u);
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  TPrefs after(settings, false);
  int missing = 0;
  for (int copy = 0; copy < 2; copy++)
    for (int i = 1; i <= kSaves; i++)
      missing += after.GetInt(TString::Format("copy%d.%d", copy, i), 0, 0) != i;
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(after.GetInt("furthest", 0, 0), kSaves);
}

// Two copies of the program on one store, each with the players it loaded, Ada and Bo. Their
// changes name the player, never its slot: a deletion both make removes Ada alone; after one
// copy deleted Ada, the other's changes for Bo reach Bo in the slot he has now, and its
// changes for Ada, her deletion too, change nothing (no nameless player appears).
TEST_F(Prefs, ChangesReachTheirPlayerWhereverOtherCopiesMovedIt) {
  settings.SetSetting("encryptionkey", "c2VjcmV0a2V5");
  auto twoPlayers = [&] {
    TPrefs prefs(settings, true);
    prefs.SetString("name", "Ada", 0, false);
    prefs.SetString("name", "Bo", 1, true);
  };
  auto names = [&] {
    TPrefs disk(settings, false);
    std::string list;
    for (int i = 0; i < disk.GetUserCount(); i++)
      list += std::string(disk.GetString("name", "?", i).c_str()) + ";";
    return list;
  };
  twoPlayers();
  {
    TPrefs first(settings, true), second(settings, true);
    first.DeleteUser(0);
    first.PrefsSave();
    second.DeleteUser(0);
    second.PrefsSave();
  }
  EXPECT_EQ(names(), "Bo;");

  fs::remove(dir / "user/prefs.dat");
  twoPlayers();
  TPrefs older(settings, true);  // Ada and Bo
  {
    TPrefs deleting(settings, true);
    deleting.DeleteUser(0);
    deleting.PrefsSave();
  }
  // Made against its list, where Bo is still in slot 1 and Ada in slot 0.
  older.SetString("name", "Bo Two", 1, false);
  older.SetInt("Score1.2", 700, 1, false);
  older.SetInt("Score1.1", 500, 0, false);
  older.DeleteUser(0);
  older.PrefsSave();
  EXPECT_EQ(names(), "Bo Two;");
  TPrefs after(settings, false);
  EXPECT_EQ(after.GetInt("Score1.2", 0, 0), 700);
  EXPECT_EQ(after.GetInt("Score1.1", 0, 0), 0);
}

// What a copy changes for a player another copy deleted meanwhile is dropped, with a log line,
// and never lands anywhere else; a change for no player (kNoPlayer) is dropped at once and
// reads give the default: the global values stay the global ones.
TEST_F(Prefs, ChangesForAPlayerWhoIsGoneOrForNoPlayerLandNowhere) {
  {
    TPrefs prefs(settings, true);
    prefs.SetString("name", "Ada", 0, false);
    prefs.SetInt("lastMap", 2, kGlobalPlayer, true);
  }
  TPrefs older(settings, true);
  {
    TPrefs deleting(settings, true);
    deleting.DeleteUser(0);
    deleting.PrefsSave();
  }
  older.SetInt("Score1.2", 700, 0, true);
  older.SetInt("Score1.3", 800, kNoPlayer, true);
  older.SetInt("lastMap", 5, kNoPlayer, true);
  EXPECT_EQ(older.GetInt("lastMap", 9, kNoPlayer), 9);
  EXPECT_EQ(older.GetUserCount(), 0);
  TPrefs disk(settings, false);
  EXPECT_EQ(disk.GetUserCount(), 0);
  EXPECT_EQ(disk.GetInt("lastMap", 1, kGlobalPlayer), 2);
  EXPECT_EQ(disk.GetInt("Score1.2", 0, kGlobalPlayer), 0);
  EXPECT_EQ(disk.GetInt("Score1.3", 0, kGlobalPlayer), 0);
  EXPECT_NE(Log().find("(another copy deleted it); a change of theirs not saved yet is dropped"),
            std::string::npos);
  EXPECT_NE(Log().find("a change for no player"), std::string::npos);
}

// Reload shows a copy what the others saved since, with its own changes not saved yet over it.
TEST_F(Prefs, ReloadReadsOtherCopiesChangesUnderThisCopysOwn) {
  TPrefs mine(settings, true);
  mine.SetString("name", "Ada", 0, true);
  {
    TPrefs other(settings, true);
    other.SetString("name", "Anna", 0, false);
    other.SetString("name", "Bo", 1, true);
  }
  mine.SetInt("soundoff", 1, 0, false);  // not saved yet
  mine.Reload();
  ASSERT_EQ(mine.GetUserCount(), 2);
  EXPECT_STREQ(mine.GetString("name", "", 0).c_str(), "Anna");
  EXPECT_STREQ(mine.GetString("name", "", 1).c_str(), "Bo");
  EXPECT_EQ(mine.GetInt("soundoff", 0, 0), 1);
  mine.PrefsSave();
  TPrefs disk(settings, false);
  EXPECT_EQ(disk.GetInt("soundoff", 0, 0), 1);
  EXPECT_STREQ(disk.GetString("name", "", 1).c_str(), "Bo");
}

// A store written before players had ids: every copy reading it names its players alike, so
// a change one copy makes reaches the player another copy deleted a neighbour of.
TEST_F(Prefs, PlayersOfAStoreWithoutIdsAreNamedAlikeByEveryCopy) {
  settings.SetSetting("encryptionkey", "");
  WriteWholeFile(dir / "user/prefs.dat",
                 std::string("<>\n    <install\n        tvinstallkey=\"/games/festravask\">\n"
                             "        <user\n            name=\"Ada\">\n        </user>\n"
                             "        <user\n            name=\"Bo\">\n        </user>\n"
                             "    </install>\n</>\n") +
                     '\0');
  TPrefs first(settings, true), second(settings, true);
  first.DeleteUser(0);
  first.PrefsSave();
  second.SetInt("lastMap", 2, 1, true);
  TPrefs after(settings, false);
  ASSERT_EQ(after.GetUserCount(), 1);
  EXPECT_EQ(std::string(after.GetString("name", "", 0).c_str()), "Bo");
  EXPECT_EQ(after.GetInt("lastMap", 1, 0), 2);
  EXPECT_NE(after.PlayerId(0), TString());
  EXPECT_EQ(after.PlayerSlot(after.PlayerId(0)), 0);
}

TEST_F(Prefs, StoreBytesParseAloneAndCutOnesLeaveTheTreeAlone) {
  settings.SetSetting("encryptionkey", "c2VjcmV0a2V5");
  TPrefs(settings, true).SetString("name", "Velka", 0, true);
  const std::string bytes = File();
  TXmlNode tree;
  ASSERT_TRUE(ParsePrefsStore(bytes.data(), bytes.size(), "c2VjcmV0a2V5", &tree));
  ASSERT_NE(tree.FindChild("install"), nullptr);
  TXmlNode untouched;
  EXPECT_FALSE(ParsePrefsStore(bytes.data(), bytes.size() / 2, "c2VjcmV0a2V5", &untouched));
  EXPECT_FALSE(ParsePrefsStore(bytes.data(), bytes.size(), "", &untouched));
  EXPECT_EQ(untouched.FindChild("install"), nullptr);
}

TEST(PrefsChecksum, DesignedExample) {
  EXPECT_EQ(PrefsChecksum("AB"), 16961);
  EXPECT_EQ(PrefsChecksum(""), 0);
  EXPECT_EQ(PrefsChecksum("\xff"), -1);  // bytes are sign-extended
}
