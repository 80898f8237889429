// A lesson's hints stand at what they name, on the shipped lessons: each arrow of a step that
// names a thing of the room stands beside it (the first level's dinner and cake steps are kept
// as pictures). And a hint ends with what it names, played by a bot that leaves the named
// requests alone: while the barn's song hint shows, its arrow stands at a guest who wants a
// song (a request that has run out takes it away), and while the ballroom's lovesick hint
// shows, its arrows stand at the two guests of a lovesick pair (a pair that parts takes them
// away). Each reception is watched tick by tick; the ballroom after its pair parted is kept as
// a picture. What a new box names waits while the box is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/level/RoomRules.h"
#include "game/level/TVelkaEventList.h"
#include "game/level/TutorialMatch.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/THintBox.h"
#include "game/room/TItemTable.h"
#include "game/room/TScoreTable.h"
#include "tests/game/level/bot/BotLevelFixture.h"

namespace {

class LessonHintTest : public BotLevelTest {
 protected:
  // Whether every arrow of the lesson stands beside a guest `named` picks out (as the lesson
  // places an arrow at a guest: right of it and over its head).
  static bool ArrowsStandAt(TGameLevel& level,
                            const std::function<bool(const TFestraGuest&)>& named) {
    for (const auto& arrow : level.GetTutorial().GetArrows()) {
      const TPoint at = arrow->GetPosition();
      bool beside = false;
      for (const auto& guest : level.GetRoom().GetGuests()) {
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
      for (const auto& guest : level.GetRoom().GetGuests())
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
  TLevelBot bot = Bot(*level, PerfectBot(), 7,
                      [](const TRoomView::TGuest& guest) { return guest.desire == kDesireMusic; });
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

// The castle's wine hint points at the wine table, where a wish for a drink is answered from:
// it stands only while a guest in sight wants a drink, and goes with the wish it came for when
// the wish runs out (a bot that leaves the drinks alone lets them run out); the next wish
// brings it back.
TEST_F(LessonHintTest, TheWineHintStandsOnlyWhileAGuestWantsADrink) {
  TGameLevel* level = StartServing("assets/scripts/game5.1.lua", PerfectBot());
  ASSERT_NE(level, nullptr);
  TLevelBot bot = Bot(*level, PerfectBot(), 7,
                      [](const TRoomView::TGuest& guest) { return guest.desire == kDesireDrink; });
  const auto someoneWantsADrink = [&] {
    for (const auto& guest : level->GetRoom().GetGuests()) {
      if (guest->IsVisible() && guest->GetParent() && guest->GetDesire() == kDesireDrink)
        return true;
    }
    return false;
  };
  int lapsed = 0, shown = 0;
  Manager().mDrawingDisabled = true;
  for (int tick = 0; level->GetPlayTime() < 600000; ++tick) {
    if (level->GetState() == TGameLevel::kWon || level->GetState() == TGameLevel::kLost) break;
    const bool before = someoneWantsADrink();
    Tick(TGameLevel::kTickMs);
    const TTutorial& lesson = level->GetTutorial();
    const bool hint = lesson.GetStepName() == "Wine" && lesson.GetTextBox()->IsVisible();
    ASSERT_TRUE(!hint || someoneWantsADrink())
        << "the hint outlived its wish, at " << level->GetPlayTime() << " ms";
    ASSERT_EQ(hint, lesson.GetStepName() == "Wine" && !lesson.GetArrows().empty());
    shown += hint ? 1 : 0;
    if (before && !someoneWantsADrink() && ++lapsed == 1) {
      Manager().mDrawingDisabled = false;
      Frame("lesson_5.1_after_the_wish_for_wine_lapsed.png");
      Manager().mDrawingDisabled = true;
    }
    if (tick % PerfectBot().decideEveryTicks == 0) bot.Decide();
  }
  Manager().mDrawingDisabled = false;
  EXPECT_GT(shown, 0);
  EXPECT_GE(lapsed, 2) << "wishes for wine left to run out";
}

// A new lesson box is read before it is acted on, and what it names waits meanwhile: left
// alone, the barn's song request keeps its guest's patience while its box is read and only
// then runs down, and the ballroom's lovesick pair stays together its whole lifetime after the
// reading. A reader at 8 s a decision otherwise met a short request half gone, and the lesson
// of an evening with one song request went undone.
TEST_F(LessonHintTest, WhatANewBoxNamesWaitsWhileItIsRead) {
  struct TCase {
    const char* script;
    const char* step;
    std::function<bool(const TFestraGuest&)> named;
  };
  const TCase cases[] = {
      {"assets/scripts/game2.2.lua", "ASong",
       [](const TFestraGuest& guest) { return guest.GetDesire() == kDesireMusic; }},
      {"assets/scripts/game4.1.lua", "Lovesick",
       [](const TFestraGuest& guest) { return guest.GetLevelState().lovesick; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.script);
    TGameLevel* level = StartServing(c.script, AverageBot());
    ASSERT_NE(level, nullptr);
    // The average bot plays no matchmaker; songs it is told to leave alone.
    TLevelBot bot = Bot(*level, AverageBot(), 7, [](const TRoomView::TGuest& guest) {
      return guest.desire == kDesireMusic;
    });
    const TTutorial& lesson = level->GetTutorial();
    Play(*level, bot, AverageBot(), 900000, [&](TGameLevel&) {
      return lesson.GetStepName() == c.step && lesson.GetTextBox()->IsVisible();
    });
    ASSERT_TRUE(lesson.GetTextBox()->IsVisible()) << "no box in step " << c.step;
    std::vector<std::pair<std::shared_ptr<TFestraGuest>, int>> patience;
    for (const auto& guest : level->GetRoom().GetGuests())
      if (c.named(*guest)) patience.emplace_back(guest, guest->GetPatience());
    ASSERT_FALSE(patience.empty());
    const bool pair = lesson.GetStepName() == TString("Lovesick");
    const auto together = [&] {
      return std::all_of(patience.begin(), patience.end(), [&](const auto& named) {
        return c.named(*named.first) && named.first->GetTable();
      });
    };
    Manager().mDrawingDisabled = true;
    RunTicks(TTutorial::kReadingMs / TGameLevel::kTickMs - 1);
    for (const auto& [guest, before] : patience) {
      EXPECT_TRUE(c.named(*guest));
      if (!pair) {
        EXPECT_EQ(guest->GetPatience(), before) << "patience lost while reading";
      }
    }
    if (pair) {
      // Its lifetime runs from the reading's end: a partner who leaves her chair parts it.
      const int lifetime = level->GetSettings().matchGameLength;
      for (int ms = 0; ms < lifetime - 1000 && together(); ms += TGameLevel::kTickMs) RunTicks(1);
      const bool seated = std::all_of(patience.begin(), patience.end(),
                                      [](const auto& named) { return named.first->GetTable(); });
      EXPECT_TRUE(!seated || together()) << "the pair parted before its lifetime";
    } else {
      RunTicks(50);
      EXPECT_LT(patience.front().first->GetPatience(), patience.front().second)
          << "the request waits on after its box was read";
    }
    Manager().mDrawingDisabled = false;
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
  }
}

// Where the lessons ask for their box, over the dance floor at the bottom left, the four-table
// rooms have a table. With every chair of it taken, the box of each of their lessons leaves
// its guests in sight: it stands where it hides none of them, not where it was asked. The song
// and wine lessons begin with a wish of a guest at another table, as in play; the others'
// steps are entered as their lessons enter them.
TEST_F(LessonHintTest, ALessonBoxLeavesTheGuestsAtTheTableWhereItWasAskedInSight) {
  struct TCase {
    const char* script;
    const char* step;
    int wish;  // what a guest at another table asks for to begin the step; 0 to enter it
  };
  const TCase cases[] = {
      {"assets/scripts/game2.2.lua", "ASong", kDesireMusic},
      {"assets/scripts/game3.1.lua", "Champagne", 0},
      {"assets/scripts/game4.1.lua", "Lovesick", 0},
      {"assets/scripts/game5.1.lua", "Wine", kDesireDrink},
  };
  const TRect asked{TTutorial::kHintX, TTutorial::kHintY, TTutorial::kHintX + 340,
                    TTutorial::kHintY + 226};
  const auto overlap = [](const TRect& a, const TRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.script);
    TGameLevel* level = StartServing(c.script, PerfectBot());
    ASSERT_NE(level, nullptr);
    level->HideTalkBubble();
    std::shared_ptr<TFestraTable> under, other;
    for (const auto& table : level->GetRoom().GetTables())
      (overlap(table->GetLocalBounds(-1), asked) ? under : other) = table;
    ASSERT_TRUE(under && other) << "no table where the box is asked";
    // The guests take its chairs as they come, and one the other table's first chair.
    std::vector<std::shared_ptr<TFestraGuest>> seated;
    const int chairs = under->GetChairCount();
    Manager().mDrawingDisabled = true;
    for (int tick = 0; tick < 10000 && static_cast<int>(seated.size()) <= chairs; ++tick) {
      RunTicks(1);
      for (const auto& guest : level->GetRoom().GetGuests()) {
        if (!guest->IsVisible() || guest->GetTable() || guest->GetDesire() != kDesireSit ||
            !level->GetRoom().GetWaitingLine().Contains(guest.get()))
          continue;
        const int n = static_cast<int>(seated.size());
        const auto& table = n < chairs ? under : other;
        const TRect from = guest->GetLocalBounds(-1);
        const TRect to = table->GetChair(n < chairs ? n : 0)->GetSeatBounds();
        Drag((from.left + from.right) / 2, (from.top + from.bottom) / 2, (to.left + to.right) / 2,
             (to.top + to.bottom) / 2);
        if (guest->GetTable() == table) seated.push_back(guest);
        break;
      }
    }
    ASSERT_EQ(static_cast<int>(seated.size()), chairs + 1);
    TTutorial& lesson = level->GetTutorial();
    if (c.wish == 0) {
      lesson.GoToStep(c.step);
    } else {
      TFestraGuest::TRequestChances chances;
      (c.wish == kDesireMusic ? chances.music : chances.drink) = 100;
      seated.front()->SetChances(chances);
      seated.front()->SetDesireStep(kDesireAppetizer);
      seated.front()->HoldNextDesire();
    }
    for (int tick = 0; tick < 3000 && lesson.GetStepName() != c.step; ++tick) RunTicks(1);
    Manager().mDrawingDisabled = false;
    RunTicks(1);
    ASSERT_EQ(lesson.GetStepName(), TString(c.step));
    THintBox& box = *lesson.GetTextBox();
    ASSERT_TRUE(box.IsVisible());
    const TRect r = box.GetLocalBounds(-1);
    for (int i = 0; i < chairs; ++i) {
      EXPECT_FALSE(overlap(r, seated[i]->GetLocalBounds(-1)))
          << "the box at " << r.left << "," << r.top << " hides a guest seated at "
          << seated[i]->GetPosition().x << "," << seated[i]->GetPosition().y;
    }
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
  }
}

// What a lesson step's text names, as rectangles of the room.
using TNamedPlaces = std::function<std::vector<TRect>(TGameLevel&)>;

std::vector<TRect> GuestsWanting(TGameLevel& level, int desire) {
  std::vector<TRect> places;
  for (const auto& guest : level.GetRoom().GetGuests())
    if (guest->GetDesire() == desire) places.push_back(guest->GetLocalBounds(-1));
  return places;
}
// The serving table's places of a kind of dish (1 appetizers, 2 dinners, 3 cakes).
std::vector<TRect> DishesOf(TGameLevel& level, int kind) {
  std::vector<TRect> places;
  TItemTable& table = *level.GetRoom().GetProps().servingTable;
  const TRect at = table.GetLocalBounds(-1);
  for (int slot = 0; slot < table.GetSlotCount(); ++slot) {
    if (table.GetSlotKind(slot) != kind) continue;
    const TRect r = table.GetSlotRect(slot);
    places.push_back(TRect{r.left + at.left, r.top + at.top, r.right + at.left, r.bottom + at.top});
  }
  return places;
}
template <class TObject>
std::vector<TRect> Place(const std::shared_ptr<TObject>& object) {
  return {object->GetLocalBounds(-1)};
}

struct TNamedStep {
  const char* script;
  const char* step;
  const char* names;
  TNamedPlaces places;
};
const TNamedStep kNamedSteps[] = {
    {"assets/scripts/game1.1.lua", "TakeAGuest", "a waiting guest and the first chair",
     [](TGameLevel& level) {
       std::vector<TRect> places = GuestsWanting(level, kDesireSit);
       places.push_back(level.GetRoom().GetTables().front()->GetChair(0)->GetSeatBounds());
       return places;
     }},
    {"assets/scripts/game1.1.lua", "PickAServer", "the server",
     [](TGameLevel& level) {
       std::vector<TRect> places;
       for (const auto& server : level.GetRoom().GetWaitresses())
         if (server->GetRole() == TFestraWaitress::kServer)
           places.push_back(server->GetLocalBounds(-1));
       return places;
     }},
    {"assets/scripts/game1.1.lua", "FetchTheGift", "the guest with a gift",
     [](TGameLevel& level) { return GuestsWanting(level, kDesireGift); }},
    {"assets/scripts/game1.1.lua", "DeliverTheGift", "the couple's table",
     [](TGameLevel& level) { return Place(level.GetRoom().GetProps().headTable); }},
    {"assets/scripts/game1.1.lua", "FetchAnAppetizer", "the appetizers",
     [](TGameLevel& level) { return DishesOf(level, kItemAppetizer); }},
    {"assets/scripts/game1.1.lua", "TheDishBin", "the dish bin",
     [](TGameLevel& level) { return Place(level.GetRoom().GetProps().dishBin); }},
    {"assets/scripts/game1.1.lua", "FetchADinner", "the dinners",
     [](TGameLevel& level) { return DishesOf(level, kItemDinner); }},
    {"assets/scripts/game1.1.lua", "FetchTheCake", "the cake slices",
     [](TGameLevel& level) { return DishesOf(level, kItemCake); }},
    {"assets/scripts/game1.1.lua", "VelkaHelps", "the fire at the chef's table",
     [](TGameLevel& level) {
       std::vector<TRect> places;
       for (const TVelkaEvent& event : level.GetVelkaEvents().GetEvents())
         if (event.balloon) places.push_back(event.balloon->GetLocalBounds(-1));
       return places;
     }},
    {"assets/scripts/game2.2.lua", "ToTheDJ", "the music table",
     [](TGameLevel& level) { return Place(level.GetRoom().GetProps().musicTable); }},
};

// An arrow points left: its tip is the middle of its left edge. It stands beside a place when
// the tip is within this many pixels of it.
constexpr int kReach = 20;
bool Reaches(const TRect& arrow, const TRect& place) {
  const int x = arrow.left, y = (arrow.top + arrow.bottom) / 2;
  const int dx = std::max({place.left - x, 0, x - place.right});
  const int dy = std::max({place.top - y, 0, y - place.bottom});
  return dx <= kReach && dy <= kReach;
}

// Each arrow of the lessons' steps that point at things stands beside a thing its text names,
// checked on every tick of the two lessons played by the bot (a step the bot passes within a
// tick, as the first level's drop on the first chair, is not listed: its arrow is its step
// before's); the first level's dinner and cake steps are kept as pictures.
TEST_F(LessonHintTest, EachArrowStandsBesideWhatItsStepNames) {
  for (const char* script : {"assets/scripts/game1.1.lua", "assets/scripts/game2.2.lua"}) {
    SCOPED_TRACE(script);
    TGameLevel* level = StartServing(script, PerfectBot());
    ASSERT_NE(level, nullptr);
    TLevelBot bot = Bot(*level, PerfectBot(), 7);
    std::set<std::string> seen, pictured;
    Manager().mDrawingDisabled = true;
    for (int tick = 0; level->GetPlayTime() < 600000; ++tick) {
      if (level->GetState() == TGameLevel::kWon || level->GetState() == TGameLevel::kLost) break;
      if (level->GetTutorial().GetStepName() != "start" &&
          level->GetTutorial().GetTriggers().empty())
        break;  // the lesson is over
      Tick(TGameLevel::kTickMs);
      if (tick % PerfectBot().decideEveryTicks == 0) bot.Decide();
      const TTutorial& lesson = level->GetTutorial();
      for (const TNamedStep& named : kNamedSteps) {
        if (script != std::string(named.script) || lesson.GetStepName() != named.step) continue;
        const std::vector<TRect> places = named.places(*level);
        for (const auto& arrow : lesson.GetArrows()) {
          const TRect r = arrow->GetLocalBounds(-1);
          ASSERT_TRUE(std::any_of(places.begin(), places.end(),
                                  [&](const TRect& place) { return Reaches(r, place); }))
              << named.step << ": the arrow at " << r.left << "," << r.top << " is not beside "
              << named.names;
        }
        if (lesson.GetArrows().empty()) continue;
        seen.insert(named.step);
        const std::string step = named.step;
        if ((step == "FetchADinner" || step == "FetchTheCake") && pictured.insert(step).second) {
          Manager().mDrawingDisabled = false;
          Frame("lesson_1.1_" + step + ".png");
          Manager().mDrawingDisabled = true;
        }
      }
    }
    Manager().mDrawingDisabled = false;
    for (const TNamedStep& named : kNamedSteps) {
      if (script != std::string(named.script)) continue;
      EXPECT_EQ(seen.count(named.step), 1u) << named.step << " showed no arrow";
    }
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
  }
}

// What the lessons' steps name stays in sight of their boxes, checked on every tick of the
// lessons of the four-table rooms (and the first reception's, whose greeting speaks first)
// played by the bot to their ends: a box covers no arrow and nothing an arrow points at (a
// guest, a chair, a table or a station within reach of its tip), no guest of a lovesick pair
// while the lesson speaks of them, and leaves in sight a guest who shows the wish its step
// waits for. Each lesson's box is kept as a picture once it shows, lesson_box_V.L.png.
TEST_F(LessonHintTest, EachLessonBoxLeavesWhatItsStepNamesInSight) {
  const char* const scripts[] = {"assets/scripts/game1.1.lua", "assets/scripts/game2.2.lua",
                                 "assets/scripts/game3.1.lua", "assets/scripts/game4.1.lua",
                                 "assets/scripts/game5.1.lua"};
  const auto clear = [](const TRect& a, const TRect& b) {
    return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    TGameLevel* level = StartServing(script, PerfectBot());
    ASSERT_NE(level, nullptr);
    TLevelBot bot = Bot(*level, PerfectBot(), 7);
    const TTutorial& lesson = level->GetTutorial();
    const THintBox& box = *lesson.GetTextBox();
    // What an arrow can point at.
    const auto things = [&] {
      std::vector<TRect> parts;
      for (const auto& guest : level->GetRoom().GetGuests())
        if (guest->IsVisible() && guest->GetParent()) parts.push_back(guest->GetLocalBounds(-1));
      for (const auto& table : level->GetRoom().GetTables()) {
        parts.push_back(table->GetLocalBounds(-1));
        for (int seat = 0; seat < table->GetChairCount(); ++seat)
          parts.push_back(table->GetChair(seat)->GetSeatBounds());
      }
      const TRoomProps& props = level->GetRoom().GetProps();
      for (const auto& prop :
           {props.dishBin, props.wineTable, props.musicTable, props.champagneTable})
        if (prop && prop->IsVisible()) parts.push_back(prop->GetLocalBounds(-1));
      parts.push_back(props.headTable->GetLocalBounds(-1));
      parts.push_back(props.servingTable->GetLocalBounds(-1));
      return parts;
    };
    // The guests who show the wish the step waits for (to be asked, fetched or handed over).
    const auto wanted = [&](const TFestraGuest& guest) {
      for (const TTutorial::TTrigger& trigger : lesson.GetTriggers()) {
        const int desire = guest.GetDesire();
        if (trigger.condition == "REQUEST_DESIRE" && desire >= kDesireGift &&
            desire != kDesireResit &&
            MatchTutorialParameter(trigger.condition, trigger.parameter, desire))
          return true;
        if (trigger.condition != "ITEM_PICKEDUP" && trigger.condition != "ITEM_DELIVERED") continue;
        for (const int kind : {kItemAppetizer, kItemDinner, kItemCake, kItemSong, kItemDrink}) {
          if (ItemMatchesDesire(desire, kind) &&
              MatchTutorialParameter(trigger.condition, trigger.parameter, kind))
            return true;
        }
      }
      return false;
    };
    bool pictured = false;
    int looked = 0;
    Manager().mDrawingDisabled = true;
    for (int tick = 0; level->GetPlayTime() < 600000; ++tick) {
      if (level->GetState() == TGameLevel::kWon || level->GetState() == TGameLevel::kLost) break;
      if (lesson.GetStepName() != "start" && lesson.GetTriggers().empty()) break;
      Tick(TGameLevel::kTickMs);
      if (tick % PerfectBot().decideEveryTicks == 0) bot.Decide();
      if (!box.IsVisible()) continue;
      ++looked;
      const TRect r = const_cast<THintBox&>(box).GetLocalBounds(-1);
      const std::string at = std::string(lesson.GetStepName().c_str()) + " at " +
                             std::to_string(level->GetPlayTime()) + " ms";
      if (const auto talk = level->ShownTalkBubble()) {
        ASSERT_TRUE(clear(r, *talk)) << "the greeting covers the box, " << at;
      }
      const std::vector<TRect> parts = things();
      for (const auto& arrow : lesson.GetArrows()) {
        const TRect a = arrow->GetLocalBounds(-1);
        ASSERT_TRUE(clear(r, a)) << "the box covers an arrow, " << at;
        for (const TRect& part : parts) {
          ASSERT_TRUE(!Reaches(a, part) || clear(r, part))
              << "the box covers what an arrow points at, " << at;
        }
      }
      bool someoneWants = false, oneInSight = false;
      for (const auto& guest : level->GetRoom().GetGuests()) {
        if (!guest->IsVisible() || !guest->GetParent()) continue;
        const TRect g = guest->GetLocalBounds(-1);
        if (guest->GetLevelState().lovesick && lesson.GetStepName() == "Lovesick") {
          ASSERT_TRUE(clear(r, g)) << "the box covers a lovesick guest, " << at;
        }
        if (!wanted(*guest)) continue;
        someoneWants = true;
        oneInSight = oneInSight || clear(r, g);
      }
      ASSERT_TRUE(!someoneWants || oneInSight)
          << "the box covers every guest who shows what the step waits for, " << at;
      if (!pictured) {
        pictured = true;
        Manager().mDrawingDisabled = false;
        const std::string name = std::string(script).substr(std::string(script).rfind("game") + 4);
        Frame("lesson_box_" + name.substr(0, name.size() - 4) + ".png");
        Manager().mDrawingDisabled = true;
      }
    }
    Manager().mDrawingDisabled = false;
    EXPECT_GT(looked, 0) << "the lesson showed no box";
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
  }
}

}  // namespace
