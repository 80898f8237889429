// The level harness with a level bot at the mouse: a level script opened and brought to
// serving (its introduction answered, its planning selection handed over with the bot's
// wished picks), then played by the bot on the level's own tick, without drawing frames; the
// bot sees the room as the level reports it (RoomReport.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/level/PlanningRecord.h"
#include "game/level/RoomReport.h"
#include "game/room/GuestCodes.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/bot/LevelBot.h"

class BotLevelTest : public LevelTest {
 protected:
  // Opens the script as the venue map does and brings it to serving; null when it does not
  // open.
  TGameLevel* StartServing(const std::string& script, const TBotSkill& skill) {
    TGameLevel* level = StartLevel(script);
    if (!level) return nullptr;
    // Nobody looks at the loading's frames either: drawing them was a large share of each
    // evening.
    const bool drawingDisabled = Manager().mDrawingDisabled;
    Manager().mDrawingDisabled = true;
    RunTicks(TGameLevel::kLastLoadStep + 2);
    // The first level's planning lesson stands over the introduction until "Got it".
    ClickButton("gotit");
    if (level->GetState() == TGameLevel::kIntro) Continue(level);
    if (level->GetState() == TGameLevel::kPlanningChoice) Plan(skill);
    Manager().mDrawingDisabled = drawingDisabled;
    return level;
  }
  // The bot sees the level's own report of its room, less the wishes `ignored` picks out (they
  // look like a guest waiting for its wish); its hands are the harness's mouse.
  TLevelBot Bot(TGameLevel& level, const TBotSkill& skill, uint32_t seed,
                std::function<bool(const TRoomView::TGuest&)> ignored = nullptr) {
    return TLevelBot(
        [&level, ignored] {
          TRoomView view;
          EXPECT_TRUE(ParseRoomView(DescribeRoom(level), &view));
          if (ignored) {
            for (TRoomView::TGuest& guest : view.guests)
              if (ignored(guest)) guest.desire = kDesireSeatWait;
          }
          return view;
        },
        TBotHands{[this](int x, int y) { Click(x, y); },
                  [this](int x0, int y0, int x1, int y1) { Drag(x0, y0, x1, y1); },
                  [this](int x, int y) {
                    Move(x, y);
                    Release(x, y);
                  }},
        skill, seed);
  }
  // The event loop's ticks without drawing, with the bot's looks between, until the level is
  // won or lost, `done` (when given) says so, or its play time reaches `untilMs`.
  void Play(TGameLevel& level, TLevelBot& bot, const TBotSkill& skill, int untilMs,
            const std::function<bool(TGameLevel&)>& done = nullptr) {
    // Nobody looks at the frames: the window manager's frame step stays idle.
    Manager().mDrawingDisabled = true;
    for (int tick = 0; level.GetPlayTime() < untilMs; ++tick) {
      const int state = level.GetState();
      if (state == TGameLevel::kWon || state == TGameLevel::kLost) break;
      if (done && done(level)) break;
      Tick(TGameLevel::kTickMs);
      if (tick % skill.decideEveryTicks == 0) bot.Decide();
    }
    Manager().mDrawingDisabled = false;
  }
  // The planning selection's hand-over with the bot's picks: its number of wished options.
  void Plan(const TBotSkill& skill) {
    TPlanningRecord record;
    for (int row = 0; row < kPlanningRows; ++row) {
      record.category[row] = row;
      record.correct[row] = row < skill.wishedPicks ? 1 : 0;
    }
    StorePlanningRecord(Prefs(), record);
    Prefs().SetInt(kSelectionDoneKey, 1, -1, true);
    Manager().PopModal();
  }
};
