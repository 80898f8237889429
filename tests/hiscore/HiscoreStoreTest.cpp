// The local hiscore file: its plain text, the round trip, and the files it must ignore.
#include "tvlib/hiscore/HiscoreStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/TCipher.h"

namespace {

// The cipher key for every test except the other-key case; kMismatch is the log line the loader
// writes when a checksum does not match.
constexpr char kKey[] = "Hw7pKd2RtXbQ";
constexpr char kMismatch[] = "HiScores: Checksum did not match! Ignoring saved score data.";

// Encrypt is first called with a null buffer to get the output size, then again to fill a string
// of that size.
std::string Encipher(const TCipher& cipher, const std::string& bytes) {
  int size = cipher.Encrypt(bytes.data(), static_cast<int>(bytes.size()), nullptr, 0, false);
  std::string out(static_cast<size_t>(size), '\0');
  cipher.Encrypt(bytes.data(), static_cast<int>(bytes.size()), out.data(), size, false);
  return out;
}

// A file of the store's form around any enciphered text: the checksum block appended.
std::string WithChecksum(const TCipher& cipher, const std::string& enciphered) {
  // The checksum covers the enciphered bytes; its 4 bytes are enciphered and appended, so the file
  // ends in one 8-byte block, which the tests strip off with size - 8.
  uint32_t sum =
      HiscoreStoreChecksum(reinterpret_cast<const uint8_t*>(enciphered.data()), enciphered.size());
  std::string word(reinterpret_cast<const char*>(&sum), 4);  // little-endian machine
  return enciphered + Encipher(cipher, word);
}

std::string StoreFile(const TCipher& cipher, const std::string& plain) {
  // The text is enciphered together with its terminating NUL, as the store writes it.
  return WithChecksum(cipher, Encipher(cipher, plain + '\0'));
}

// The first row fills every field and is marked submitted; the second has only a rank, a score and
// a name made of characters that XML must escape.
THiscoreTables OneTable() {
  THiscoreTables tables;
  auto table = std::make_unique<THiscoreTable>();
  table->name = "festravask_career";
  THiscoreEntry first;
  first.rank = 1;
  first.score = 900;
  first.name = "Velka";
  first.guid = "0123456789abcdef0123456789abcdef";
  first.gameData = "3.2";
  first.version = "1.0.0.48";
  first.submitted = true;
  THiscoreEntry second;
  second.rank = 2;
  second.score = 40;
  second.name = "Ann <&> \"Bo\"";
  table->entries = {first, second};
  tables["festravask_career"] = std::move(table);
  return tables;
}

class HiscoreStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The user folder serves as both data folders, and the file index is cleared and remounted so
    // the store's reads and writes land in dir/user.
    std::filesystem::create_directories(dir / "user");
    SetLogDirectory(dir.Path().c_str());
    SetDataFolders((dir / "user").c_str(), (dir / "user").c_str());
    ClearFileIndex();
    MountFileSystem();
  }
  // Parses `bytes`; the tables' count, or -1 when the file was rejected.
  int Parse(const std::string& bytes) {
    // Clearing first means a rejected file is shown to leave both maps empty.
    tables.clear();
    logins.clear();
    bool ok = ParseHiscoreStore(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                cipher, &tables, &logins);
    return ok ? static_cast<int>(tables.size()) : -1;
  }
  std::string Log() { return ReadWholeFile(dir / "logfile.txt"); }
  // The names in the user folder, sorted.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "user"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TTempDir dir;
  TCipher cipher{kKey};
  THiscoreTables tables;
  THiscoreLogins logins;
};

}  // namespace

// The deciphered body puts the logins before the tables and the rows in order. submitted is
// written as submit="1" or "0", empty fields are left out, every value is escaped, and a NUL ends
// the text.
TEST_F(HiscoreStore, WritesEachElementBehindTheDeclaration) {
  THiscoreLogins saved;
  saved["Velka"] = {"Velka", "velka@web", "pw"};
  std::string file = BuildHiscoreStore(cipher, OneTable(), saved);
  ASSERT_EQ(file.size() % 8, 0u);
  int size = static_cast<int>(file.size()) - 8;
  std::string plain(static_cast<size_t>(cipher.Decrypt(file.data(), size, nullptr, 0, false)),
                    '\0');
  cipher.Decrypt(file.data(), size, plain.data(), static_cast<int>(plain.size()), false);
  EXPECT_EQ(plain, std::string(
                       "<?xml version=\"1.0\"?>\n"
                       "<user\n    player=\"Velka\"\n    name=\"velka@web\"\n    pass=\"pw\">\n"
                       "</user>\n"
                       "<score\n    name=\"festravask_career\">\n"
                       "    <row\n        rank=\"1\"\n        score=\"900\"\n        submit=\"1\"\n"
                       "        guid=\"0123456789abcdef0123456789abcdef\"\n"
                       "        name=\"Velka\"\n        gameData=\"3.2\"\n"
                       "        version=\"1.0.0.48\">\n    </row>\n"
                       "    <row\n        rank=\"2\"\n        score=\"40\"\n        submit=\"0\"\n"
                       "        name=\"Ann &lt;&amp;&gt; &quot;Bo&quot;\">\n    </row>\n"
                       "</score>\n") +
                       '\0');
}

// A save with no changes writes the file and an identical last good copy, readable and writable
// only by the owner.
TEST_F(HiscoreStore, SavesAtomicallyAndLoadsBack) {
  THiscoreLogins saved;
  saved["Velka"] = {"Velka", "velka@web", "p&ss"};
  THiscoreTables written = OneTable();
  ASSERT_TRUE(HiscoreStoreSave(cipher, {}, &written, &saved));
  EXPECT_EQ(Names(), (std::vector<std::string>{"hiscore.dat", "hiscore.dat.last"}));
  EXPECT_EQ(ReadWholeFile(dir / "user/hiscore.dat.last"), ReadWholeFile(dir / "user/hiscore.dat"));
  // It holds a password: only its owner reads it.
  EXPECT_EQ(std::filesystem::status(dir / "user/hiscore.dat").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Loaded rows come back with anonymous set, even though no such attribute was written, and
  // "p&ss" survives escaping.
  EXPECT_TRUE(HiscoreStoreLoad(cipher, &tables, &logins));
  ASSERT_EQ(tables.count("festravask_career"), 1u);
  const auto& entries = tables["festravask_career"]->entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].score, 900);
  EXPECT_TRUE(entries[0].submitted);
  EXPECT_TRUE(entries[0].anonymous);
  EXPECT_EQ(std::string(entries[0].version.c_str()), "1.0.0.48");
  EXPECT_EQ(std::string(entries[1].name.c_str()), "Ann <&> \"Bo\"");
  EXPECT_FALSE(entries[1].submitted);
  EXPECT_EQ(std::string(logins["Velka"].password.c_str()), "p&ss");
}

// Rows keep their file order (rank 7 before rank 3); submit="2" reads as submitted and "0" as not,
// and the rowless table "empty" is dropped, so the count is 1.
TEST_F(HiscoreStore, ReadsRowsAsStoredAndDropsEmptyTables) {
  std::string plain =
      "<?xml version=\"1.0\"?>\n"
      "<score name=\"empty\"></score>\n"
      "<score name=\"m\"><row rank=\"7\" score=\"5\" submit=\"2\" name=\"a\"/>"
      "<row rank=\"3\" score=\"9\" submit=\"0\" name=\"b\"/></score>\n";
  ASSERT_EQ(Parse(StoreFile(cipher, plain)), 1);
  const auto& entries = tables["m"]->entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].rank, 7);  // not re-sorted
  EXPECT_TRUE(entries[0].submitted);
  EXPECT_EQ(entries[1].rank, 3);
  EXPECT_FALSE(entries[1].submitted);
}

// Five files must all be rejected with empty tables: a changed bit in the cipher text, a replaced
// checksum block, bad padding under a valid checksum, a text 3 bytes short of a whole block under
// a valid checksum, and a file from a different key.
TEST_F(HiscoreStore, IgnoresTamperedAndMalformedFiles) {
  std::string good = BuildHiscoreStore(cipher, OneTable(), {});
  ASSERT_EQ(Parse(good), 1);
  std::string oneByte = good;
  oneByte[5] ^= 0x40;
  std::string lastBlock = good;
  lastBlock.replace(lastBlock.size() - 8, 8, Encipher(cipher, std::string("\1\2\3\4", 4)));
  // A valid checksum over a text whose padding is none of the cipher's: the last block of the
  // text replaced by its first.
  std::string enciphered = good.substr(0, good.size() - 8);
  enciphered.replace(enciphered.size() - 8, 8, enciphered.substr(0, 8));
  std::string badPadding = WithChecksum(cipher, enciphered);
  std::string ragged = WithChecksum(cipher, enciphered.substr(0, enciphered.size() - 3));
  std::string otherKey = BuildHiscoreStore(TCipher("b3RoZXJrZXk="), OneTable(), {});
  for (const std::string* bad : {&oneByte, &lastBlock, &badPadding, &ragged, &otherKey}) {
    EXPECT_EQ(Parse(*bad), -1);
    EXPECT_TRUE(tables.empty());
  }
  EXPECT_NE(Log().find(kMismatch), std::string::npos);
  // An 8-byte or empty file gives zero tables rather than a rejection.
  EXPECT_EQ(Parse(good.substr(0, 8)), 0);  // too short to hold anything: no log line needed
  EXPECT_EQ(Parse(""), 0);
}

TEST_F(HiscoreStore, ParsesOnlyTheTextBeforeItsTerminator) {
  std::string plain =
      "<?xml version=\"1.0\"?>\n<score name=\"m\"><row score=\"1\" name=\"a\"/></score>";
  plain += '\0';
  plain += "<score name=\"hidden\"><row score=\"2\"/></score>";
  ASSERT_EQ(Parse(StoreFile(cipher, plain)), 1);
  EXPECT_EQ(tables.count("hidden"), 0u);
}

TEST_F(HiscoreStore, ReadsAFileOfAnEarlierBuild) {
  // A stored file from an earlier build must still yield every field, including serverData and the
  // login's account.
  std::filesystem::copy_file(TV_TEST_DATA "/hiscore/hiscore.dat", dir / "user/hiscore.dat");
  HiscoreStoreLoad(cipher, &tables, &logins);
  ASSERT_EQ(tables.count("festravask_career"), 1u);
  const auto& entries = tables["festravask_career"]->entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].score, 900);
  EXPECT_TRUE(entries[0].submitted);
  EXPECT_EQ(std::string(entries[0].guid.c_str()), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(std::string(entries[1].name.c_str()), "Ann");
  EXPECT_EQ(std::string(entries[1].serverData.c_str()), "<x/>");
  EXPECT_EQ(std::string(logins["Velka"].account.c_str()), "velka@web");
}

TEST_F(HiscoreStore, AMissingFileLoadsNothing) {
  // With no file at all, loading succeeds and yields nothing.
  EXPECT_TRUE(HiscoreStoreLoad(cipher, &tables, &logins));
  EXPECT_TRUE(tables.empty());
  EXPECT_TRUE(logins.empty());
}

// A rejected file (it fails its checksum, or is larger than any store) without a last good
// copy is never saved over: the first save keeps it aside under a numbered name, and the log
// says where.
TEST_F(HiscoreStore, KeepsARejectedFileAsideBeforeSavingOverIt) {
  // corrupt fails its checksum, and oversize (20 << 20 = 20,971,520 bytes) is rejected for its
  // size.
  std::string corrupt = BuildHiscoreStore(cipher, OneTable(), {});
  corrupt[3] ^= 1;
  const std::string oversize(20 << 20, 'x');
  for (const std::string* bad : {static_cast<const std::string*>(&corrupt), &oversize}) {
    WriteWholeFile(dir / "user/hiscore.dat", *bad);
    // Removing .bad and .last leaves the save with no good copy, so it must move the rejected file
    // to .bad itself.
    std::filesystem::remove(dir / "user/hiscore.dat.bad");
    std::filesystem::remove(dir / "user/hiscore.dat.last");
    tables.clear();
    EXPECT_FALSE(HiscoreStoreLoad(cipher, &tables, &logins));
    EXPECT_TRUE(tables.empty());
    tables = OneTable();
    ASSERT_TRUE(HiscoreStoreSave(cipher, {}, &tables, &logins));
    EXPECT_EQ(ReadWholeFile(dir / "user/hiscore.dat.bad"), *bad);
    EXPECT_NE(Log().find("The unreadable hiscores are kept as " + dir / "user/hiscore.dat.bad"),
              std::string::npos);
    EXPECT_TRUE(HiscoreStoreLoad(cipher, &tables, &logins));
    EXPECT_EQ(tables.count("festravask_career"), 1u);
  }
  EXPECT_NE(Log().find("is larger than"), std::string::npos);
  // A second rejected file takes the next free name.
  WriteWholeFile(dir / "user/hiscore.dat", corrupt);
  ASSERT_TRUE(HiscoreStoreSave(cipher, {}, &tables, &logins));
  EXPECT_EQ(ReadWholeFile(dir / "user/hiscore.dat.bad.1"), corrupt);
}

// Whatever byte of the file is damaged, or when the file is missing, its last good copy
// keeps every table and every stored login: the loader reads it, with a log line, and a save
// puts this copy's new score on it and keeps the damaged file aside.
TEST_F(HiscoreStore, ADamagedOrMissingFileLoadsItsLastGoodCopy) {
  THiscoreLogins saved;
  saved["Velka"] = {"Velka", "velka@web", "pw"};
  THiscoreTables written = OneTable();
  // This save writes both the file and its last good copy, which every damaged variant below falls
  // back on.
  ASSERT_TRUE(HiscoreStoreSave(cipher, {}, &written, &saved));
  const std::string good = ReadWholeFile(dir / "user/hiscore.dat");
  auto keptEverything = [&] {
    return tables.count("festravask_career") == 1 &&
           tables["festravask_career"]->entries.size() == 2 &&
           tables["festravask_career"]->entries[1].score == 40 &&
           logins["Velka"].password == TString("pw");
  };
  int lost = 0;
  // Pass i flips bit i % 8 of byte i; for example, byte 10 gets mask 4. lost counts passes where
  // loading failed or any table or login was missing.
  for (size_t i = 0; i < good.size(); i++) {
    std::string flipped = good;
    flipped[i] = static_cast<char>(flipped[i] ^ (1 << (i % 8)));
    WriteWholeFile(dir / "user/hiscore.dat", flipped);
    tables.clear();
    logins.clear();
    lost += !HiscoreStoreLoad(cipher, &tables, &logins) || !keptEverything();
  }
  EXPECT_EQ(lost, 0) << "of " << good.size() << " damaged bytes";
  std::cout << good.size() << " damaged bytes, " << lost << " lost tables or logins\n";
  EXPECT_NE(Log().find("The hiscores in " + dir / "user/hiscore.dat" +
                       " cannot be read; loaded the last good copy"),
            std::string::npos);

  // With the file gone, the loader falls back to the copy and logs that the file is missing.
  std::filesystem::remove(dir / "user/hiscore.dat");
  tables.clear();
  logins.clear();
  ASSERT_TRUE(HiscoreStoreLoad(cipher, &tables, &logins));
  EXPECT_TRUE(keptEverything());
  EXPECT_NE(Log().find("are missing; loaded the last good copy"), std::string::npos);

  // mine and myLogins are empty, yet the saved file has 3 rows and the login: the save applies the
  // change to what it loads from the copy and moves "damaged" to .bad.
  WriteWholeFile(dir / "user/hiscore.dat", "damaged");
  THiscoreEntry entry;
  entry.name = "Ilse";
  entry.score = 500;
  const THiscoreChange change = [entry](THiscoreTables* t, THiscoreLogins*) {
    std::unique_ptr<THiscoreTable>& table = (*t)["festravask_career"];
    if (!table) table = std::make_unique<THiscoreTable>();
    InsertHiscoreEntry(table.get(), entry, false);
  };
  THiscoreTables mine;
  THiscoreLogins myLogins;
  ASSERT_TRUE(HiscoreStoreSave(cipher, {change}, &mine, &myLogins));
  EXPECT_EQ(ReadWholeFile(dir / "user/hiscore.dat.bad"), "damaged");
  tables.clear();
  logins.clear();
  ASSERT_EQ(Parse(ReadWholeFile(dir / "user/hiscore.dat")), 1);
  EXPECT_EQ(tables["festravask_career"]->entries.size(), 3u);
  EXPECT_EQ(logins["Velka"].password, TString("pw"));
}

// The file and its last good copy both damaged: nothing is loaded, and the log says that the
// scores start empty.
TEST_F(HiscoreStore, ADamagedFileAndCopyStartEmptyWithALogLine) {
  // Flipping the middle byte of both the file and the copy leaves nothing to fall back on, so
  // loading fails and the log says the scores start empty.
  THiscoreTables written = OneTable();
  ASSERT_TRUE(HiscoreStoreSave(cipher, {}, &written, &logins));
  for (const char* name : {"user/hiscore.dat", "user/hiscore.dat.last"}) {
    std::string damaged = ReadWholeFile(dir / name);
    damaged[damaged.size() / 2] ^= 1;
    WriteWholeFile(dir / name, damaged);
  }
  EXPECT_FALSE(HiscoreStoreLoad(cipher, &tables, &logins));
  EXPECT_TRUE(tables.empty());
  EXPECT_NE(Log().find("HiScores: " + dir / "user/hiscore.dat" +
                       " cannot be read, nor its last good copy; starting with no saved scores"),
            std::string::npos)
      << Log();
}

TEST_F(HiscoreStore, RemovesWhatAKilledSaveLeftAtStart) {
  THiscoreTables written = OneTable();
  ASSERT_TRUE(HiscoreStoreSave(cipher, {}, &written, &logins));
  // Loading removes temporary files left by a save of hiscore.dat or of its copy, but keeps
  // another file's temporary file.
  WriteWholeFile(dir / "user/hiscore.dat.tmp.Ab12Cd", "half a fi");
  WriteWholeFile(dir / "user/hiscore.dat.last.tmp.Ef34Gh", "half a co");
  WriteWholeFile(dir / "user/prefs.dat.tmp.Ab12Cd", "another file's");
  EXPECT_TRUE(HiscoreStoreLoad(cipher, &tables, &logins));
  EXPECT_EQ(tables.size(), 1u);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"hiscore.dat", "hiscore.dat.last", "prefs.dat.tmp.Ab12Cd"}));
}

// Two copies of the game saving at once, 1,000 times each, each from what it loaded at start
// and its own changes: a reader meets a whole file every time, no score of either copy is
// lost (each name keeps its best), a login takes the newer value, and nothing is left beside
// the file.
TEST_F(HiscoreStore, TwoCopiesSavingAtOnceLoseNothing) {
  // Two forked children each load once and then save 1,000 times; each change is applied locally
  // and also handed to the save, which applies it on top of whatever the file holds by then.
  constexpr int kSaves = 1000;
  constexpr int kNames = 20;
  std::vector<pid_t> children;
  for (int copy = 0; copy < 2; copy++) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      THiscoreTables mine;
      THiscoreLogins myLogins;
      HiscoreStoreLoad(cipher, &mine, &myLogins);
      int failed = 0;
      for (int i = 0; i < kSaves; i++) {
        THiscoreEntry entry;
        // Each copy cycles through 20 names with score i, so name k's last (and best) score is 980
        // + k, that is, kSaves - kNames + k; copy0.3, for example, ends at 983.
        entry.name = TString::Format("copy%d.%d", copy, i % kNames);
        entry.score = i;
        const THiscoreLogin login{"Velka", TString::Format("copy%d", copy), "pw"};
        const THiscoreChange change = [entry, login](THiscoreTables* t, THiscoreLogins* l) {
          std::unique_ptr<THiscoreTable>& table = (*t)["festravask_career"];
          if (!table) table = std::make_unique<THiscoreTable>();
          table->name = "festravask_career";
          InsertHiscoreEntry(table.get(), entry, true);
          (*l)[login.player] = login;
        };
        change(&mine, &myLogins);
        failed += !HiscoreStoreSave(cipher, {change}, &mine, &myLogins);
      }
      // _exit leaves the child without running the parent's test teardown; the status is 1 if any
      // save failed.
      _exit(failed > 0 ? 1 : 0);
    }
    children.push_back(pid);
  }
  int reads = 0, torn = 0;
  // The parent reads while any child runs (WNOHANG returns 0 for a running child), plus one final
  // pass; an empty read means nothing is written yet. torn counts reads that are not one whole
  // table.
  for (bool running = true; running;) {
    running = false;
    for (pid_t pid : children) running |= waitpid(pid, nullptr, WNOHANG) == 0;
    const std::string bytes = ReadWholeFile(dir / "user/hiscore.dat");
    if (bytes.empty()) continue;
    reads++;
    torn += Parse(bytes) != 1;
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0);
  ASSERT_EQ(Parse(ReadWholeFile(dir / "user/hiscore.dat")), 1);
  const auto& entries = tables["festravask_career"]->entries;
  // Two copies times 20 names gives 40 rows, and each row must hold its name's best score, parsed
  // from the number after the '.'.
  EXPECT_EQ(entries.size(), 2u * kNames);
  int lost = 0;
  for (const THiscoreEntry& entry : entries) {
    const std::string name = entry.name.c_str();
    lost += entry.score != kSaves - kNames + std::stoi(name.substr(name.find('.') + 1));
  }
  EXPECT_EQ(lost, 0);
  const std::string account = logins["Velka"].account.c_str();
  EXPECT_TRUE(account == "copy0" || account == "copy1") << account;
  // No temporary file may be left beside the file and its copy.
  EXPECT_EQ(Names(), (std::vector<std::string>{"hiscore.dat", "hiscore.dat.last"}));
}
