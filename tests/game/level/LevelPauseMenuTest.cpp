// The level's pause menu as the game shows it: the real menu over a loaded level, opened by
// the pause key, and leaving the level through its question for the screen under the level.
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/TPauseMenu.h"
#include "tests/game/level/PauseMenuFixture.h"
#include "tvlib/ui/TButton.h"

namespace {

class LevelPauseMenuTest : public PauseMenuLevelTest {
 protected:
  void SetUp() override {
    PauseMenuLevelTest::SetUp();
    level = StartLoaded("level_basic.lua", "scripts/game1.2.lua");
    WaitForCommands();
  }
  bool PauseMenuShown() {
    TModalWindow* top = Manager().GetTopModal();
    return top && dynamic_cast<TPauseMenu*>(top->FindChild("pausemenu", -1));
  }

  TGameLevel* level = nullptr;
};

TEST_F(LevelPauseMenuTest, TheQuestionStandsInTheMiddleOfTheScreen) {
  ASSERT_NE(level, nullptr);
  Key('P');
  Settle();
  ASSERT_TRUE(PauseMenuShown());
  ASSERT_TRUE(ClickButton("quitlevel"));
  TWindow* box = Manager().GetTopModal()->FindChild("dialogbox", -1);
  ASSERT_NE(box, nullptr);
  const TRect r = box->GetScreenRect();
  EXPECT_EQ((r.left + r.right) / 2, kWidth / 2);
  EXPECT_EQ((r.top + r.bottom) / 2, kHeight / 2);
}

// The keys that open the menu over a level (the keys' virtual codes: P and Esc) close it
// again, however it was opened.
TEST_F(LevelPauseMenuTest, PAndEscCloseTheMenuTheyOrTheButtonOpened) {
  ASSERT_NE(level, nullptr);
  const int playing = level->GetState();
  struct TCase {
    int opener;  // 0: the pause button
    int closer;
  };
  for (const TCase c :
       {TCase{'P', 'P'}, TCase{27, 27}, TCase{'P', 27}, TCase{0, 'P'}, TCase{0, 27}}) {
    SCOPED_TRACE(std::to_string(c.opener) + " then " + std::to_string(c.closer));
    if (c.opener == 0) {
      ASSERT_TRUE(ClickButton("pause"));
    } else {
      Key(c.opener);
      Settle();
    }
    ASSERT_TRUE(PauseMenuShown());
    Key(c.closer);
    Settle();
    EXPECT_FALSE(PauseMenuShown());
    EXPECT_EQ(level->GetState(), playing);
  }
}

TEST_F(LevelPauseMenuTest, MainMenuAndYesLeaveTheLevelForTheScreenUnderIt) {
  ASSERT_NE(level, nullptr);
  // Paused by the level's button (a command), resumed, and paused again.
  ASSERT_TRUE(ClickButton("pause"));
  ASSERT_TRUE(PauseMenuShown());
  ASSERT_TRUE(ClickButton("resume"));
  ASSERT_EQ(level->GetState(), TGameLevel::kIntro);
  ASSERT_TRUE(ClickButton("pause"));
  ASSERT_TRUE(PauseMenuShown());
  // "No" goes back to the pause menu; the level stays paused.
  ASSERT_TRUE(ClickButton("quitlevel"));
  ASSERT_TRUE(ClickButton("no"));
  ASSERT_TRUE(PauseMenuShown());
  EXPECT_EQ(level->GetState(), TGameLevel::kPaused);
  // "Yes" ends the level: the map is on top again.
  ASSERT_TRUE(ClickButton("quitlevel"));
  ASSERT_TRUE(ClickButton("yes"));
  EXPECT_EQ(Manager().GetTopModal(), map);
  EXPECT_EQ(map->FindChild("GameWindow", -1), nullptr);
}

}  // namespace
