// The guests' bubbles on real receptions: a bubble the player sees always stands over its guest,
// a guest in sight on the screen. Checked every second of a reception played by the perfect bot
// to its end (every guest served, seated, dancing and gone) and of a ballroom left to itself,
// whose waiting line grows past the twelve places on the screen and parks the rest above the
// room.
#include <gtest/gtest.h>

#include <string>

#include "game/level/WaitingLine.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TMovingParticle.h"
#include "tests/game/level/bot/BotLevelFixture.h"

namespace {

class BubbleSightTest : public BotLevelTest {
 protected:
  // Every bubble shown in the room, with its guest: in the room, visible and on the screen.
  static ::testing::AssertionResult EveryBubbleHasItsGuestInSight(TGameLevel& level) {
    for (const auto& child : level.GetRoom().GetSceneRoot()->GetChildren()) {
      const auto* bubble = dynamic_cast<const TMovingParticle*>(child.get());
      if (!bubble || !bubble->IsVisible() || bubble->GetLayer() != kBubbleLayer) continue;
      const TFestraGuest* owner = nullptr;
      for (const auto& guest : level.GetRoom().GetGuests())
        if (guest->GetBubble().get() == bubble) owner = guest.get();
      const TPoint at = bubble->GetPosition();
      const std::string where = std::to_string(at.x) + "," + std::to_string(at.y) + " at " +
                                std::to_string(level.GetPlayTime()) + " ms";
      if (!owner) return ::testing::AssertionFailure() << "a bubble of no guest at " << where;
      const TRect r = const_cast<TFestraGuest*>(owner)->GetLocalBounds(-1);
      if (!owner->IsVisible() || !owner->GetParent() || r.bottom <= 0 || r.top >= kHeight ||
          r.right <= 0 || r.left >= kWidth)
        return ::testing::AssertionFailure() << "a bubble over a guest out of sight at " << where;
    }
    return ::testing::AssertionSuccess();
  }
  // Plays until the level's play time reaches `untilMs` (or it ends), looking every second.
  void PlayWatching(TGameLevel& level, TLevelBot* bot, int untilMs) {
    while (level.GetPlayTime() < untilMs && level.GetState() != TGameLevel::kWon &&
           level.GetState() != TGameLevel::kLost) {
      if (bot) {
        Play(level, *bot, PerfectBot(), level.GetPlayTime() + 1000);
      } else {
        for (int t = 0; t < 1000; t += TGameLevel::kTickMs) Tick(TGameLevel::kTickMs);
      }
      ASSERT_TRUE(EveryBubbleHasItsGuestInSight(level));
    }
  }
};

TEST_F(BubbleSightTest, AServedReceptionLeavesNoBubbleBehind) {
  TGameLevel* level = StartServing("assets/scripts/game1.2.lua", PerfectBot());
  ASSERT_NE(level, nullptr);
  TLevelBot bot = Bot(*level, PerfectBot(), 7);
  PlayWatching(*level, &bot, 600000);
  EXPECT_EQ(level->GetState(), TGameLevel::kWon);
}

TEST_F(BubbleSightTest, GuestsParkedAboveTheRoomShowNoBubble) {
  TGameLevel* level = StartServing("assets/scripts/game4.1.lua", PerfectBot());
  ASSERT_NE(level, nullptr);
  level->HideTalkBubble();
  Manager().mDrawingDisabled = true;
  PlayWatching(*level, nullptr, 90000);
  Manager().mDrawingDisabled = false;
  int parked = 0;
  for (const auto& guest : level->GetRoom().GetGuests())
    parked += guest->GetPosition().y < 0 && guest->GetBubble() ? 1 : 0;
  EXPECT_GT(parked, 0) << "the line never grew past the screen";
  Frame("bubbles_of_a_long_line.png");
}

}  // namespace
