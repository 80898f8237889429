// Every lesson the game ships, played by the level bot at a person's pace: before each click
// or drag the bot reads for a while of game time (none, 3 s, 8 s), so guests ask for what
// comes next before the player has done what the lesson asked. Each lesson still reaches its
// end, and while it holds play back the score never falls.
#include <gtest/gtest.h>

#include <string>

#include "game/room/TScoreTable.h"
#include "tests/game/level/bot/BotLevelFixture.h"

namespace {

// The levels with a lesson; the first one's planning lesson comes first.
const char* const kLessonLevels[] = {
    "assets/scripts/game1.1.lua", "assets/scripts/game1.2.lua", "assets/scripts/game1.3.lua",
    "assets/scripts/game1.5.lua", "assets/scripts/game2.1.lua", "assets/scripts/game2.2.lua",
    "assets/scripts/game2.4.lua", "assets/scripts/game3.1.lua", "assets/scripts/game3.2.lua",
    "assets/scripts/game3.3.lua", "assets/scripts/game4.1.lua", "assets/scripts/game4.2.lua",
    "assets/scripts/game5.1.lua", "assets/scripts/game5.2.lua",
};
const int kReadingPausesMs[] = {0, 3000, 8000};

class LessonPaceTest : public BotLevelTest {
 protected:
  // One tick of play, watching the score while the lesson holds play back.
  void Step(TGameLevel& level) {
    const bool held = level.GetTutorial().HoldsPlay();
    const int before = level.GetHeadTable()->GetCoupleScore();
    Tick(TGameLevel::kTickMs);
    if (held && level.GetHeadTable()->GetCoupleScore() < before) {
      ++mFalls;
      ADD_FAILURE() << "the score fell from " << before << " to "
                    << level.GetHeadTable()->GetCoupleScore() << " in step "
                    << level.GetTutorial().GetStepName().c_str() << " at " << level.GetPlayTime()
                    << " ms";
    }
  }
  void Read(TGameLevel& level, int ms) {
    for (int t = 0; t < ms && mFalls < 3; t += TGameLevel::kTickMs) Step(level);
  }
  // The bot sees the level's report; its hands read for `pauseMs` before each action.
  TLevelBot PacedBot(TGameLevel& level, int pauseMs) {
    return TLevelBot(
        [&level] {
          TRoomView view;
          EXPECT_TRUE(ParseRoomView(DescribeRoom(level), &view));
          return view;
        },
        TBotHands{[this, &level, pauseMs](int x, int y) {
                    Read(level, pauseMs);
                    Click(x, y);
                  },
                  [this, &level, pauseMs](int x0, int y0, int x1, int y1) {
                    Read(level, pauseMs);
                    Drag(x0, y0, x1, y1);
                  },
                  [this, &level, pauseMs](int x, int y) {
                    Read(level, pauseMs);
                    Move(x, y);
                    Release(x, y);
                  }},
        PerfectBot(), 7);
  }
  static bool LessonOver(TGameLevel& level) {
    const TTutorial& tutorial = level.GetTutorial();
    return tutorial.GetStepName() != "start" && tutorial.GetTriggers().empty();
  }
  int mFalls = 0;
};

TEST_F(LessonPaceTest, EveryLessonEndsAndCostsNothingWhileItHoldsPlay) {
  for (const char* script : kLessonLevels) {
    for (const int pause : kReadingPausesMs) {
      SCOPED_TRACE(std::string(script) + " reading " + std::to_string(pause) + " ms");
      mFalls = 0;
      TGameLevel* level = StartServing(script, PerfectBot());
      ASSERT_NE(level, nullptr);
      TLevelBot bot = PacedBot(*level, pause);
      Manager().mDrawingDisabled = true;
      while (!LessonOver(*level) && mFalls < 3) {
        const int state = level->GetState();
        if (state == TGameLevel::kWon || state == TGameLevel::kLost) break;
        Step(*level);
        bot.Decide();
      }
      Manager().mDrawingDisabled = false;
      EXPECT_TRUE(LessonOver(*level))
          << "the lesson stopped in step " << level->GetTutorial().GetStepName().c_str()
          << " after " << level->GetPlayTime() << " ms of play";
      while (Manager().GetTopModal()) Manager().PopModal();
      RunTicks(1);
    }
  }
}

}  // namespace
