// Where the things a player must read stand on the 800 x 600 screen, and what is drawn over
// what, on the real art: a waiting guest's seating wish, the dancers, a seated guest's request
// beside its neighbour, and the lesson's text box with the heroine's talk bubble. Each scene
// is also drawn as a frame beside the test's output, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/room/RoomLayers.h"
#include "game/room/THintBox.h"
#include "tests/game/level/GuestLevelFixture.h"
#include "tests/game/level/ServingFixture.h"

namespace {

// The room's root stands 400 left and 300 up from the screen's centre, where drawing begins.
template <class TRoomSprite>
TRect OnScreen(TRoomSprite& sprite) {
  const TRect r = sprite.GetBounds(-1);
  return TRect{r.left + 400, r.top + 300, r.right + 400, r.bottom + 300};
}

// Bounds end one past their last pixel.
bool OnTheScreen(const TRect& r) {
  return r.left >= 0 && r.top >= 0 && r.right <= 800 && r.bottom <= 600;
}

::testing::AssertionResult DrawnOverEveryGuest(TGameLevel& level, const TSprite& sprite) {
  for (const auto& guest : level.GetRoom().GetGuests()) {
    if (guest->GetLayer() >= sprite.GetLayer() && guest->GetParent() == sprite.GetParent())
      return ::testing::AssertionFailure()
             << "layer " << sprite.GetLayer() << " under a guest's " << guest->GetLayer();
  }
  return ::testing::AssertionSuccess();
}

class WaitingLinePlacesTest : public GuestLevelTest {};

// Every guest in the waiting line shows its seating wish just over its head, on the screen.
TEST_F(WaitingLinePlacesTest, AWaitingGuestsBubbleStandsOverItsHeadOnTheScreen) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  RunTicks(50);
  int shown = 0;
  for (const auto& guest : level->GetRoom().GetGuests()) {
    const auto& bubble = guest->GetBubble();
    if (!level->GetRoom().GetWaitingLine().Contains(guest.get()) || !bubble || !guest->IsVisible())
      continue;
    SCOPED_TRACE(guest->GetGuestType());
    ++shown;
    const TRect figure = OnScreen(*guest);
    const TRect wish = OnScreen(*bubble);
    EXPECT_TRUE(OnTheScreen(wish)) << wish.left << "," << wish.top;
    EXPECT_LT(wish.left, figure.right);
    EXPECT_GT(wish.right, figure.left);
    EXPECT_LE(wish.top, figure.top) << "over the head";
    EXPECT_GE(wish.bottom, figure.top - 30) << "close to the head";
    EXPECT_TRUE(DrawnOverEveryGuest(*level, *bubble));
  }
  EXPECT_GE(shown, 2);
  Frame("waiting_guests_with_bubbles.png");
}

class ServedRoomPlacesTest : public ServingTest {};

// A seated guest's request over the neighbour who sits in front of it: the bubble is drawn
// over every guest, however the room's depth order has layered them.
TEST_F(ServedRoomPlacesTest, ARequestBubbleIsDrawnOverTheNeighbourBesideIt) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  auto asking = Guest(*level, 0, 0);
  auto neighbour = Guest(*level, 4, 1);
  const TPoint top = level->GetGuestTopCentre(asking.get());
  level->ShowPointsPopup(0, top.x, top.y, TGameLevel::kPopupAppetizer, asking.get(), TString());
  level->SortByDepth(true);
  const auto& bubble = asking->GetBubble();
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(OnTheScreen(OnScreen(*bubble)));
  EXPECT_GT(bubble->GetLayer(), neighbour->GetLayer());
  EXPECT_TRUE(DrawnOverEveryGuest(*level, *bubble));
  for (const auto& object : level->GetRoom().GetDepthObjects())
    EXPECT_GT(bubble->GetLayer(), object->GetLayer());
}

// The story's floor: the sixteen dancers it shows stand whole on the screen, on the floor
// painted in the room's lower middle, and the room's depth order draws them.
TEST_F(ServedRoomPlacesTest, DancersDanceOnTheScreen) {
  TGameLevel* level = Serve();
  ASSERT_NE(level, nullptr);
  std::vector<std::shared_ptr<TFestraGuest>> dancers;
  for (int i = 0; i < 16; ++i) dancers.push_back(Guest(*level, i % 8, i % 4));
  for (const auto& dancer : dancers) level->HandleDanceRequest(dancer.get(), nullptr);
  level->SortByDepth(true);
  RunTicks(1);
  for (const auto& dancer : dancers) {
    SCOPED_TRACE(dancer->GetLevelState().number);
    ASSERT_TRUE(dancer->IsVisible());
    const TRect figure = OnScreen(*dancer);
    EXPECT_TRUE(OnTheScreen(figure))
        << figure.left << "," << figure.top << " - " << figure.right << "," << figure.bottom;
    EXPECT_GT(figure.bottom, 400) << "on the floor in the room's lower part";
    EXPECT_EQ(dancer->GetParent(), level->GetRoom().GetSceneRoot().get());
  }
  level->HideTalkBubble();  // the level's note, which the first press closes
  Frame("dance_floor.png");
}

class LessonPlacesTest : public GuestLevelTest {};

// The lesson's text box and the heroine's talk bubble stand in the room over every guest and
// bubble; the talk bubble, which speaks first and goes at the next press, over the box. The
// text keeps inside the box's frame, clear of the heroine's portrait.
TEST_F(LessonPlacesTest, TheLessonBoxKeepsItsMarginsAndLeavesTheTalkBubbleOnTop) {
  TGameLevel* level = ServeGuestsWaiting();
  ASSERT_NE(level, nullptr);
  TTutorial& lesson = level->GetTutorial();
  lesson.TextBox(230, 374, "tutorial_seat", 0);
  level->ShowTalkBubble("the heroine's own words");
  const auto& box = lesson.GetTextBox();
  const auto& talk = level->GetIntroBubble();
  for (const std::shared_ptr<THintBox>& shown : {box, talk, level->GetHintBox()}) {
    EXPECT_EQ(shown->GetParent(), level->GetRoom().GetSceneRoot().get());
    EXPECT_TRUE(DrawnOverEveryGuest(*level, *shown));
    EXPECT_GT(shown->GetLayer(), kBubbleLayer);
  }
  EXPECT_GT(talk->GetLayer(), box->GetLayer());

  // The picture's frame, the hearts along its top and the portrait in its bottom-left corner.
  constexpr int kFrame = 8, kHeartsBottom = 22, kPortraitRight = 66, kMargin = 12;
  for (const std::shared_ptr<THintBox>& hint : {box, level->GetHintBox()}) {
    const TRect text = hint->GetText()->GetTextBounds();
    EXPECT_GE(text.left, kPortraitRight + kMargin);
    EXPECT_GE(text.top, kHeartsBottom + kMargin);
    EXPECT_LE(text.right, hint->GetWidth() - kFrame - kMargin);
    EXPECT_LE(text.bottom, hint->GetHeight() - kFrame - kMargin);
  }
  RunTicks(1);
  Frame("lesson_box_and_talk_bubble.png");
  level->HideTalkBubble();
  RunTicks(1);
  Frame("lesson_box.png");
}

// The first level's greeting ("drag a waiting guest to a free chair") leaves the tables it
// talks about in sight, under the heroine's talk bubble that opens the level.
class FirstLevelGreetingTest : public LevelTest {};

TEST_F(FirstLevelGreetingTest, TheGreetingLeavesTheTablesInSight) {
  TGameLevel* level = StartLevel("assets/scripts/game1.1.lua");
  ASSERT_NE(level, nullptr);
  RunTicks(TGameLevel::kLastLoadStep + 2);
  ClickButton("gotit");
  Continue(level);
  SkipPlanning(level);
  RunTicks(1);
  const auto& greeting = level->GetHintBox();
  ASSERT_TRUE(greeting->IsVisible());
  const TRect box = OnScreen(*greeting);
  EXPECT_TRUE(OnTheScreen(box));
  for (const auto& table : level->GetRoom().GetTables()) {
    const TRect seats = OnScreen(*table);
    EXPECT_TRUE(seats.bottom < box.top || box.bottom < seats.top || seats.right < box.left ||
                box.right < seats.left)
        << "a table at " << seats.left << "," << seats.top;
  }
  EXPECT_GT(level->GetIntroBubble()->GetLayer(), greeting->GetLayer());
  Frame("first_level_greeting.png");
}

}  // namespace
