// The end of a level: the story record's rules (best score and expert mark only when beaten,
// progress that never moves back, the total), what follows a won level, the won and lost
// pages with what they save, an endless reception's win, the pause that keeps the level's
// time, the quit that keeps the progress, the developer keys and the dialog messages.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "game/level/StoryProgress.h"
#include "game/level/TImageButton.h"
#include "game/level/WonLevelRule.h"
#include "game/room/THintBox.h"
#include "game/room/TScoreTable.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/support/TempDir.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TFileIndex.h"
#include "tvlib/core/TPrefs.h"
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

// The record of a won level is one save: a copy killed at any moment while writing it leaves
// the record before or the record after, never a mix that opens a level nobody won (here
// 2.10, from venue 2 over the old level 10).
TEST(StoryProgressSave, AKillWhileSavingNeverLeavesAMixedRecord) {
  TTempDir dir;
  std::filesystem::create_directories(dir / "user");
  SetLogDirectory(dir.Path().c_str());
  SetProgramFolder(dir.Path().c_str());
  SetDataFolders((dir / "user").c_str(), (dir / "user").c_str());
  ClearFileIndex();
  MountFileSystem();
  TSettings settings;
  settings.SetSetting("encryptionkey", "c2VjcmV0a2V5");
  std::mt19937 random(69);
  int mixed = 0, finished = 0;
  for (int round = 0; round < 150; ++round) {
    {
      TPrefs before(settings, true);
      before.SetInt("lastMap", 1, 0, false);
      before.SetInt("lastLevel", 10, 0, true);
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      TPrefs prefs(settings, true);
      SaveStoryProgress(prefs, 0, 2, 1);
      _exit(0);
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    finished += WIFEXITED(status);
    TPrefs after(settings, false);
    const int map = after.GetInt("lastMap", 1, 0), level = after.GetInt("lastLevel", 1, 0);
    mixed += !((map == 1 && level == 10) || (map == 2 && level == 1));
  }
  EXPECT_EQ(mixed, 0);
  EXPECT_LT(finished, 150);  // some kills landed before the save was done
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
  level->GetHeadTable()->AddScore(120);  // goal 50, expert 100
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

// A lost level's score is no best score: the venue map would show it as one.
TEST_F(LevelEndTest, ALostStoryLevelKeepsNoScoreAndNoProgress) {
  TGameLevel* level = LoadStory(2);
  ASSERT_NE(level, nullptr);
  Set("Score1.2", 10);
  Set("lastMap", 1);
  Set("lastLevel", 1);
  Set("totalScore", 77);
  level->GetHeadTable()->AddScore(30);
  Cheat();
  const int before = LocalScores();
  Key('L');
  RunTicks(1);
  EXPECT_EQ(Get("Score1.2"), 10);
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

TEST_F(LevelEndTest, AnEndlessWinLeavesTheStoryAlone) {
  PutAsset("scripts/arcade2.lua",
           "levelSetting = { mode = 'endless', map = 2, level = 1, passScore = { 30 } }\n"
           "MakeDialog{ GameWindow{ name = 'GameWindow', x = 0, y = 0, w = 800, h = 600 } }");
  TGameLevel* level = StartLevel("assets/scripts/arcade2.lua");
  ASSERT_NE(level, nullptr);
  RunTicks(TGameLevel::kLastLoadStep + 2);
  ASSERT_TRUE(level->IsEndless());
  Set("lastMap", 1);
  Set("lastLevel", 4);
  Set("currentMap", 1);
  Set("currentLevel", 3);
  Set("totalScore", 999);
  level->GetHeadTable()->AddScore(500);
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
  level->GetHeadTable()->AddScore(300);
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
  const int score = level->GetHeadTable()->GetCoupleScore();
  Key('S');
  Key('N');  // the goal, 50
  Key('E');  // the expert goal, 100
  EXPECT_EQ(level->GetHeadTable()->GetCoupleScore(), score + 250);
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
