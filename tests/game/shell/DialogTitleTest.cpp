// The one rule for a dialog's title: the room between the ribbon's hearts at each size the
// game draws a ribbon, and the script function answering the same box with the title's font
// and flags; a ribbon the backgrounds do not have is a script error.
#include "game/shell/DialogTitle.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/shell/ShellFixture.h"

namespace {

class DialogTitleTest : public ShellTest {
 protected:
  DialogTitleTest() { RegisterDialogTitleStyle(Script().GetState()); }
};

TEST_F(DialogTitleTest, TheTitleTakesTheRoomBetweenTheHeartsAtEachSize) {
  const struct {
    TRibbon ribbon;
    float scale;
    std::vector<int> box;  // x, y, width, height
  } cases[] = {
      {TRibbon::kLong, 1.0f, {154, 10, 172, 17}},        // a 480 x 360 dialog
      {TRibbon::kLong, 1.6666666f, {257, 16, 286, 28}},  // drawn over the whole screen
      {TRibbon::kLong, 1.25f, {192, 12, 215, 21}},       // the introduction's card
      {TRibbon::kTall, 1.0f, {190, 10, 100, 17}},
      {TRibbon::kTall, 1.6666666f, {317, 16, 166, 28}},  // the lost page
  };
  for (const auto& c : cases) {
    const TDialogTitleBox box = PlaceDialogTitle(c.ribbon, c.scale);
    EXPECT_EQ((std::vector<int>{box.x, box.y, box.width, box.height}), c.box) << c.scale;
  }
}

TEST_F(DialogTitleTest, TheScriptGetsTheSameBoxFontAndFlags) {
  EXPECT_STREQ(Lua("local t = DialogTitleStyle('tall', 800 / 480) "
                   "result = t.y .. ' ' .. t.w .. ' ' .. t.h .. ' ' .. t.flags .. ' ' .. "
                   "t.font[1] .. ' ' .. t.font[2]")
                   .c_str(),
               "16 166 28 21 fonts/monotype_corsiva.mvec 28");
  // Cream: (255, 246, 233).
  EXPECT_STREQ(Lua("local c = DialogTitleStyle().font[3] "
                   "result = tostring(c[1] == 1 and c[2] > 0.96 and c[2] < 0.97 and c[4] == 1)")
                   .c_str(),
               "true");
  EXPECT_STREQ(Lua("result = DialogTitleStyle().w").c_str(), "172");
  EXPECT_STREQ(Lua("result = tostring(pcall(DialogTitleStyle, 'wide', 1))").c_str(), "false");
}

}  // namespace
