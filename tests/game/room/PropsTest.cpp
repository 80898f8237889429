// The room's props driven through a recording level: tables and chairs, the cake table, the
// speaker, the menu card, text sprites and the guest book, moving and request items.
#include <gtest/gtest.h>

#include <functional>

#include "game/room/TCakeTable.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraText.h"
#include "game/room/TGuestBook.h"
#include "game/room/TMovingParticle.h"
#include "game/room/TRequestItem.h"
#include "game/room/TSMenu.h"
#include "game/room/TServedItems.h"
#include "game/room/TSpeaker.h"
#include "tests/game/room/RoomFixture.h"

namespace {

// Flattens a rectangle into left, top, right, bottom so that EXPECT_EQ can compare it with a
// vector literal and print all four values when they differ.
std::vector<int> Corners(const TRect& r) {
  return {r.left, r.top, r.right, r.bottom};
}

class PropsTest : public RoomTest {
 protected:
  // Registers the pictures that the tests below draw on: a 300 x 80 table, a 34 x 52 chair, a 24 x
  // 24 mark and a four-frame check-mark animation with its registration point at its centre. The
  // expected coordinates in the tests follow from these sizes.
  void SetUp() override {
    RoomTest::SetUp();
    PutSheet("images/table300.png", 300, 80);
    PutSheet("images/chair.png", 34, 52);
    PutSheet("images/mark.png", 24, 24);
    PutAnimation("images/checkmark", 4, 30, 30, 15, 15,
                 "function DoAnim() delay(50); frames{1,2,3,4}; end");
  }
  // Every table made here stands at (100, 200) in the room, so a room point minus (100, 200) gives
  // the same point in the table's own co-ordinates, as the press tests rely on.
  std::shared_ptr<TFestraTable> Table(int chairs) {
    auto table = TFestraTable::Create(508);
    table->Setup("assets/images/table300", chairs, 100, 200, "assets/images/chair");
    return table;
  }
};

TEST_F(PropsTest, ChairsStandInARowBehindTheTable) {
  auto table = Table(4);
  // The pitch of 68 is twice the 34-pixel chair width.
  EXPECT_EQ(table->GetChairPitch(), 68);
  std::vector<int> xs;
  for (int i = 0; i < 4; ++i) {
    auto chair = table->GetChair(i);
    ASSERT_TRUE(chair);
    EXPECT_EQ(chair->GetSeatIndex(), i);
    EXPECT_EQ(chair->GetTable(), table.get());
    // Each chair is a child of its table, so its position is relative to the table, and layer -1
    // puts it behind the table.
    EXPECT_EQ(chair->GetParent(), table.get());
    EXPECT_EQ(chair->GetLayer(), -1);
    // The chair is 52 high, so a bottom edge at y 4 gives a top of 4 - 51.
    EXPECT_EQ(chair->GetPosition().y, 4 - 51) << "bottom-left at y 4";
    xs.push_back(chair->GetPosition().x);
  }
  EXPECT_EQ(xs, (std::vector<int>{22, 90, 158, 226}));
  // The seat bounds are in room co-ordinates: 122 = 100 + 22 and 153 = 200 + 4 - 51, and the right
  // and bottom edges add the chair's 34 and 52.
  EXPECT_EQ(Corners(table->GetChair(0)->GetSeatBounds()), (std::vector<int>{122, 153, 156, 205}));
  EXPECT_EQ(table->GetCheckMark()->GetDrawSpec().GetPosition().x, 150);
  EXPECT_EQ(table->GetCheckMark()->GetDrawSpec().GetPosition().y, 30);

  table->SetMarkImage("assets/images/mark");
  EXPECT_EQ(table->GetMark()->GetParent(), table.get());
  // 138 is the check mark's x of 150 less 12, half the 24-pixel mark.
  EXPECT_EQ(table->GetMark()->GetPosition().x, 138);
  EXPECT_EQ(table->GetMark()->GetPosition().y, 46);
  EXPECT_TRUE(table->IsKindOf(TFestraObject::GetClassId()));
  EXPECT_TRUE(table->GetChair(0)->IsKindOf(TFestraSprite::GetClassId()));
}

TEST_F(PropsTest, ChairCountsOutsideOneToSixteenAreClampedAndBadIndicesGiveNull) {
  struct Case {
    int asked, made;
  };
  // Asking for 0 or a negative number of chairs gives 1 chair, 17 gives 16, and 16 is kept as it
  // is.
  for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{17, 16}, Case{16, 16}}) {
    auto table = Table(c.asked);
    EXPECT_EQ(table->GetChairCount(), c.made) << c.asked;
    // For every clamped count, the last index returns a chair, while the index one past it and -1
    // both return null.
    EXPECT_TRUE(table->GetChair(c.made - 1));
    EXPECT_FALSE(table->GetChair(c.made));
    EXPECT_FALSE(table->GetChair(-1));
  }
  EXPECT_TRUE(Logged("TFestraTable::Setup: 0 chairs for table assets/images/table300"));
  // A table that was never set up has no chairs, so SetChairImage on it must leave it with none
  // rather than fail.
  auto bare = TFestraTable::Create(0);
  bare->SetChairImage("assets/images/chair");  // no chairs: nothing to do
  EXPECT_FALSE(bare->GetChair(0));
}

// A room object of either sprite kind that notes where it was pressed and answers as told.
template <class TBase>
class TPressProbe : public TBase {
 public:
  // Passes 0 as the object id, as the Create(0) calls elsewhere do.
  explicit TPressProbe(bool takes) : TBase(0), mTakes(takes) {}
  // Records each point in the co-ordinates that the table passes in. The return value tells the
  // table whether the press was taken.
  bool OnClick(TPoint point) override {
    presses.push_back(point);
    return mTakes;
  }
  // Public so that the reader lambdas in the tests can copy the recorded presses after the call.
  std::vector<TPoint> presses;

 private:
  bool mTakes;
};
using TSpriteProbe = TPressProbe<TFestraSprite>;
using TAnimProbe = TPressProbe<TFestraAnimSprite>;

// A press on the table goes to its first object alone, or without one to the second and then
// the third, in the table's co-ordinates; objects of both room sprite kinds are asked.
TEST_F(PropsTest, APressOnATableGoesToTheObjectsLaidOnIt) {
  struct TCase {
    const char* name;
    // Each case gives the first, second and third slot, and it sets both the order and the
    // stopping rule: a filled first slot is the only one asked, whatever it answers, and otherwise
    // the slots after it are asked in turn until one takes the press.
    int first, second, third;  // -1 empty slot, 0 an object that declines, 1 one that takes
    bool taken;
    std::vector<int> asked;  // the slots asked, in order
  };
  const TCase cases[] = {
      {"no objects", -1, -1, -1, false, {}},
      {"the first alone, though it declines", 0, 1, 1, false, {0}},
      {"the first takes it", 1, 1, -1, true, {0}},
      {"without a first, the second takes it", -1, 1, 1, true, {1}},
      {"without a first, the second declines and the third takes it", -1, 0, 1, true, {1, 2}},
      {"without a first or a second, the third", -1, -1, 0, false, {2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = Table(4);
    const int kinds[] = {c.first, c.second, c.third};
    // One reader for each slot, so that the check loop can treat empty slots alike: an empty slot
    // returns an empty list and counts as not asked.
    std::vector<std::function<std::vector<TPoint>()>> presses;
    for (int slot = 0; slot < TFestraTable::kObjectSlots; ++slot) {
      if (kinds[slot] < 0) {
        presses.emplace_back([] { return std::vector<TPoint>(); });
        continue;
      }
      // Slots alternate the sprite kinds, so each kind is asked somewhere.
      if (slot % 2 == 0) {
        auto probe = std::make_shared<TSpriteProbe>(kinds[slot] == 1);
        ASSERT_TRUE(table->AttachObject(slot, probe));
        presses.emplace_back([probe] { return probe->presses; });
      } else {
        auto probe = std::make_shared<TAnimProbe>(kinds[slot] == 1);
        ASSERT_TRUE(table->AttachObject(slot, probe));
        presses.emplace_back([probe] { return probe->presses; });
      }
      // Attaching makes the table the object's parent.
      EXPECT_EQ(table->GetAttachedObject(slot)->GetParent(), table.get());
    }
    // The room point (130, 215) less the table's (100, 200) is (30, 15), the point that each asked
    // object must record.
    EXPECT_EQ(table->OfferClickToObjects(TPoint{130, 215}), c.taken);
    std::vector<int> asked;
    for (int slot = 0; slot < TFestraTable::kObjectSlots; ++slot) {
      const std::vector<TPoint> got = presses[slot]();
      if (got.empty()) continue;
      asked.push_back(slot);
      // A slot that is asked must be asked exactly once.
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].x, 30) << "the table stands at (100, 200)";
      EXPECT_EQ(got[0].y, 15);
    }
    EXPECT_EQ(asked, c.asked);
  }
}

TEST_F(PropsTest, AnObjectLiesInOneSlotAndLeavesTheTableWhenReplaced) {
  auto table = Table(4);
  auto first = std::make_shared<TSpriteProbe>(true);
  auto second = std::make_shared<TAnimProbe>(true);
  // The slots run from 0 to 2, so 3 and -1 are refused and logged, and the object is left without
  // a parent.
  EXPECT_FALSE(table->AttachObject(3, first));
  EXPECT_FALSE(table->AttachObject(-1, first));
  EXPECT_TRUE(Logged("TFestraTable::AttachObject: slot 3; a table has 3"));
  EXPECT_EQ(table->GetAttachedObject(3), nullptr);
  EXPECT_EQ(first->GetParent(), nullptr);

  // Attaching an object that is already on the table to a second slot moves it there and empties
  // the first slot.
  table->AttachObject(0, first);
  table->AttachObject(1, first);  // moves
  EXPECT_EQ(table->GetAttachedObject(0), nullptr);
  EXPECT_EQ(table->GetAttachedObject(1), first);
  EXPECT_EQ(first->GetParent(), table.get());
  // Putting a new object into a filled slot detaches the old one, so its parent goes back to null.
  table->AttachObject(1, second);  // replaces
  EXPECT_EQ(first->GetParent(), nullptr);
  EXPECT_EQ(second->GetParent(), table.get());
  // A null object empties the slot, and with no object left the press goes unanswered.
  table->AttachObject(1, nullptr);
  EXPECT_EQ(second->GetParent(), nullptr);
  EXPECT_FALSE(table->OfferClickToObjects(TPoint{130, 215}));
}

TEST_F(PropsTest, NeighbourCountsFollowTheRowAndTheOccupiedSeats) {
  auto table = Table(4);
  // Neighbours are the adjacent seats in the row, so the two ends have one each and the middle
  // seats have two.
  EXPECT_EQ((std::vector<int>{table->CountNeighbours(0), table->CountNeighbours(1),
                              table->CountNeighbours(2), table->CountNeighbours(3)}),
            (std::vector<int>{1, 2, 2, 1}));
  EXPECT_EQ(table->CountFreeNeighbours(1), 2);
  table->SetOccupied(1, true);
  table->SetOccupied(3, true);
  // Marking a seat occupied twice must not count its guest twice.
  table->SetOccupied(3, true);
  EXPECT_EQ(table->GetSeatedCount(), 2) << "a seat is counted once";
  // Seat 2's neighbours, 1 and 3, are both occupied. Seat 0's only neighbour, seat 1, is occupied
  // as well.
  EXPECT_EQ(table->CountFreeNeighbours(2), 0);
  EXPECT_EQ(table->CountFreeNeighbours(0), 0);
  table->SetOccupied(1, false);
  EXPECT_EQ(table->GetSeatedCount(), 1);
  // Seat 4 is past the end of a four-chair table, so the call is refused.
  EXPECT_FALSE(table->SetOccupied(4, true));

  auto single = Table(1);
  // A lone chair still reports one neighbour, but none of its neighbours is free.
  EXPECT_EQ(single->CountNeighbours(0), 1);
  EXPECT_EQ(single->CountFreeNeighbours(0), 0);
}

class CakeTableTest : public PropsTest {
 protected:
  // Adds the upright and tipped animations for the table and the cake, then builds cake table 5
  // with both cake images, so that every test starts from an upright table.
  void SetUp() override {
    PropsTest::SetUp();
    PutAnimation("images/cake_table", 1, 100, 96, 0, 0);
    PutAnimation("images/Problems/table_tipped", 1, 100, 96, 0, 0);
    PutAnimation("images/cake", 2, 48, 52, 24, 48);
    PutAnimation("images/cake_tipped", 2, 48, 52, 24, 48);
    cake = TCakeTable::Create(5);
    cake->SetCakeImages("assets/images/cake", "assets/images/cake_tipped");
  }
  // A seed whose first draw of 0..100 is at least `least`.
  static uint32_t SeedDrawingAtLeast(int least) {
    // Tries seeds from 1 upward, reseeding before each draw, until the first draw modulo 101
    // reaches `least`. There is no upper bound on the search, and the generator is left seeded and
    // advanced, so callers seed it again before use.
    for (uint32_t seed = 1;; ++seed) {
      TvSrand(seed);
      if (TvRand() % 101 >= least) return seed;
    }
  }
  std::shared_ptr<TCakeTable> cake;
};

TEST_F(CakeTableTest, TheTableTipsOnceAfterItsDelayAndRaisesItsProblem) {
  EXPECT_EQ(cake->GetState(), TCakeTable::kUpright);
  EXPECT_FLOAT_EQ(cake->GetCake()->GetScale(), 1.6666666f);
  EXPECT_FLOAT_EQ(cake->GetCake()->GetDrawSpec().GetPosition().x, 20);
  EXPECT_FLOAT_EQ(cake->GetCake()->GetDrawSpec().GetPosition().y, 45);
  EXPECT_EQ(cake->GetCake()->GetLayer(), 6);

  // The arguments are a 3000 ms delay, a chance of 100 and the level that receives the problem
  // event.
  cake->SetTipOver(3000, 100, &level);
  TvSrand(1);  // first draw 41 % 101: below 100
  // Each check adds 1000 ms. After three checks the total of 3000 ms only equals the delay, so the
  // first draw comes on the fourth check, at 4000 ms.
  EXPECT_FALSE(cake->CheckTipOver(1000));
  EXPECT_FALSE(cake->CheckTipOver(1000));
  EXPECT_FALSE(cake->CheckTipOver(1000)) << "3000 is not more than the delay";
  EXPECT_TRUE(cake->CheckTipOver(1000));
  EXPECT_EQ(cake->GetState(), TCakeTable::kTipped);
  // Tipping over switches both the table and its cake to the tipped state.
  EXPECT_EQ(cake->GetCake()->GetState(), TCakeTable::kTipped);
  ASSERT_EQ(level.added.size(), 1u);
  EXPECT_EQ(level.added[0].code, 1002);
  // The six spots follow the order in TRecordedEvent: event point, balloon point, then pop-up
  // point.
  EXPECT_EQ(level.added[0].spots, (std::vector<int>{475, 96 + 115, 455, 30, 465, 80}));
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(cake->CheckTipOver(1000)) << "once only";
  EXPECT_EQ(level.added.size(), 1u);

  // Fixing the problem rights the table and the cake, removes event 1002 and adds one to the
  // metric for completed events.
  cake->OnProblemFixed();
  EXPECT_EQ(cake->GetState(), TCakeTable::kUpright);
  EXPECT_EQ(cake->GetCake()->GetState(), TCakeTable::kUpright);
  EXPECT_EQ(level.removed, (std::vector<int>{1002}));
  EXPECT_EQ(level.counts, (std::vector<std::pair<std::string, int>>{{"VelkaEventsCompleted", 1}}));
  // Even a very large time step does not tip a table that has already tipped once.
  EXPECT_FALSE(cake->CheckTipOver(100000));
}

TEST_F(CakeTableTest, AFailedDrawWaitsAWholeNewDelay) {
  // With a chance of 50, a seed whose first draw is at least 50 makes the draw fail.
  const uint32_t seed = SeedDrawingAtLeast(50);
  TvSrand(seed);
  // Reads the second draw of the seed before seeding it again, so that the test can later show how
  // many draws the cake table took.
  TvRand();
  const int second = TvRand();
  TvSrand(seed);
  cake->SetTipOver(3000, 50, &level);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(cake->CheckTipOver(1000));
  EXPECT_FALSE(cake->CheckTipOver(1000)) << "the draw fails";
  // After the failed draw the timer starts again from zero, so three more seconds only reach the
  // delay again and make no draw.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(cake->CheckTipOver(1000));
  // The next value is the seed's second draw, so the table made only the one draw across all six
  // seconds.
  EXPECT_EQ(TvRand(), second) << "no draw within the new delay";
  EXPECT_TRUE(level.added.empty());
}

TEST_F(CakeTableTest, NoChanceNeverTipsAndAFixWithoutATipStillRemovesTheProblem) {
  // A chance of 0 means the table never tips, however much time goes by.
  cake->SetTipOver(0, 0, &level);
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(cake->CheckTipOver(5000));
  // The fix removes event 1002 even though that event was never added.
  cake->OnProblemFixed();
  EXPECT_EQ(level.removed, (std::vector<int>{1002}));
  EXPECT_TRUE(level.added.empty());
}

TEST_F(PropsTest, TheSpeakerLetsItsSpriteGoOnceAndWhenItIsDestroyed) {
  auto room = TFestraSprite::Create(0);
  // The wire has the level as its owner and the room as its parent, so the test can see the
  // speaker clear both when it lets go.
  auto wire = TFestraStateAnim::Create(10510);
  wire->SetOwner(&level);
  room->AddChild(wire);
  auto speaker = TSpeaker::Create(10511);
  EXPECT_TRUE(speaker->IsKindOf(TFestraStateAnim::GetClassId()));
  speaker->AttachSprite(wire);
  speaker->DetachSprite();
  EXPECT_EQ(wire->GetParent(), nullptr);
  EXPECT_EQ(wire->GetOwner(), nullptr);
  EXPECT_FALSE(speaker->GetAttachedSprite());
  speaker->DetachSprite();  // nothing attached: nothing happens

  room->AddChild(wire);
  speaker->AttachSprite(wire);
  // Destroying the speaker detaches its sprite from the room too.
  speaker.reset();
  EXPECT_TRUE(room->GetChildren().empty()) << "the speaker took its sprite along";
}

TEST_F(PropsTest, TheMenuCardShowsItsIconsDownASlantedColumn) {
  PutSheet("images/food/menu.png", 60, 110);
  PutSheet("images/food/icon.png", 34, 28);
  auto menu = TSMenu::Create(0);
  // Before SetImages the menu has no picture and no icons.
  EXPECT_FALSE(menu->GetTexture());
  EXPECT_TRUE(menu->GetChildren().empty());
  // Calling SetImages twice replaces the three icons rather than adding three more.
  for (int pass = 0; pass < 2; ++pass) {
    menu->SetImages("assets/images/food/menu.png", "assets/images/food/icon",
                    "assets/images/food/icon", "assets/images/food/icon");
  }
  EXPECT_EQ(menu->GetWidth(), 60);
  ASSERT_EQ(menu->GetChildren().size(), 3u) << "the same three icons again";
  for (int i = 0; i < 3; ++i) {
    // Icon i sits at x 30 - 4i and y 35i, so the column steps 35 down and 4 left for each row.
    EXPECT_EQ(menu->GetIcon(i)->GetPosition().x, 30 - 4 * i);
    EXPECT_EQ(menu->GetIcon(i)->GetPosition().y, 35 * i);
    EXPECT_FLOAT_EQ(menu->GetIcon(i)->GetScale(), 1.6666666f);
    EXPECT_EQ(menu->GetIcon(i)->GetLayer(), 1);
  }
  menu->SetEntry(0, 7, 8);
  menu->SetEntry(2, 3000, 250);
  // Only entries 0 to 2 are used. The unset entry 1 reads as 0, and the third field of entry 2
  // stays 0 after SetEntry sets the first two.
  menu->SetEntry(3, 1, 1);
  EXPECT_EQ(menu->GetEntry(0).second, 8);
  EXPECT_EQ(menu->GetEntry(1).first, 0);
  EXPECT_EQ(menu->GetEntry(2).first, 3000);
  EXPECT_EQ(menu->GetEntry(2).second, 250);
  EXPECT_EQ(menu->GetEntry(2).third, 0);
}

TEST_F(PropsTest, TextBoxesFollowTheAnchorWithHalvesTowardZero) {
  struct Case {
    int anchor;
    std::vector<int> drawn, bounds;
  };
  // A text sprite has no picture: SetPosition takes its size as 0, so right and bottom
  // anchors put the corner one pixel past the point (x - (0 - 1)).
  const Case cases[] = {{kAnchorCentre, {150, 40, 250, 60}, {200, 50, 300, 70}},
                        {kAnchorTopLeft, {200, 50, 300, 70}, {200, 50, 300, 70}},
                        {kAnchorBottomRight, {101, 31, 201, 51}, {201, 51, 301, 71}},
                        {kAnchorRightMiddle, {101, 40, 201, 60}, {201, 50, 301, 70}},
                        {9, {0, 0, 100, 20}, {0, 0, 100, 20}}};
  const float black[4] = {0, 0, 0, 1};
  for (const Case& c : cases) {
    auto text = TFestraText::Create(0);
    // Sets up a 100 x 20 text box drawn in a size-14 font in opaque black.
    text->SetupText("Hello", 100, 20, 0, "fonts/arial.mvec", 14, black);
    text->SetAnchor(c.anchor);
    // kStoredAnchor makes SetPosition use the anchor given by SetAnchor.
    text->SetPosition(200, 50, kStoredAnchor);
    // The drawn rectangle is worked out when the text is drawn, so the text must be drawn before
    // it can be read.
    Drawn([&] { text->Draw(TDrawSpec(), -1); });
    EXPECT_EQ(Corners(text->GetTextRect()), c.drawn) << "anchor " << c.anchor;
    EXPECT_EQ(Corners(text->GetTextBounds()), c.bounds) << "anchor " << c.anchor;
  }
  auto odd = TFestraText::Create(0);
  odd->SetupText("x", 101, 21, 0, "fonts/arial.mvec", 14, black);
  odd->SetAnchor(kAnchorCentre);
  odd->SetPosition(-10, 0, kStoredAnchor);
  // Besides the existing note: 0 less half of 21, which is 10, gives the top of -10, and the
  // bottom is -10 + 21 = 11.
  Drawn([&] { odd->Draw(TDrawSpec(TVec2(0.9f, 0)), -1); });
  EXPECT_EQ(Corners(odd->GetTextRect()), (std::vector<int>{-59, -10, 42, 11}))
      << "-9.1 truncates to -9; half of 101 is 50";
}

TEST_F(PropsTest, TextBeforeSetupIsEmptyAndBoundsFollowTheParent) {
  auto parent = TFestraSprite::Create(0);
  // Text that is set before SetupText is dropped, so the text stays empty.
  parent->SetPosition(10.5f, 20, kStoredAnchor);
  auto text = TFestraText::Create(0);
  parent->AddChild(text);
  text->SetText("ignored");
  EXPECT_EQ(std::string(text->GetText().c_str()), "");
  const float black[4] = {0, 0, 0, 1};
  text->SetupText("Welcome!", 80, 25, 0, "fonts/arial.mvec", 14, black);
  text->SetText("Hello");
  EXPECT_EQ(std::string(text->GetText().c_str()), "Hello");
  text->SetPosition(5, 6, kStoredAnchor);
  // The bounds add the parent's position to the child's: 15 = 10 + 5, because the parent's 10.5
  // truncates to 10, and 26 = 20 + 6. The right and bottom edges add the box's 80 and 25.
  EXPECT_EQ(Corners(text->GetBounds(-1)), (std::vector<int>{15, 26, 95, 51}));
}

struct TServedCake : TServedItems {
  // Only kind 3 counts as served.
  bool WasServed(int kind) const override { return kind == 3; }
};

TEST_F(PropsTest, TheGuestBookShowsTheKindsInUseAndWhatTheGuestWasServed) {
  PutSheet("images/guestbk.png", 200, 130);
  for (const char* icon : {"appetizer", "dinner", "cake", "gift"})
    PutSheet(std::string("images/food/item_") + icon + ".png", 34, 28);
  PutSheet("images/greenSpread.png", 30, 26);
  PutSheet("images/heart.png", 22, 20);
  auto book = TGuestBook::Create(0);
  // Two kinds are in use, so once a guest is shown, only icons 0 and 1 are visible.
  book->Setup(2);
  EXPECT_EQ(std::string(book->GetTitle()->GetText().c_str()), "Welcome!");
  EXPECT_EQ(Corners(book->GetTitle()->GetTextBounds()), (std::vector<int>{30, 25, 200, 67}));
  EXPECT_EQ(book->GetIcon(3)->GetPosition().x, 150);
  EXPECT_EQ(book->GetMarker(1)->GetPosition().x, 70);
  EXPECT_EQ(book->GetMarker(1)->GetPosition().y, 67);
  EXPECT_FALSE(book->GetHeart()->IsVisible());
  EXPECT_EQ(book->GetHeart()->GetPosition().y, 97);

  const TServedCake guest;
  book->ShowGuest(&guest);
  EXPECT_EQ(book->GetGuest(), &guest);
  std::vector<bool> icons, markers;
  for (int i = 0; i < 4; ++i) {
    icons.push_back(book->GetIcon(i)->IsVisible());
    markers.push_back(book->GetMarker(i)->IsVisible());
  }
  EXPECT_EQ(icons, (std::vector<bool>{true, true, false, false}));
  // Marker i shows kind i + 1, so the served kind 3 lights marker 2.
  EXPECT_EQ(markers, (std::vector<bool>{false, false, true, false})) << "a served cake shows";

  // A null guest clears the title and hides the icons, but leaves the markers as they were.
  book->ShowGuest(nullptr);
  EXPECT_EQ(book->GetGuest(), nullptr);
  EXPECT_EQ(std::string(book->GetTitle()->GetText().c_str()), "");
  EXPECT_FALSE(book->GetIcon(0)->IsVisible());
  EXPECT_TRUE(book->GetMarker(2)->IsVisible()) << "markers stay as they were";
}

class MovingItemTest : public PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    PutSheet("images/star.png", 10, 10);
  }
  // Every item starts at (0, 0) and moves toward its target at `speed` pixels per millisecond.
  std::shared_ptr<TMovingParticle> Item(int targetX, int targetY, float speed) {
    auto item = TMovingParticle::Create(0);
    item->Setup("assets/images/star", targetX, targetY, speed);
    item->PlaceAt(0, 0);
    return item;
  }
  // Makes `steps` moves of `ms` milliseconds each and records the position after every move.
  static std::vector<std::pair<int, int>> Path(TMovingParticle& item, int ms, int steps) {
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < steps; ++i) {
      item.UpdateMove(ms);
      points.emplace_back(item.GetPosition().x, item.GetPosition().y);
    }
    return points;
  }
};

TEST_F(MovingItemTest, StepsArePerAxisTruncatedAndAtLeastOnePixel) {
  auto slow = Item(5, 2, 0.5f);  // 1.5 px a step: 1
  using P = std::vector<std::pair<int, int>>;
  // The x axis takes five steps of 1 pixel to reach 5. The y axis reaches 2 after two steps and
  // then holds there, because each axis stops at its own target.
  EXPECT_EQ(Path(*slow, 3, 5), (P{{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}));
  EXPECT_TRUE(slow->HasArrived());

  auto crawling = Item(3, 0, 0.01f);  // 0.2 px a step would never arrive
  EXPECT_EQ(Path(*crawling, 20, 4), (P{{1, 0}, {2, 0}, {3, 0}, {3, 0}}));

  auto fast = Item(-7, 40, 10.0f);
  // UpdateMove returns true while the item is still short of its target. Here 10 x 3 = 30 pixels
  // takes x to -7 and y to 30.
  EXPECT_TRUE(fast->UpdateMove(3));
  EXPECT_EQ(fast->GetPosition().x, -7) << "clamped at the target";
  EXPECT_EQ(fast->GetPosition().y, 30);
  // This step would take y to 60, which is clamped to 40, so the item arrives and the call returns
  // false.
  EXPECT_FALSE(fast->UpdateMove(3));

  auto still = Item(50, 50, 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(still->UpdateMove(1000));
  EXPECT_EQ(still->GetPosition().x, 0) << "speed 0 does not move";
  // A guest's bubble: an icon that sticks out of its left and top (a crossed-out wish) does
  // not carry the bubble off toward it, tick after tick.
  auto bubble = Item(50, 50, 0);
  // The icon is offset (-5, -2), to the left of and above the item.
  bubble->SetIcon("assets/images/star", -5, -2);
  bubble->SetBounce(0, 0, 1000);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(bubble->UpdateMove(20));
  EXPECT_EQ(bubble->GetPosition().x, 0);
  EXPECT_EQ(bubble->GetPosition().y, 0);

  auto there = Item(0, 0, 1);
  EXPECT_FALSE(there->UpdateMove(16)) << "already at the target";
}

TEST_F(MovingItemTest, ABounceGoesOnForItsTimeThenEndsWhereverTheItemIs) {
  auto item = Item(10, 0, 1.0f);
  item->SetBounce(0, 0, 1000);
  int answeredTrue = 0;
  // The loop ends at the first false or after 1000 steps, whichever comes first.
  for (int i = 0; i < 1000 && item->UpdateMove(4); ++i) ++answeredTrue;
  EXPECT_EQ(answeredTrue, 250) << "4 ms steps for 1000 ms";
  EXPECT_TRUE(item->HasArrived());
  // 4, 8, 10 (turn), 6, 2, 0 (turn), 4 ...: the 251st step ends at 2.
  EXPECT_EQ(item->GetPosition().x, 2);
}

TEST_F(MovingItemTest, IconsAndTextRideOnTheItem) {
  auto item = Item(0, -50, 2.0f);
  item->SetIcon("assets/images/star", 4, 5);
  item->SetSecondIcon("assets/images/star", 6, 7);
  EXPECT_EQ(item->GetIcon()->GetParent(), item.get());
  // Icons become children of the item, placed at their given offsets.
  EXPECT_EQ(item->GetSecondIcon()->GetPosition().y, 7);
  const float white[4] = {1, 1, 1, 1};
  // The text is a centred child. One line of size 20 is 25 pixels tall.
  item->SetText("+100", 0, -50, 2.0f, 20, 80, white);
  EXPECT_EQ(item->GetTextChild()->GetAnchor(), kAnchorCentre);
  EXPECT_EQ(item->GetTextChild()->GetTextBounds().bottom, 25) << "one line: size + 5";
  item->SetText("+1,000", 0, -50, 2.0f, 20, 80, white);
  EXPECT_EQ(item->GetTextChild()->GetTextBounds().bottom, 45) << "six characters: two lines";
  item->PlaceAt(0, 0);
  // 2 pixels per ms for 5 ms moves the item 10 pixels toward y -50.
  EXPECT_TRUE(item->UpdateMove(5));
  EXPECT_EQ(item->GetPosition().y, -10) << "moved from the text's corner";
}

TEST_F(PropsTest, RequestItemsSitOnTheirTrayAndKeepTheirMarkAcrossCodes) {
  PutSheet("images/food/dish.png", 34, 28);
  PutSheet("images/food/item_tray.png", 44, 24);
  auto item = TRequestItem::Create(0);
  item->SetImage("assets/images/food/dish", true);
  EXPECT_EQ(item->GetTray()->GetParent(), item.get());
  // With a tray, the tray becomes a child of the item at (10, 10).
  EXPECT_EQ(item->GetTray()->GetPosition().x, 10);
  EXPECT_EQ(item->GetTray()->GetPosition().y, 10);
  EXPECT_EQ(item->GetPosition().y, 20);
  // The check mark sits at half of the dish's 34 x 28: (17, 14).
  EXPECT_FLOAT_EQ(item->GetCheckMark()->GetDrawSpec().GetPosition().x, 17);
  EXPECT_FLOAT_EQ(item->GetCheckMark()->GetDrawSpec().GetPosition().y, 14);
  item->SetMarked(true);
  item->SetObjectType(1304);
  // A new object type and item kind leave the mark alone.
  item->SetItemKind(3);
  EXPECT_EQ(item->GetObjectType(), 1304);
  EXPECT_TRUE(item->GetCheckMark()->IsVisible()) << "a request item keeps its mark";
  item->SetMarked(false);
  EXPECT_FALSE(item->GetCheckMark()->IsVisible());
  EXPECT_TRUE(item->IsKindOf(TFestraObject::GetClassId()));

  auto bare = TRequestItem::Create(0);
  // Without a tray, the tray has no parent and no picture.
  bare->SetImage("assets/images/food/dish", false);
  EXPECT_FALSE(bare->GetTray()->GetParent());
  EXPECT_FALSE(bare->GetTray()->GetTexture());
}

TEST_F(PropsTest, TheDishBinIsAnObjectWithOnePicture) {
  PutSheet("images/bin.png", 60, 60);
  auto bin = TDishBin::Create(0);
  bin->SetImage("assets/images/bin");
  bin->SetObjectType(kObjectDishBin);
  EXPECT_EQ(bin->GetWidth(), 60);
  // Pressing the bin is never taken as a press.
  EXPECT_FALSE(bin->OnClick({10, 10}));
  EXPECT_TRUE(bin->IsKindOf(TFestraObject::GetClassId()));
  EXPECT_TRUE(bin->IsKindOf(TSprite::GetClassId()));
  EXPECT_FALSE(bin->IsKindOf(TFestraTable::GetClassId()));
}

}  // namespace
