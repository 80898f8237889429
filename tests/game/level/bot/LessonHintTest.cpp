// A lesson's hint ends with what it names, on the shipped lessons played by a bot that leaves
// the named requests alone: while the barn's song hint shows, its arrow stands at a guest who
// wants a song (a request that has run out takes it away), and while the ballroom's lovesick
// hint shows, its arrows stand at the two guests of a lovesick pair (a pair that parts takes
// them away). Each reception is watched tick by tick to its end; the ballroom after its pair
// parted is kept as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "game/room/GuestCodes.h"
#include "game/room/TFestraGuest.h"
#include "game/room/THintBox.h"
#include "tests/game/level/bot/BotLevelFixture.h"

namespace {

class LessonHintTest : public BotLevelTest {
 protected:
  // A bot that plays the reception but never sees the wishes `ignored` picks out.
  TLevelBot BotIgnoring(TGameLevel& level, const TBotSkill& skill,
                        std::function<bool(const TRoomView::TGuest&)> ignored) {
    return TLevelBot(
        [&level, ignored] {
          TRoomView view;
          EXPECT_TRUE(ParseRoomView(DescribeRoom(level), &view));
          for (TRoomView::TGuest& guest : view.guests)
            if (ignored(guest)) guest.desire = kDesireSeatWait;
          return view;
        },
        TBotHands{[this](int x, int y) { Click(x, y); },
                  [this](int x0, int y0, int x1, int y1) { Drag(x0, y0, x1, y1); },
                  [this](int x, int y) {
                    Move(x, y);
                    Release(x, y);
                  }},
        skill, 7);
  }
  // Whether every arrow of the lesson stands beside a guest `named` picks out (as the lesson
  // places an arrow at a guest: right of it and over its head).
  static bool ArrowsStandAt(TGameLevel& level,
                            const std::function<bool(const TFestraGuest&)>& named) {
    for (const auto& arrow : level.GetTutorial().GetArrows()) {
      const TPoint at = arrow->GetPosition();
      bool beside = false;
      for (const auto& guest : level.GetGuests()) {
        const TPoint g = guest->GetPosition();
        beside = beside || (named(*guest) && std::abs(at.x - g.x - 25) <= 1 &&
                            (std::abs(at.y - g.y + 85) <= 1 || std::abs(at.y - g.y + 45) <= 1));
      }
      if (!beside) return false;
    }
    return true;
  }
  // Plays the reception to its end; on every tick the hint of step `step`, while it shows,
  // stands at guests `named` picks out, and `ended` counts the ticks on which such guests were
  // there before and are gone after (a named request ended).
  void WatchTheHint(TGameLevel& level, TLevelBot& bot, const TBotSkill& skill, const char* step,
                    const std::function<bool(const TFestraGuest&)>& named, int* ended,
                    const std::function<void()>& onEnded = nullptr) {
    const auto someone = [&] {
      for (const auto& guest : level.GetGuests())
        if (named(*guest)) return true;
      return false;
    };
    Manager().mDrawingDisabled = true;
    for (int tick = 0; level.GetPlayTime() < 600000; ++tick) {
      if (level.GetState() == TGameLevel::kWon || level.GetState() == TGameLevel::kLost) break;
      const bool before = someone();
      Tick(TGameLevel::kTickMs);
      if (before && !someone()) {
        ++*ended;
        if (onEnded) onEnded();
      }
      const TTutorial& lesson = level.GetTutorial();
      if (lesson.GetStepName() == step && lesson.GetTextBox()->IsVisible()) {
        ASSERT_FALSE(lesson.GetArrows().empty()) << "at " << level.GetPlayTime() << " ms";
        ASSERT_TRUE(ArrowsStandAt(level, named))
            << "the hint names what has ended, at " << level.GetPlayTime() << " ms";
      }
      if (tick % skill.decideEveryTicks == 0) bot.Decide();
    }
    Manager().mDrawingDisabled = false;
  }
};

TEST_F(LessonHintTest, TheSongHintStandsOnlyAtAGuestWhoWantsASong) {
  TGameLevel* level = StartServing("assets/scripts/game2.2.lua", PerfectBot());
  ASSERT_NE(level, nullptr);
  TLevelBot bot = BotIgnoring(*level, PerfectBot(), [](const TRoomView::TGuest& guest) {
    return guest.desire == kDesireMusic;
  });
  int ended = 0;
  WatchTheHint(
      *level, bot, PerfectBot(), "ASong",
      [](const TFestraGuest& guest) { return guest.GetDesire() == kDesireMusic; }, &ended);
  EXPECT_GE(ended, 2) << "song requests left to run out";
}

TEST_F(LessonHintTest, TheLovesickHintStandsOnlyAtAPairInLove) {
  TGameLevel* level = StartServing("assets/scripts/game4.1.lua", AverageBot());
  ASSERT_NE(level, nullptr);
  TLevelBot bot = Bot(*level, AverageBot(), 7);  // plays no matchmaker
  int ended = 0;
  WatchTheHint(
      *level, bot, AverageBot(), "Lovesick",
      [](const TFestraGuest& guest) { return guest.GetLevelState().lovesick; }, &ended,
      [&] {
        if (ended > 1) return;
        level->HideTalkBubble();
        RunTicks(25);
        Manager().mDrawingDisabled = false;
        Frame("lesson_4.1_after_the_pair_parted.png");
        Manager().mDrawingDisabled = true;
      });
  EXPECT_GE(ended, 1) << "pairs left to part";
}

}  // namespace
