// Every lesson the game ships, played by the level bot at a person's pace: before each click
// or drag the bot reads for a while of game time (none, 3 s, 8 s), so guests ask for what
// comes next before the player has done what the lesson asked. Each lesson still reaches its
// end, and while it holds play back the score never falls.
#include <gtest/gtest.h>

#include <string>

#include "game/room/TFestraWaitress.h"
#include "game/room/THintBox.h"
#include "game/room/TScoreTable.h"
#include "tests/game/level/bot/BotLevelFixture.h"

namespace {

// The levels with a lesson; the first one's planning lesson comes first. Every lesson ends
// when the bot reads nothing; `slowEnds`: it also ends when the bot reads before each action.
// A slow player's angry couple waits for the heroine, who does not reach them yet, and no gift
// is taken meanwhile: the lessons that wait for a later request are held to the score rule
// alone at a person's pace (5.2's lesson waits for the first appetizer, which comes after the
// gifts).
struct TLessonLevel {
  const char* script;
  bool slowEnds;
};
const TLessonLevel kLessonLevels[] = {
    {"assets/scripts/game1.1.lua", true},  {"assets/scripts/game1.2.lua", true},
    {"assets/scripts/game1.3.lua", true},  {"assets/scripts/game1.5.lua", true},
    {"assets/scripts/game2.1.lua", true},  {"assets/scripts/game2.2.lua", false},
    {"assets/scripts/game2.4.lua", true},  {"assets/scripts/game3.1.lua", true},
    {"assets/scripts/game3.2.lua", false}, {"assets/scripts/game3.3.lua", false},
    {"assets/scripts/game4.1.lua", false}, {"assets/scripts/game4.2.lua", false},
    {"assets/scripts/game5.1.lua", false}, {"assets/scripts/game5.2.lua", false},
};
const int kReadingPausesMs[] = {0, 3000, 8000};
// What a dish thrown into the dish bin costs.
constexpr int kDumpPoints = 50;
// Longer than any reception lasts.
constexpr int kLongestPlayMs = 450000;

class LessonPaceTest : public BotLevelTest {
 protected:
  // Dishes in the servers' hands.
  static int Carried(TGameLevel& level) {
    int carried = 0;
    for (const auto& server : level.GetWaitresses())
      carried += (server->GetFirstItem() ? 1 : 0) + (server->GetSecondItem() ? 1 : 0);
    return carried;
  }
  // One tick of play, watching the score while the lesson holds play back. A dish the
  // player has thrown away costs its points whatever the lesson does: the lesson says so.
  void Step(TGameLevel& level) {
    const bool held = level.GetTutorial().HoldsPlay();
    const int before = level.GetHeadTable()->GetCoupleScore();
    const int carried = Carried(level);
    Tick(TGameLevel::kTickMs);
    const int fall = before - level.GetHeadTable()->GetCoupleScore();
    const bool dumped = fall > 0 && fall == kDumpPoints * (carried - Carried(level));
    if (held && fall > 0 && !dumped) {
      ++mFalls;
      ADD_FAILURE() << "the score fell by " << fall << " in step "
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
        Skill(), 7);
  }
  // The perfect bot, who pours the champagne the lesson teaches as soon as a guest is unhappy.
  static TBotSkill Skill() {
    TBotSkill skill = PerfectBot();
    skill.champagneAtUnhappy = 1;
    return skill;
  }
  static bool LessonOver(TGameLevel& level) {
    const TTutorial& tutorial = level.GetTutorial();
    return tutorial.GetStepName() != "start" && tutorial.GetTriggers().empty();
  }
  // The lesson's hint as a picture, "lesson_V.L.png", once it shows; whether it did.
  bool Picture(TGameLevel& level, const std::string& script) {
    if (!level.GetTutorial().GetTextBox()->IsVisible()) return false;
    const bool disabled = Manager().mDrawingDisabled;
    Manager().mDrawingDisabled = false;
    const std::string name = script.substr(script.rfind("game") + 4);  // "V.L.lua"
    Frame("lesson_" + name.substr(0, name.size() - 4) + ".png");
    Manager().mDrawingDisabled = disabled;
    return true;
  }
  int mFalls = 0;
};

// The first hint of each lesson is kept as a picture, read at once.
TEST_F(LessonPaceTest, EveryLessonEndsAndCostsNothingWhileItHoldsPlay) {
  for (const TLessonLevel& lesson : kLessonLevels) {
    for (const int pause : kReadingPausesMs) {
      SCOPED_TRACE(std::string(lesson.script) + " reading " + std::to_string(pause) + " ms");
      mFalls = 0;
      TGameLevel* level = StartServing(lesson.script, Skill());
      ASSERT_NE(level, nullptr);
      TLevelBot bot = PacedBot(*level, pause);
      bool pictured = pause > 0;
      Manager().mDrawingDisabled = true;
      // A lesson not held to its end is watched while it holds play.
      const bool toTheEnd = pause == 0 || lesson.slowEnds;
      while (!LessonOver(*level) && mFalls < 3 && (toTheEnd || level->GetTutorial().HoldsPlay())) {
        const int state = level->GetState();
        if (state == TGameLevel::kWon || state == TGameLevel::kLost) break;
        if (level->GetPlayTime() > kLongestPlayMs) break;
        Step(*level);
        if (!pictured) pictured = Picture(*level, lesson.script);
        bot.Decide();
      }
      Manager().mDrawingDisabled = false;
      if (!pictured) Picture(*level, lesson.script);
      if (toTheEnd) {
        EXPECT_TRUE(LessonOver(*level))
            << "the lesson stopped in step " << level->GetTutorial().GetStepName().c_str()
            << " after " << level->GetPlayTime() << " ms of play";
      }
      while (Manager().GetTopModal()) Manager().PopModal();
      RunTicks(1);
    }
  }
}

}  // namespace
