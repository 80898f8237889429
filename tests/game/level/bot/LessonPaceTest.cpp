// Every lesson the game ships, played by the level bot at a person's pace: before each thing
// it decides to do the bot reads for a while of game time (none, 3 s, 8 s), then clicks it
// through at a person's clicking pace, so guests ask for what comes next before the player has
// done what the lesson asked. Each lesson still reaches its end (the ballroom's pair comes when
// the room has chairs to match it, however slowly its reader seats the guests, and what a new
// box names waits while she reads it), and while it holds play back the score never falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "game/level/RoomRules.h"
#include "game/level/TutorialMatch.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/TFestraText.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/THintBox.h"
#include "game/room/TScoreTable.h"
#include "tests/game/level/bot/BotLevelFixture.h"

namespace {

// The levels with a lesson; the first one's planning lesson comes first. Every lesson ends at
// every reading pause but those listed, where it is held to the score rule alone:
// - 3.2 at 3 s: the aunt, whose tears the lesson is about, never cries in that reception.
// - 4.2 at 3 and 8 s: the guest who asks to move asks while one chair is free, and the slow
//   player seats the next guest of the line on it before she reads the request; with every
//   chair taken the guest cannot move (a drop on a taken chair is refused) and the reception
//   holds no second request to move.
struct TLessonLevel {
  const char* script;
  std::vector<int> scoreRuleOnlyAtMs;
};
// A lesson is named by its script in the test's listing.
void PrintTo(const TLessonLevel& lesson, std::ostream* out) {
  *out << lesson.script;
}
const TLessonLevel kLessonLevels[] = {
    {"assets/scripts/game1.1.lua", {}},     {"assets/scripts/game1.2.lua", {}},
    {"assets/scripts/game1.3.lua", {}},     {"assets/scripts/game1.5.lua", {}},
    {"assets/scripts/game2.1.lua", {}},     {"assets/scripts/game2.2.lua", {}},
    {"assets/scripts/game2.4.lua", {}},     {"assets/scripts/game3.1.lua", {}},
    {"assets/scripts/game3.2.lua", {3000}}, {"assets/scripts/game3.3.lua", {}},
    {"assets/scripts/game4.1.lua", {}},     {"assets/scripts/game4.2.lua", {3000, 8000}},
    {"assets/scripts/game5.1.lua", {}},     {"assets/scripts/game5.2.lua", {}},
};
const int kReadingPausesMs[] = {0, 3000, 8000};
// What a dish thrown into the dish bin costs.
constexpr int kDumpPoints = 50;
// Between the clicks of one decision (the server, then the guest, then the table).
constexpr int kClickGapMs = 1000;
// A person's time to decide when no hint asks to be read.
constexpr int kDecisionMs = 4000;
// Longer than any reception lasts, at the slowest pace too.
constexpr int kLongestPlayMs = 1200000;

class LessonPaceTest : public BotLevelTest {
 protected:
  // Dishes in the servers' hands.
  static int Carried(TGameLevel& level) {
    int carried = 0;
    for (const auto& server : level.GetRoom().GetWaitresses())
      carried += (server->GetFirstItem() ? 1 : 0) + (server->GetSecondItem() ? 1 : 0);
    return carried;
  }
  // One tick of play, watching the score while the lesson holds play back. A dish the
  // player has thrown away costs its points whatever the lesson does: the lesson says so.
  void Step(TGameLevel& level) {
    const bool held = level.GetTutorial().HoldsPlay();
    const int before = level.GetRoom().GetProps().headTable->GetCoupleScore();
    const int carried = Carried(level);
    Tick(TGameLevel::kTickMs);
    const int fall = before - level.GetRoom().GetProps().headTable->GetCoupleScore();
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
  // The level's report as a player who reads the lesson sees it: while a guest shows the wish
  // its hint names (or the item its step waits for), she answers that guest first and the
  // other guests' wishes wait, the waiting line's included. The bot would otherwise keep to
  // its order of service, and at a person's pace a named request goes before its turn comes;
  // the bot that reads nothing (`readsTheLesson` false) keeps to its order.
  static TRoomView Seen(TGameLevel& level, bool readsTheLesson) {
    TRoomView view;
    EXPECT_TRUE(ParseRoomView(DescribeRoom(level), &view));
    const TTutorial& lesson = level.GetTutorial();
    if (!readsTheLesson || !lesson.GetTextBox()->IsVisible()) return view;
    const auto named = [&lesson](const TRoomView::TGuest& guest) {
      for (const TTutorial::TTrigger& trigger : lesson.GetTriggers()) {
        const TString& condition = trigger.condition;
        if (condition == "REQUEST_DESIRE" &&
            MatchTutorialParameter(condition, trigger.parameter, guest.desire))
          return true;
        // A step that waits for an item taken or handed over names the guests who want it.
        if (condition != "ITEM_PICKEDUP" && condition != "ITEM_DELIVERED") continue;
        for (const int kind : {kItemAppetizer, kItemDinner, kItemCake, kItemSong, kItemDrink}) {
          if (ItemMatchesDesire(guest.desire, kind) &&
              MatchTutorialParameter(condition, trigger.parameter, kind))
            return true;
        }
      }
      return false;
    };
    const auto seated = [](const TRoomView::TGuest& guest) {
      return guest.table >= 0 && guest.desire > kDesireSit;
    };
    if (std::none_of(view.guests.begin(), view.guests.end(),
                     [&](const TRoomView::TGuest& guest) { return seated(guest) && named(guest); }))
      return view;
    for (TRoomView::TGuest& guest : view.guests) {
      if (seated(guest) && !named(guest)) guest.desire = kDesireSeatWait;
      guest.waiting = false;
    }
    return view;
  }
  // The bot sees the room as a reader of the lesson does; its hands read for `pauseMs` before
  // each decision (Pause).
  TLevelBot PacedBot(TGameLevel& level, int pauseMs) {
    return TLevelBot([&level, pauseMs] { return Seen(level, pauseMs > 0); },
                     TBotHands{[this, &level, pauseMs](int x, int y) {
                                 Pause(level, pauseMs);
                                 Click(x, y);
                               },
                               [this, &level, pauseMs](int x0, int y0, int x1, int y1) {
                                 Pause(level, pauseMs);
                                 Drag(x0, y0, x1, y1);
                               },
                               [this, &level, pauseMs](int x, int y) {
                                 Pause(level, pauseMs);
                                 Move(x, y);
                                 Release(x, y);
                               }},
                     Skill(), 7);
  }
  // A person at her first receptions: she reads each new hint for `readingMs` and, without
  // one, thinks for a few seconds after each thing she did (kDecisionMs) before she looks at
  // the room; what she decides on one look she then does at her clicking pace.
  TLevelBot ReaderBot(TGameLevel& level) {
    const auto gap = [this, &level] {
      if (mClicks++ > 0) Read(level, kClickGapMs);
    };
    return TLevelBot([&level] { return Seen(level, true); },
                     TBotHands{[this, gap](int x, int y) {
                                 gap();
                                 Click(x, y);
                               },
                               [this, gap](int x0, int y0, int x1, int y1) {
                                 gap();
                                 Drag(x0, y0, x1, y1);
                               },
                               [this, gap](int x, int y) {
                                 gap();
                                 Move(x, y);
                                 Release(x, y);
                               }},
                     Skill(), 7);
  }
  // Plays the reception to its end as ReaderBot's person.
  void PlayAsAReader(TGameLevel& level, TLevelBot& bot, int readingMs) {
    const THintBox& hint = *level.GetTutorial().GetTextBox();
    TString shown;
    int waited = 0;
    while (level.GetPlayTime() < kLongestPlayMs && mFalls < 3) {
      const int state = level.GetState();
      if (state == TGameLevel::kWon || state == TGameLevel::kLost) break;
      Step(level);
      waited += TGameLevel::kTickMs;
      const TString text = hint.IsVisible() ? hint.GetText()->GetText() : TString();
      if (text != shown) waited = 0;  // a new hint to read
      shown = text;
      if (waited < (hint.IsVisible() ? readingMs : kDecisionMs)) continue;
      mClicks = 0;
      bot.Decide();
      if (mClicks > 0) waited = 0;
    }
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
  // Before the first click of what the bot decides on one look it reads; the clicks that carry
  // the decision out follow at a person's clicking pace (at once for the bot that reads
  // nothing).
  void Pause(TGameLevel& level, int readingMs) {
    Read(level, mLooked ? readingMs : std::min(readingMs, kClickGapMs));
    mLooked = false;
  }
  int mFalls = 0;
  bool mLooked = false;
  int mClicks = 0;
};

// One lesson a test, so that the lessons play side by side.
class EveryLessonTest : public LessonPaceTest,
                        public ::testing::WithParamInterface<TLessonLevel> {};

// The first hint of each lesson is kept as a picture, read at once.
TEST_P(EveryLessonTest, EndsAndCostsNothingWhileItHoldsPlay) {
  const TLessonLevel& lesson = GetParam();
  for (const int pause : kReadingPausesMs) {
    SCOPED_TRACE(std::string(lesson.script) + " reading " + std::to_string(pause) + " ms");
    mFalls = 0;
    TGameLevel* level = StartServing(lesson.script, Skill());
    ASSERT_NE(level, nullptr);
    TLevelBot bot = PacedBot(*level, pause);
    bool pictured = pause > 0;
    Manager().mDrawingDisabled = true;
    // A lesson not held to its end is watched while it holds play.
    const bool toTheEnd =
        std::find(lesson.scoreRuleOnlyAtMs.begin(), lesson.scoreRuleOnlyAtMs.end(), pause) ==
        lesson.scoreRuleOnlyAtMs.end();
    while (!LessonOver(*level) && mFalls < 3 && (toTheEnd || level->GetTutorial().HoldsPlay())) {
      const int state = level->GetState();
      if (state == TGameLevel::kWon || state == TGameLevel::kLost) break;
      if (level->GetPlayTime() > kLongestPlayMs) break;
      Step(*level);
      if (!pictured) pictured = Picture(*level, lesson.script);
      mLooked = true;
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

INSTANTIATE_TEST_SUITE_P(Lessons, EveryLessonTest, ::testing::ValuesIn(kLessonLevels),
                         [](const ::testing::TestParamInfo<TLessonLevel>& info) {
                           std::string name = info.param.script;  // ".../gameV.L.lua"
                           name = name.substr(name.rfind('/') + 1);
                           name = name.substr(0, name.size() - 4);
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

// The first two receptions are won by a player who reads each hint before acting on it (3 or
// 8 s) and otherwise decides every few seconds: the lesson's guests come at the reception's
// own pace and cost nothing while it holds them.
TEST_F(LessonPaceTest, AReaderWinsTheFirstTwoReceptions) {
  for (const char* script : {"assets/scripts/game1.1.lua", "assets/scripts/game1.2.lua"}) {
    for (const int pause : {3000, 8000}) {
      SCOPED_TRACE(std::string(script) + " reading " + std::to_string(pause) + " ms");
      mFalls = 0;
      TGameLevel* level = StartServing(script, Skill());
      ASSERT_NE(level, nullptr);
      TLevelBot bot = ReaderBot(*level);
      Manager().mDrawingDisabled = true;
      PlayAsAReader(*level, bot, pause);
      Manager().mDrawingDisabled = false;
      const int score = level->GetRoom().GetProps().headTable->GetCoupleScore();
      std::printf("%s reading %d ms: %d of %d\n", script, pause, score,
                  level->GetSettings().passScore);
      EXPECT_EQ(level->GetState(), TGameLevel::kWon) << score;
      while (Manager().GetTopModal()) Manager().PopModal();
      RunTicks(1);
    }
  }
}

}  // namespace
