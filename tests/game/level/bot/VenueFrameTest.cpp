// One frame of play from each venue for a person to judge: a story reception of each venue
// played headless by the perfect bot for 40 s, then drawn whole and written
// beside the test's output as venue_<name>.png; tools/art/venue_sheet.py lays them out as
// tools/art/contact/venues.png. Each frame must show a reception in play: the level serving,
// guests seated at its tables and the room drawn under them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/room/TFestraGuest.h"
#include "tests/game/level/bot/BotLevelFixture.h"

namespace {

constexpr int kPlayMs = 40000;

struct TVenueFrame {
  const char* name;
  const char* script;
};

class VenueFrameTest : public BotLevelTest, public ::testing::WithParamInterface<TVenueFrame> {};

TEST_P(VenueFrameTest, AReceptionInPlay) {
  const TVenueFrame& venue = GetParam();
  TGameLevel* level = StartServing(venue.script, PerfectBot());
  ASSERT_NE(level, nullptr) << venue.script;
  TLevelBot bot = Bot(*level, PerfectBot(), 7);
  Play(*level, bot, PerfectBot(), kPlayMs);
  EXPECT_EQ(level->GetState(), TGameLevel::kServing);
  int seated = 0;
  for (const auto& guest : level->GetRoom().GetGuests()) seated += guest->GetTable() ? 1 : 0;
  EXPECT_GE(seated, 4);
  Frame(std::string("venue_") + venue.name + ".png");
  // The room is drawn: the frame holds many colours, not a cleared screen.
  std::set<uint32_t> colours;
  for (int y = 0; y < kHeight && colours.size() < 200; y += 7)
    for (int x = 0; x < kWidth; x += 7) colours.insert(presenter->Pixel(x, y) & 0xFFFFFFu);
  EXPECT_GE(colours.size(), 200u);
  EXPECT_FALSE(Logged("is missing")) << Log();
}

INSTANTIATE_TEST_SUITE_P(Venues, VenueFrameTest,
                         ::testing::Values(TVenueFrame{"1_garden", "scripts/game1.5.lua"},
                                           TVenueFrame{"2_barn", "scripts/game2.5.lua"},
                                           TVenueFrame{"3_seaside", "scripts/game3.5.lua"},
                                           TVenueFrame{"4_ballroom", "scripts/game4.5.lua"},
                                           TVenueFrame{"5_castle", "scripts/game5.5.lua"}),
                         [](const ::testing::TestParamInfo<TVenueFrame>& info) {
                           return std::string("venue") + info.param.name;
                         });

}  // namespace
