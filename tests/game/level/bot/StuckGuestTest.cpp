// The level bot where a guest cannot be served or seated, on rooms written by hand: it offers a
// dish it still holds to a guest who would take it (not one eating, not one that sent it back),
// keeps it while a guest eating that course still shows its wish, and then puts it in the dish
// bin; and it lets go of a guest in hand onto the only free chair, even
// the one it keeps for the lovesick pair, rather than hold it while the room waits.
#include <gtest/gtest.h>

#include <vector>

#include "game/level/TGameLevel.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/TFestraWaitress.h"
#include "tests/game/level/bot/LevelBot.h"

namespace {

TRoomView::TGuest SeatedGuest(int number, int table, int seat, int desire, int anim) {
  TRoomView::TGuest guest;
  guest.number = number;
  guest.visible = true;
  guest.bounds = TRect{100 * number, 200, 100 * number + 40, 260};
  guest.anim = anim;
  guest.desire = desire;
  guest.table = table;
  guest.seat = seat;
  return guest;
}

TRoomView::TTable Table(std::vector<bool> occupied, int y) {
  TRoomView::TTable table;
  for (size_t seat = 0; seat < occupied.size(); ++seat) {
    const int x = 100 + 60 * static_cast<int>(seat);
    table.chairs.push_back({occupied[seat], TRect{x, y, x + 30, y + 30}});
  }
  return table;
}

// A bot whose eyes see `room` and whose hands note where they let go.
struct TBotAtHand {
  TRoomView room;
  std::vector<TPoint> clicks, releases;
  TLevelBot bot;

  explicit TBotAtHand(const TBotSkill& skill)
      : bot([this] { return room; },
            TBotHands{[this](int x, int y) {
                        clicks.push_back({x, y});
                      },
                      [](int, int, int, int) {},
                      [this](int x, int y) {
                        releases.push_back({x, y});
                      }},
            skill, 1) {
    room.state = TGameLevel::kServing;
  }
};

// Whether the hand let go at the middle of the rectangle, where the bot aims.
bool AtCentre(TPoint p, const TRect& r) {
  return p.x == (r.left + r.right) / 2 && p.y == (r.top + r.bottom) / 2;
}

TEST(StuckGuestTest, AHeldDishGoesToAGuestWhoTakesItThenToTheDishBin) {
  TBotAtHand at(PerfectBot());
  TRoomView& room = at.room;
  room.tables = {Table({true, true}, 300)};
  room.guests = {SeatedGuest(1, 0, 0, kDesireAppetizer, kAnimEating),
                 SeatedGuest(2, 0, 1, kDesireAppetizer, kAnimSeated)};
  TRoomView::TStaff server;
  server.role = TFestraWaitress::kServer;
  server.bounds = TRect{500, 400, 540, 480};
  server.firstItem = kItemAppetizer;
  room.staff = {server};
  room.server = 0;
  room.objects = {{kObjectDishBin, TRect{700, 500, 760, 560}}};

  at.bot.Decide();
  ASSERT_FALSE(at.clicks.empty());
  EXPECT_TRUE(AtCentre(at.clicks.back(), room.guests[1].bounds)) << "not to the one eating";
  // She is back with it: the guest sent it back. The one eating still shows the wish.
  const auto putDown = [&](size_t from) {
    for (size_t i = from; i < at.clicks.size(); ++i) {
      const TPoint p = at.clicks[i];
      if (room.objects[0].bounds.Contains(p.x, p.y)) return true;
      for (const auto& guest : room.guests)
        if (guest.bounds.Contains(p.x, p.y)) return true;
    }
    return false;
  };
  const size_t offered = at.clicks.size();
  at.bot.Decide();
  EXPECT_FALSE(putDown(offered)) << "kept while the one eating shows its wish";
  room.guests[0].desire = kDesireDinner;
  room.guests[0].anim = kAnimSeated;
  at.bot.Decide();
  ASSERT_FALSE(at.clicks.empty());
  EXPECT_TRUE(room.objects[0].bounds.Contains(at.clicks.back().x, at.clicks.back().y))
      << "into the dish bin";
}

TEST(StuckGuestTest, AGuestInHandGoesOntoTheChairKeptForTheLovesickPairWhenNoOtherIsFree) {
  TBotAtHand at(PerfectBot());
  TRoomView& room = at.room;
  // The man of the pair sits beside the only free chair; the woman sits at the other table.
  room.tables = {Table({false, true}, 300), Table({true}, 450)};
  room.guests = {SeatedGuest(1, 0, 1, kDesireAppetizer, kAnimSeated),
                 SeatedGuest(2, 1, 0, kDesireAppetizer, kAnimSeated),
                 SeatedGuest(3, -1, -1, kDesireResit, kAnimIdle)};
  room.lovesickMan = 1;
  room.lovesickWoman = 2;
  room.held = 3;

  at.bot.Decide();
  ASSERT_EQ(at.releases.size(), 1u);
  EXPECT_TRUE(AtCentre(at.releases[0], room.tables[0].chairs[0].seat));
}

}  // namespace
