// The level harness with a level bot at the mouse: a level script opened and brought to
// serving (its introduction answered, its planning selection handed over with the bot's
// wished picks), then played by the bot on the level's own tick, without drawing frames; the
// bot sees the room as the level reports it (RoomReport.h). PlayEvening plays one whole
// evening from its seed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/level/PlanningRecord.h"
#include "game/level/RoomReport.h"
#include "game/room/GuestCodes.h"
#include "game/room/TScoreTable.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/level/bot/LevelBot.h"
#include "tvlib/core/TAsset.h"

// A reception lasts well below this much play; past it the evening counts as one that did not
// end.
inline constexpr int kEveningCapMs = 15 * 60 * 1000;

// How an evening went.
struct TBotEvening {
  bool started = false;  // the script opened
  bool ended = false;    // won or lost within the time
  bool stopped = false;  // the caller's `done` stopped it first
  int score = 0, guestsDone = 0, guestsTotal = 0, playMs = 0;
};

class BotLevelTest : public LevelTest {
 protected:
  // The kept assets go before the display they drew on.
  void TearDown() override {
    mLastEveningAssets.clear();
    LevelTest::TearDown();
  }
  // Nobody listens: without a sound device no play fills a buffer of its own, which is most of
  // an evening's time. What the room does never depends on its sounds: for the tests that play
  // many evenings for their scores.
  void Mute() {
    data->soundManager = std::make_unique<TSoundManager>([] { return nullptr; }, false);
  }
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
  // Plays the script's evening of the seed to its end, to `done` (when given; it sees every
  // tick) or to `untilMs` of play, whichever comes first, and closes it.
  TBotEvening PlayEvening(const std::string& script, const TBotSkill& skill, uint32_t seed,
                          int untilMs, const std::function<bool(TGameLevel&)>& done = nullptr) {
    platform->SetSetting(TGameLevel::kSeedSetting, std::to_string(seed).c_str());
    TGameLevel* level = StartServing(script, skill);
    if (!level) return {};
    TLevelBot bot = Bot(*level, skill, seed);
    TBotEvening evening;
    evening.started = true;
    Play(*level, bot, skill, untilMs,
         [&](TGameLevel& playing) { return evening.stopped = done && done(playing); });
    const int state = level->GetState();
    evening.ended = state == TGameLevel::kWon || state == TGameLevel::kLost;
    evening.score = level->GetRoom().GetProps().headTable->GetCoupleScore();
    evening.guestsDone = level->GetGuestsDone();
    evening.guestsTotal = level->GetGuestsTotal();
    evening.playMs = level->GetPlayTime();
    mLastEveningAssets = GetAssetManager()->LiveAssets();
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
    return evening;
  }
  // The evening played to its end or to `done` (when given), within the cap. One that neither
  // ends nor is stopped by `done` is a fault whatever its score, named with its reception, bot
  // and seed.
  TBotEvening PlayToTheEnd(const std::string& script, const TBotSkill& skill, uint32_t seed,
                           const std::function<bool(TGameLevel&)>& done = nullptr) {
    const TBotEvening evening = PlayEvening(script, skill, seed, kEveningCapMs, done);
    EXPECT_TRUE(evening.started) << script;
    EXPECT_TRUE(!evening.started || evening.ended || evening.stopped)
        << script << ", " << skill.name << " bot, seed " << seed << ": the evening did not end"
        << " within " << kEveningCapMs / 60000 << " minutes (score " << evening.score << ", "
        << evening.guestsDone << " of " << evening.guestsTotal << " guests done)";
    return evening;
  }
  // The level's pass and expert goals as its script sets them; {0, 0} when it does not open.
  std::pair<int, int> Goals(const std::string& script) {
    TGameLevel* level = StartLevel(script);
    if (!level) return {};
    RunTicks(TGameLevel::kLastLoadStep + 1);
    const std::pair<int, int> goals{level->GetSettings().passScore, level->GetSettings().highScore};
    while (Manager().GetTopModal()) Manager().PopModal();
    return goals;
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

 private:
  // The last evening's textures, sounds and scripts, kept while the next evening loads: the
  // asset cache keeps only weak references, and loading them anew was a large share of an
  // evening's start. The assets never change with play, so the evening plays the same.
  std::vector<std::shared_ptr<TAsset>> mLastEveningAssets;
};
