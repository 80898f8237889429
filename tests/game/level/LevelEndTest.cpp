// The end of a level: the story record's rules (best score and expert mark only when beaten,
// progress that never moves back, the total), what follows a won level, the won and lost
// pages with what they save, an endless reception's win, the pause that keeps the level's
// time, the quit that keeps the progress, the developer keys and the dialog messages.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "game/level/StoryProgress.h"
#include "game/level/TImageButton.h"
#include "game/level/WonLevelRule.h"
#include "game/room/THintBox.h"
#include "game/room/TScoreTable.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/support/SaveCounter.h"
#include "tests/support/TempDir.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/TCipher.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/hiscore/HiscoreStore.h"
#include "tvlib/hiscore/TTvHiscores.h"
#include "tvlib/ui/TImage.h"
#include "tvlib/ui/TText.h"

namespace {

TEST(WonLevelRuleTest, OddLevelsChooseAnUpgradeEvenOnesGoOnAndTheLastGoesToTheMap) {
  const TAfterWonLevel expected[] = {
      TAfterWonLevel::kUpgradeChoice, TAfterWonLevel::kNextLevel,  // 1, 2
      TAfterWonLevel::kUpgradeChoice, TAfterWonLevel::kNextLevel,  // 3, 4
      TAfterWonLevel::kUpgradeChoice, TAfterWonLevel::kNextLevel,  // 5, 6
      TAfterWonLevel::kUpgradeChoice, TAfterWonLevel::kNextLevel,  // 7, 8
      TAfterWonLevel::kUpgradeChoice, TAfterWonLevel::kVenueMap,   // 9, 10
  };
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(AfterWonLevel(level, true), expected[level - 1]);
    EXPECT_EQ(AfterWonLevel(level, false), TAfterWonLevel::kVenueMap);  // no next script
  }
  EXPECT_EQ(AfterWonLevel(0, true), TAfterWonLevel::kVenueMap);
  EXPECT_EQ(AfterWonLevel(11, true), TAfterWonLevel::kVenueMap);
}

// A copy of the game killed at any moment while it saves the levels it wins leaves every file
// whole, and a record that is the one before a win or the one after it: never a level whose
// progress is saved without its score or total (a venue opened that nobody won), never a
// level or a hiscore lost once saved. Each round's child wins the next level (the
// preferences' record, then a hiscore entry); its kill comes at a random moment. Run with
// --gtest_repeat for more rounds, each repetition at other moments.
TEST(StoryProgressSave, AKillWhileSavingLosesNothingAndNeverMixesARecord) {
  static int repetition = 0;
  TTempDir dir;
  std::filesystem::create_directories(dir / "user");
  SetLogDirectory(dir.Path().c_str());
  SetProgramFolder(dir.Path().c_str());
  SetDataFolders((dir / "user").c_str(), (dir / "user").c_str());
  ClearFileIndex();
  MountFileSystem();
  TSettings settings;
  settings.SetSetting("encryptionkey", "Hw7pKd2RtXbQ");
  TPrefs(settings, true).SetString("name", "Ada", 0, true);
  auto levelsWon = [](int map, int level) { return (map - 1) * kLevelsPerVenue + level; };
  std::mt19937 random(69 + repetition++);
  // One round: a child that loads the stores, says so through a pipe, then wins a level;
  // with a kill `killAfterUs` after it said so (none when negative). Answers how long the
  // child took from there, and whether it was killed.
  auto playRound = [&](long killAfterUs, bool* wasKilled) {
    int ready[2];
    if (pipe(ready) != 0) return 0L;
    const pid_t pid = fork();
    if (pid == 0) {
      TPrefs prefs(settings, true);
      TTvHiscores hiscores(settings, "festravask", "1.0.0.48", true);
      hiscores.SetQueryField(TTvHiscores::kFieldMode, "festravask_career");
      hiscores.SetQueryField(TTvHiscores::kFieldPlayer, "Ada");
      if (write(ready[1], "r", 1) != 1) _exit(1);
      int map = prefs.GetInt("lastMap", 1, 0), level = prefs.GetInt("lastLevel", 0, 0) + 1;
      if (level > kLevelsPerVenue) map++, level = 1;
      const int total = SaveWonLevel(prefs, 0, map, level, 100 + level, 1000);
      hiscores.AddLocalScore(total, false, "", nullptr);
      _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    const auto from = std::chrono::steady_clock::now();
    if (started && killAfterUs >= 0) {
      usleep(static_cast<useconds_t>(killAfterUs));
      kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    *wasKilled = !WIFEXITED(status);
    return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - from)
                                 .count());
  };
  constexpr int kRounds = 40;
  int killed = 0, unreadable = 0, mixed = 0, lost = 0;
  int wonBefore = 0;
  size_t scoresBefore = 0;
  bool wasKilled = false;
  // The kills fall anywhere in a round that is not killed, and a little after it.
  const long roundUs = playRound(-1, &wasKilled);
  std::uniform_int_distribution<long> moment(0, roundUs + roundUs / 5);
  for (int round = 0; round < kRounds; ++round) {
    playRound(moment(random), &wasKilled);
    killed += wasKilled;

    for (const char* name : {"prefs.dat", "prefs.dat.last"}) {
      const std::string bytes = ReadWholeFile(dir / ("user/" + std::string(name)));
      TXmlNode tree;
      unreadable += !ParsePrefsStore(bytes.data(), bytes.size(), "Hw7pKd2RtXbQ", &tree);
    }
    TCipher cipher("Hw7pKd2RtXbQ");
    THiscoreTables tables;
    THiscoreLogins logins;
    size_t scores = 0;
    for (const char* name : {"hiscore.dat", "hiscore.dat.last"}) {
      const std::string bytes = ReadWholeFile(dir / ("user/" + std::string(name)));
      tables.clear();
      if (bytes.empty()) continue;  // no hiscore saved yet
      unreadable += !ParseHiscoreStore(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                       cipher, &tables, &logins);
      if (name == std::string("hiscore.dat") && tables.count("festravask_career"))
        scores = tables["festravask_career"]->entries.size();
    }
    TPrefs after(settings, false);
    const int map = after.GetInt("lastMap", 1, 0), level = after.GetInt("lastLevel", 0, 0);
    const int won = level == 0 ? 0 : levelsWon(map, level);
    const int nextMap = level == kLevelsPerVenue ? map + 1 : map;
    const int nextLevel = level == kLevelsPerVenue ? 1 : level + 1;
    mixed += after.GetInt(LevelScoreKey(nextMap, nextLevel), 0, 0) != 0;
    if (won > 0) {
      mixed += after.GetInt(LevelScoreKey(map, level), 0, 0) != 100 + level;
      mixed += after.GetInt("totalScore", 0, 0) != StoryTotalScore(after, 0, map, level, false);
    }
    lost += won < wonBefore || scores < scoresBefore || scores > static_cast<size_t>(won);
    wonBefore = won;
    scoresBefore = scores;
    if (won + 1 > kStoryVenues * kLevelsPerVenue) {  // the story again, from a new store
      for (const auto& entry : std::filesystem::directory_iterator(dir / "user"))
        std::filesystem::remove(entry.path());
      TPrefs(settings, true).SetString("name", "Ada", 0, true);
      wonBefore = 0;
      scoresBefore = 0;
    }
  }
  EXPECT_EQ(unreadable, 0);
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_GT(killed, 0);  // some kills landed before the saves were done
  std::cout << kRounds << " rounds, " << killed << " kills during saves\n";
}

class LevelEndTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    TGameSettings::Get()->CreateNewUser("Ada");
    player = TGameSettings::Get()->GetCurrentUserIndex();
    PutAsset("scripts/pausemenu.lua",
             "MakeDialog{ Window{ name = \"pausemenu\", x = 0, y = 0, w = 800, h = 600 } }");
  }
  int Get(const TString& key, int def = -1) { return Prefs().GetInt(key, def, player); }
  void Set(const TString& key, int value) { Prefs().SetInt(key, value, player, true); }
  // The basic level as level `level` of venue 1, loaded to its introduction.
  TGameLevel* LoadStory(int level) {
    TGameLevel* level1 =
        StartEdited("level_basic.lua", "scripts/game1." + std::to_string(level) + ".lua",
                    "level = 2", "level = " + std::to_string(level));
    if (level1) RunTicks(TGameLevel::kLastLoadStep + 1);
    return level1;
  }
  // A stand-in for a level script: a dialog holding a window by the level window's name.
  void PutStandIn(const std::string& name) {
    PutAsset(name, "MakeDialog{ Window{ name = \"GameWindow\", x = 0, y = 0, w = 8, h = 8 } }");
  }
  void Cheat() { platform->SetSetting("cheatmode", "1"); }
  bool Attached(TLevelDialog& dialog, TWindow* window) { return window->GetParent() == &dialog; }
  // The end page's sound, as the dialog names it.
  int EndSounds() {
    std::shared_ptr<TSound> sound =
        TSound::Get("assets/audio/sfx/end_of_level.ogg", true, TSoundManager::kGroupEffects);
    return sound ? sound->GetData().mNextHandle : -1;
  }
  int LocalScores() { return TGameSettings::Get()->GetHiscores()->GetScoreCount(true); }

  int player = -1;
};

TEST_F(LevelEndTest, TheBestScoreAndTheExpertMarkAreSavedOnlyWhenBeaten) {
  struct TCase {
    int stored, score, expertGoal;
    int best;
    bool expert;
  };
  const TCase cases[] = {
      {0, 40, 100, 40, false},     // a first score
      {70, 40, 100, 70, false},    // a lower score keeps the best
      {70, 70, 100, 70, false},    // an equal one too
      {70, 100, 100, 100, true},   // the expert goal reached exactly
      {150, 120, 100, 150, true},  // expert again, the best kept
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.score);
    Set("Score2.3", c.stored);
    Set("Expert2.3", 0);
    EXPECT_EQ(SaveLevelScore(Prefs(), player, 2, 3, c.score, c.expertGoal), c.expert);
    EXPECT_EQ(Get("Score2.3"), c.best);
    EXPECT_EQ(Get("Expert2.3"), c.expert ? 1 : 0);
  }
}

TEST_F(LevelEndTest, ProgressNeverMovesBackAndTheTotalCountsUpToIt) {
  struct TCase {
    int lastMap, lastLevel, venue, level;
    int newMap, newLevel;
  };
  const TCase cases[] = {
      {1, 1, 1, 1, 1, 1},  {1, 4, 1, 5, 1, 5},  {1, 5, 1, 3, 1, 5},  // an earlier level
      {1, 10, 2, 1, 2, 1}, {2, 4, 1, 10, 2, 4}, {2, 4, 2, 4, 2, 4},
      {3, 2, 2, 9, 3, 2},  {2, 9, 3, 1, 3, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.venue) + "." + std::to_string(c.level));
    Set("lastMap", c.lastMap);
    Set("lastLevel", c.lastLevel);
    SaveStoryProgress(Prefs(), player, c.venue, c.level);
    EXPECT_EQ(Get("lastMap"), c.newMap);
    EXPECT_EQ(Get("lastLevel"), c.newLevel);
    EXPECT_EQ(Get("currentMap"), c.venue);
    EXPECT_EQ(Get("currentLevel"), c.level);
  }

  // Progress 2.4: venue 1 whole and venue 2 up to level 4.
  for (int v = 1; v <= 3; ++v) {
    for (int l = 1; l <= 10; ++l) Set(LevelScoreKey(v, l), v * 100 + l);
  }
  Set("lastMap", 2);
  Set("lastLevel", 4);
  const int upTo = (1000 + 55) + (800 + 10);
  EXPECT_EQ(StoryTotalScore(Prefs(), player, 1, 3, true), upTo);
  EXPECT_EQ(StoryTotalScore(Prefs(), player, 2, 5, false), upTo);
  EXPECT_EQ(StoryTotalScore(Prefs(), player, 2, 5, true), upTo + 205);  // beyond: counted
  EXPECT_EQ(StoryTotalScore(Prefs(), player, 3, 1, true), upTo + 301);
  Set("lastMap", 0);
  EXPECT_EQ(StoryTotalScore(Prefs(), player, 1, 1, false), 0);
  // A record beyond the story, as a damaged file may hold, counts the story's levels alone.
  Set(LevelScoreKey(5, 10), 7);
  Set("lastMap", 999999999);
  EXPECT_EQ(StoryTotalScore(Prefs(), player, 1, 1, false),
            (1000 + 55) + (2000 + 55) + (3000 + 55) + 7);
  Set("lastMap", 5);
  Set("lastLevel", 999999999);
  EXPECT_EQ(StoryTotalScore(Prefs(), player, 1, 1, false),
            (1000 + 55) + (2000 + 55) + (3000 + 55) + 7);
}

TEST_F(LevelEndTest, AWonStoryLevelSavesItsRecordOnceAndShowsTheWonPage) {
  TGameLevel* level = LoadStory(2);
  ASSERT_NE(level, nullptr);
  Set("Score1.1", 300);
  Set("lastMap", 1);
  Set("lastLevel", 1);
  level->GetRoom().GetProps().headTable->AddScore(120);  // goal 50, expert 100
  Cheat();
  const int before = LocalScores();
  Key('W');
  RunTicks(1);
  ASSERT_EQ(level->GetState(), TGameLevel::kWon);
  EXPECT_EQ(Get("Score1.2"), 120);
  EXPECT_EQ(Get("Expert1.2"), 1);
  EXPECT_EQ(Get("totalScore"), 420);  // level 1 and the level just won, beyond the progress
  EXPECT_EQ(Get("lastLevel"), 2);
  EXPECT_EQ(Get("currentLevel"), 2);
  EXPECT_EQ(LocalScores(), before + 1);

  TLevelDialog& dialog = level->GetLevelDialog();
  ASSERT_EQ(dialog.GetParent(), level);
  EXPECT_EQ(dialog.GetMode(), TLevelDialog::kWon);
  EXPECT_TRUE(dialog.IsExpert());
  EXPECT_TRUE(Attached(dialog, dialog.GetScoreLine(0)));
  EXPECT_FALSE(Attached(dialog, dialog.GetScoreLine(1)));
  EXPECT_TRUE(Attached(dialog, dialog.GetScoreLine(3)));
  EXPECT_NE(std::string(dialog.GetScoreLine(0)->GetText().c_str()).find("120"), std::string::npos);
  EXPECT_NE(std::string(dialog.GetScoreLine(3)->GetText().c_str()).find("420"), std::string::npos);
  EXPECT_TRUE(Attached(dialog, dialog.GetContinueButton()));
  EXPECT_TRUE(Attached(dialog, dialog.GetExpertBadge()));
  EXPECT_EQ(EndSounds(), 1);
  Frame("level_won.png");

  // Later ticks, and a second win, change nothing.
  Set("Score1.2", 0);
  RunTicks(3);
  EXPECT_EQ(Get("Score1.2"), 0);
  EXPECT_EQ(LocalScores(), before + 1);
  EXPECT_EQ(EndSounds(), 1);
}

// Another copy of the game deletes Ada while this one plays a level as Bo, and this copy's
// saves during the level show it the deletion: Bo's win still lands on Bo, in one save of the
// preferences (and one of the hiscores), which a damaged file no longer loses: its last good
// copy holds the level.
TEST_F(LevelEndTest, AWonLevelIsOneSaveForItsPlayerAndSurvivesADamagedStore) {
  TGameSettings::Get()->CreateNewUser("Bo");
  TGameLevel* level = LoadStory(2);
  ASSERT_NE(level, nullptr);
  {
    TPrefs other(data->settings, true);
    other.DeleteUser(0);
    other.PrefsSave();
  }
  Settings().ToggleSoundMute();  // a save: Bo is in slot 0 now
  ASSERT_EQ(Player(), 0);
  level->GetRoom().GetProps().headTable->AddScore(120);
  Cheat();
  TSaveCounter prefsSaves(dir / "user", "prefs.dat"), hiscoreSaves(dir / "user", "hiscore.dat");
  Key('W');
  RunTicks(1);
  ASSERT_EQ(level->GetState(), TGameLevel::kWon);
  EXPECT_EQ(prefsSaves.Take(), 1);
  EXPECT_EQ(hiscoreSaves.Take(), 1);

  std::string damaged = ReadWholeFile(dir / "user/prefs.dat");
  damaged[damaged.size() / 2] ^= 4;
  WriteWholeFile(dir / "user/prefs.dat", damaged);
  TPrefs disk(data->settings, false);
  ASSERT_EQ(disk.GetUserCount(), 1);
  EXPECT_STREQ(disk.GetString("name", "", 0).c_str(), "Bo");
  EXPECT_EQ(disk.GetInt("Score1.2", 0, 0), 120);
  EXPECT_EQ(disk.GetInt("lastLevel", 0, 0), 2);
  EXPECT_EQ(disk.GetInt("totalScore", 0, 0), 120);
}

// A lost story level keeps a better score as its best, and the expert mark when it reached the
// expert goal, but no progress and no total; the lost page shows.
TEST_F(LevelEndTest, ALostStoryLevelKeepsABetterScoreButNoProgress) {
  TGameLevel* level = LoadStory(2);
  ASSERT_NE(level, nullptr);
  Set("Score1.2", 10);
  Set("lastMap", 1);
  Set("lastLevel", 1);
  Set("totalScore", 77);
  level->GetRoom().GetProps().headTable->AddScore(30);
  Cheat();
  const int before = LocalScores();
  Key('L');
  RunTicks(1);
  EXPECT_EQ(Get("Score1.2"), 30);
  EXPECT_EQ(Get("Expert1.2", 0), 0);
  EXPECT_EQ(Get("lastLevel"), 1);
  EXPECT_EQ(Get("currentLevel"), -1);
  EXPECT_EQ(Get("totalScore"), 77);
  EXPECT_EQ(LocalScores(), before);

  TLevelDialog& dialog = level->GetLevelDialog();
  EXPECT_EQ(dialog.GetMode(), TLevelDialog::kLost);
  EXPECT_TRUE(Attached(dialog, dialog.GetScoreLine(0)));
  EXPECT_TRUE(Attached(dialog, dialog.GetScoreLine(1)));  // the goal missed
  EXPECT_FALSE(Attached(dialog, dialog.GetScoreLine(3)));
  EXPECT_TRUE(Attached(dialog, dialog.GetRestartButton()));
  EXPECT_TRUE(Attached(dialog, dialog.GetMainMenuButton()));
  EXPECT_FALSE(Attached(dialog, dialog.GetContinueButton()));
  EXPECT_EQ(EndSounds(), 0);
  Frame("level_lost.png");
}

// Lost with 900 (past the expert goal), then won with 800: the level keeps 900 and its expert
// mark, and the story's total counts the 900.
TEST_F(LevelEndTest, ALevelLostWithABetterScoreThanItIsLaterWonWithKeepsTheBetter) {
  for (int l = 1; l <= 4; ++l) Set(LevelScoreKey(1, l), 100);
  Set("lastMap", 1);
  Set("lastLevel", 4);
  Cheat();
  TGameLevel* lost = LoadStory(5);
  ASSERT_NE(lost, nullptr);
  lost->GetRoom().GetProps().headTable->AddScore(900);  // goal 50, expert 100
  Key('L');
  RunTicks(1);
  ASSERT_EQ(lost->GetState(), TGameLevel::kLost);
  EXPECT_EQ(Get("Score1.5"), 900);
  EXPECT_EQ(Get("Expert1.5"), 1);
  EXPECT_EQ(Get("lastLevel"), 4);
  while (Manager().GetModalStack().size() > 1) Manager().PopModal();
  Manager().DeletePending();

  TGameLevel* won = LoadStory(5);
  ASSERT_NE(won, nullptr);
  won->GetRoom().GetProps().headTable->AddScore(800);
  Key('W');
  RunTicks(1);
  ASSERT_EQ(won->GetState(), TGameLevel::kWon);
  EXPECT_EQ(Get("Score1.5"), 900);
  EXPECT_EQ(Get("Expert1.5"), 1);
  EXPECT_EQ(Get("lastLevel"), 5);
  EXPECT_EQ(Get("totalScore"), 400 + 900);
  EXPECT_NE(std::string(won->GetLevelDialog().GetScoreLine(3)->GetText().c_str()).find("1300"),
            std::string::npos);
}

// Another copy of the game deletes the player this copy plays as during a level: once a save
// shows it, the win is kept nowhere (neither on the store's global values nor in the
// hiscores), with a log line, and the next level does not start.
TEST_F(LevelEndTest, AWinOfAPlayerAnotherCopyDeletedIsKeptNowhere) {
  PutStandIn("scripts/game1.3.lua");
  TGameLevel* level = LoadStory(2);
  ASSERT_NE(level, nullptr);
  {
    TPrefs other(data->settings, true);
    other.DeleteUser(0);
    other.PrefsSave();
  }
  Prefs().SetInt("fullscreen", 0, kGlobalPlayer, true);  // a save: Ada is gone
  level->GetRoom().GetProps().headTable->AddScore(120);
  Cheat();
  const int before = LocalScores();
  Key('W');
  RunTicks(1);
  ASSERT_EQ(level->GetState(), TGameLevel::kWon);
  TPrefs disk(data->settings, false);
  for (const char* key :
       {"Score1.2", "Expert1.2", "lastMap", "lastLevel", "currentLevel", "totalScore"})
    EXPECT_EQ(disk.GetInt(key, -7, kGlobalPlayer), -7) << key;
  EXPECT_EQ(disk.GetUserCount(), 0);
  EXPECT_EQ(LocalScores(), before);
  EXPECT_TRUE(Logged("no player to keep the score"));
  Message(level, "continue");
  EXPECT_EQ(Manager().GetModalStack().size(), 1u);
  EXPECT_TRUE(Logged("'assets/scripts/game1.3.lua' does not start"));
}

TEST_F(LevelEndTest, AnEndlessWinLeavesTheStoryAlone) {
  PutAsset("scripts/arcade2.lua",
           "levelSetting = { mode = 'endless', map = 2, level = 1, passScore = { 30 } }\n"
           "MakeDialog{ GameWindow{ name = 'GameWindow', x = 0, y = 0, w = 800, h = 600 } }");
  TGameLevel* level = StartLevel("assets/scripts/arcade2.lua");
  ASSERT_NE(level, nullptr);
  RunTicks(TGameLevel::kLastLoadStep + 2);
  ASSERT_TRUE(level->GetKind().IsEndless());
  Set("lastMap", 1);
  Set("lastLevel", 4);
  Set("currentMap", 1);
  Set("currentLevel", 3);
  Set("totalScore", 999);
  level->GetRoom().GetProps().headTable->AddScore(500);
  Cheat();
  const int before = LocalScores();
  Key('W');
  RunTicks(1);
  ASSERT_EQ(level->GetState(), TGameLevel::kWon);
  EXPECT_EQ(level->GetLevelDialog().GetMode(), TLevelDialog::kWon);
  EXPECT_EQ(Get("lastMap"), 1);
  EXPECT_EQ(Get("lastLevel"), 4);
  EXPECT_EQ(Get("currentMap"), 1);
  EXPECT_EQ(Get("currentLevel"), 3);
  EXPECT_EQ(Get("totalScore"), 999);
  EXPECT_EQ(Get("Score2.1"), -1);
  EXPECT_EQ(LocalScores(), before + 1);  // the reception's own score
  // Continue leads back to the map.
  Message(level, "continue");
  EXPECT_EQ(Manager().GetModalStack().size(), 1u);
}

// An endless reception's score is its hiscore entry when it ends, but one that scored nothing
// enters none: it would stand first on its mode's empty list.
TEST_F(LevelEndTest, AnEndlessReceptionEntersItsScoreUnlessItScoredNothing) {
  PutAsset("scripts/arcade2.lua",
           "levelSetting = { mode = 'endless', map = 2, level = 1, passScore = { 30 } }\n"
           "MakeDialog{ GameWindow{ name = 'GameWindow', x = 0, y = 0, w = 800, h = 600 } }");
  TGameSettings::Get()->SetCurrentGameMode(1);
  Cheat();
  for (const int score : {0, 20}) {
    SCOPED_TRACE(score);
    TGameLevel* level = StartLevel("assets/scripts/arcade2.lua");
    ASSERT_NE(level, nullptr);
    RunTicks(TGameLevel::kLastLoadStep + 2);
    level->GetRoom().GetProps().headTable->AddScore(score);
    const int before = LocalScores();
    Key('L');
    RunTicks(1);
    ASSERT_EQ(level->GetState(), TGameLevel::kLost);
    EXPECT_EQ(LocalScores(), before + (score > 0 ? 1 : 0));
    Manager().PopModal();
    Manager().DeletePending();
  }
}

TEST_F(LevelEndTest, ContinueAfterAWinFollowsTheOneRule) {
  struct TCase {
    int level;
    const char* top;  // the top modal window's name afterwards
    size_t stack;
  };
  // 2 goes on to 3; 3 opens the upgrade choice over the level; 6 goes on to the shipped 7;
  // 10 goes back to the map.
  const TCase cases[] = {{2, "assets/scripts/game1.3.lua", 2},
                         {3, "UpgradeWindow", 3},
                         {6, "assets/scripts/game1.7.lua", 2},
                         {10, "", 1}};
  PutStandIn("scripts/game1.3.lua");
  PutStandIn("scripts/game1.4.lua");
  Cheat();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.level);
    TGameLevel* level = LoadStory(c.level);
    ASSERT_NE(level, nullptr);
    Key('W');
    RunTicks(1);
    ASSERT_EQ(level->GetState(), TGameLevel::kWon);
    Message(level, "continue");
    EXPECT_EQ(Manager().GetModalStack().size(), c.stack);
    if (c.stack > 1) {
      EXPECT_EQ(Manager().GetTopModal()->GetName(), TString(c.top));
    }
    while (Manager().GetModalStack().size() > 1) Manager().PopModal();
    Manager().DeletePending();
  }
}

TEST_F(LevelEndTest, PauseAndResumeKeepTheLevelsTime) {
  TGameLevel* level = LoadStory(2);
  ASSERT_NE(level, nullptr);
  RunTicks(1);
  Message(level, "continue");
  SkipPlanning(level);
  RunTicks(2);
  ASSERT_EQ(level->GetState(), TGameLevel::kClosing);  // no guests: the closing runs
  const int timer = level->GetClosingTimer();
  const int played = level->GetPlayTime();
  Key(27);
  ASSERT_EQ(level->GetState(), TGameLevel::kPaused);
  RunTicks(250);  // five seconds under the pause menu
  EXPECT_EQ(level->GetClosingTimer(), timer);
  Manager().PopModal();
  Script().DoLuaString("PauseAction(1700)");
  ASSERT_EQ(level->GetState(), TGameLevel::kClosing);
  RunTicks(1);
  EXPECT_EQ(level->GetPlayTime(), played + TGameLevel::kTickMs);
  EXPECT_EQ(level->GetClosingTimer(), timer - TGameLevel::kTickMs);
}

TEST_F(LevelEndTest, QuittingFromThePauseMenuKeepsTheProgressSavedBefore) {
  TGameLevel* level = LoadStory(2);
  ASSERT_NE(level, nullptr);
  Set("Score1.2", 10);
  Set("lastMap", 1);
  Set("lastLevel", 1);
  Set("totalScore", 10);
  level->GetRoom().GetProps().headTable->AddScore(300);
  Key('P');
  ASSERT_EQ(level->GetState(), TGameLevel::kPaused);
  Manager().PopModal();
  Script().DoLuaString("PauseAction(1704)");
  Manager().DeletePending();
  EXPECT_EQ(Manager().GetModalStack().size(), 1u);
  EXPECT_EQ(Get("Score1.2"), 10);
  EXPECT_EQ(Get("lastLevel"), 1);
  EXPECT_EQ(Get("currentLevel"), -1);
  EXPECT_EQ(Get("totalScore"), 10);
}

// The game loop's pause request reaches the level under its planning or upgrade choice and
// opens the pause menu over that choice; leaving from there closes the level with the choice.
TEST_F(LevelEndTest, QuittingFromAPauseMenuOverTheLevelsChoiceLeavesTheLevel) {
  PutAsset("scripts/selection scripts/selection1.2.lua",
           "MakeDialog{ Window{ name = \"choice\", x = 0, y = 0, w = 800, h = 600 } }");
  Cheat();
  struct TCase {
    int level;
    bool won;  // the upgrade choice after a win, else the planning choice
    int state;
  };
  for (const TCase c :
       {TCase{2, false, TGameLevel::kPlanningChoice}, TCase{3, true, TGameLevel::kWon}}) {
    SCOPED_TRACE(c.level);
    TGameLevel* level = LoadStory(c.level);
    ASSERT_NE(level, nullptr);
    RunTicks(1);
    if (c.won) {
      Key('W');
      RunTicks(1);
    }
    Message(level, "continue");
    ASSERT_EQ(level->GetState(), c.state);
    ASSERT_EQ(Manager().GetModalStack().size(), 3u);  // the choice over the level
    EXPECT_TRUE(level->RequestPause());
    ASSERT_EQ(level->GetState(), TGameLevel::kPaused);
    ASSERT_EQ(Manager().GetModalStack().size(), 4u);  // the pause menu over the choice
    Manager().PopModal();                             // the menu closes itself, then quits
    Script().DoLuaString("PauseAction(1704)");
    Manager().DeletePending();
    EXPECT_EQ(Manager().GetModalStack().size(), 1u);
  }
}

TEST_F(LevelEndTest, DeveloperKeysNeedCheatModeAndOtherKeysDoNothing) {
  TGameLevel* level = LoadStory(2);
  ASSERT_NE(level, nullptr);
  struct TCase {
    int key;
    bool handled;
  };
  // 'w' as its key sends; F8 (0x77, a lower-case 'w' as a byte) and F1 (a 'p') are not keys
  // of the level.
  for (const TCase c : {TCase{'W', false}, TCase{0x77, false}, TCase{0x70, false}}) {
    EXPECT_EQ(level->OnKeyDown(c.key, 0), c.handled);
    EXPECT_EQ(level->GetState(), TGameLevel::kIntro);
  }
  Cheat();
  EXPECT_TRUE(level->OnKeyDown(0x77, 0));  // every key is handled in cheat mode
  EXPECT_EQ(level->GetState(), TGameLevel::kIntro);
  Key('7');
  EXPECT_EQ(Get("lastMap"), 5);
  EXPECT_EQ(Get("lastLevel"), 10);
  Key('J');
  EXPECT_EQ(level->GetTutorial().GetArrows().size(), 1u);
  Key('K');
  EXPECT_TRUE(level->GetTutorial().GetArrows().empty());
  Key('M');
  EXPECT_TRUE(level->GetTutorial().GetTextBox()->IsVisible());
  const int score = level->GetRoom().GetProps().headTable->GetCoupleScore();
  Key('S');
  Key('N');  // the goal, 50
  Key('E');  // the expert goal, 100
  EXPECT_EQ(level->GetRoom().GetProps().headTable->GetCoupleScore(), score + 250);
  Key('L');
  EXPECT_EQ(level->GetState(), TGameLevel::kLost);
}

TEST_F(LevelEndTest, TheLostPagesButtonsRestartOrLeaveTheLevel) {
  TGameLevel* level = LoadStory(2);
  ASSERT_NE(level, nullptr);
  Message(level, "ui.dialog.restartlevel.title");
  ASSERT_EQ(Manager().GetModalStack().size(), 2u);  // the level gave way to itself again
  EXPECT_EQ(Manager().GetTopModal()->GetName(), TString("assets/scripts/game1.2.lua"));
  TGameLevel* again =
      dynamic_cast<TGameLevel*>(Manager().GetTopModal()->FindChild("GameWindow", -1));
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, level);
  Manager().DeletePending();
  Message(again, "ui.dialog.metamap.title");
  EXPECT_EQ(Manager().GetModalStack().size(), 1u);
}

TEST_F(LevelEndTest, TheNoteShowsWhenTheLevelLoadsAndClosesAfterTwelveSeconds) {
  TGameLevel* level = LoadStory(2);
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->IsTalkBubbleShown());
  EXPECT_TRUE(level->GetIntroBubble()->IsVisible());
  level->UpdateTalkBubble(12000);
  EXPECT_TRUE(level->IsTalkBubbleShown());
  level->UpdateTalkBubble(1);
  EXPECT_FALSE(level->IsTalkBubbleShown());
  EXPECT_FALSE(level->GetIntroBubble()->IsVisible());
}

}  // namespace
