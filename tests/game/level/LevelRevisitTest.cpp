// Levels played and left again and again: a level the game ships, opened from the venue map,
// played a while and left through its pause menu, leaves no picture, animation, sound or
// script of its own alive, and its next visit leaves the same behind as the first (a visit
// that kept anything would show it there).
#include <gtest/gtest.h>

#include <string>

#include "tests/game/level/PauseMenuFixture.h"
#include "tvlib/core/TAsset.h"

namespace {

class LevelRevisitTest : public PauseMenuLevelTest {
 protected:
  // Opens the level, serves for half a minute with clicks across the room, and leaves it
  // through the pause menu's question; the live assets afterwards.
  int Visit(const std::string& script) {
    TGameLevel* level = ServeStarted(StartLevel(script));
    EXPECT_NE(level, nullptr) << script;
    if (!level) return -1;
    WaitForCommands();
    for (int i = 0; i < 30; ++i) {
      Click(100 + 20 * i, 200 + 10 * (i % 20));
      RunTicks(50);
    }
    EXPECT_TRUE(ClickButton("pause")) << script;
    EXPECT_TRUE(ClickButton("quitlevel")) << script;
    EXPECT_TRUE(ClickButton("yes")) << script;
    Settle();
    EXPECT_EQ(Manager().GetTopModal(), map) << script;
    return GetAssetManager()->GetLiveCount();
  }
};

TEST_F(LevelRevisitTest, ALevelLeftKeepsNoAssetsAndEachVisitLeavesTheSameBehind) {
  for (const char* script : {"assets/scripts/arcade1.lua", "assets/scripts/game1.2.lua"}) {
    const int before = GetAssetManager()->GetLiveCount();
    EXPECT_EQ(Visit(script), before) << script;
    EXPECT_EQ(Visit(script), before) << script;
  }
}

}  // namespace
