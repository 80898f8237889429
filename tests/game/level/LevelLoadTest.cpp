// The level's loading: a level script opened as the game opens it loads in ten steps, one a
// tick, with the designed progress, reads its tables (or their defaults) and reaches its
// introduction.
#include <gtest/gtest.h>

#include "game/level/LevelSettings.h"
#include "game/level/LevelTables.h"
#include "game/level/TLoadingBox.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TItemTable.h"
#include "game/room/TLevelDisplay.h"
#include "game/room/TScoreBoard.h"
#include "game/room/TScoreMeter.h"
#include "game/room/TStatusWidget.h"
#include "game/shell/ScreenSize.h"
#include "tests/game/level/LevelFixture.h"
#include "tvlib/core/TAsset.h"
#include "tvlib/media/TAnimatedTexture.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TText.h"

namespace {

class LevelLoadTest : public LevelTest {
 protected:
  // Serves the level and checks its status panel's texts, the level's reading `levelText`.
  void CheckStatusPanel(const char* script, const char* levelText, const char* frame);
};

TEST_F(LevelLoadTest, LoadsStepByStepWithTheDesignedProgressAndReachesTheIntro) {
  PutFixture("level_basic.lua", "scripts/game1.2.lua");
  TGameLevel* level = StartLevel("assets/scripts/game1.2.lua");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetState(), TGameLevel::kLoading);
  TWindow* pause = Manager().GetTopModal()->FindChild("pause", -1);
  ASSERT_NE(pause, nullptr);
  const int progress[] = {1, 2, 3, 5, 6, 7, 9, 10, 11, 13};
  for (int step = 1; step <= 10; ++step) {
    RunTicks(1);
    SCOPED_TRACE(step);
    EXPECT_EQ(level->GetLoadStep(), step);
    EXPECT_EQ(level->GetLoadingBox()->GetProgressBar()->GetCurrentFrame(), progress[step - 1]);
    EXPECT_EQ(pause->IsVisible(), step == 10);
    EXPECT_EQ(level->GetState(), step == 10 ? TGameLevel::kIntro : TGameLevel::kLoading);
  }
  RunTicks(1);
  EXPECT_EQ(level->GetLevelDialog().GetParent(), level);
  EXPECT_TRUE(level->GetRoom().GetSceneRoot()->IsVisible());
  EXPECT_FALSE(level->GetLoadingBox()->IsVisible());
}

TEST_F(LevelLoadTest, ReadsTheScriptsTables) {
  TGameLevel* level = StartLoaded("level_basic.lua", "scripts/game1.2.lua");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetVenue(), 1);
  EXPECT_EQ(level->GetLevel(), 2);
  EXPECT_FALSE(level->GetKind().IsEndless());
  EXPECT_EQ(level->GetSettings().passScore, 50);
  EXPECT_EQ(level->GetSettings().lastRequest, 2);
  EXPECT_FALSE(level->GetSettings().needMatchBeforeDance);
  EXPECT_EQ(level->GetSettings().guestRequestTablePercent, 50);  // venue 1 of the global array
  EXPECT_EQ(level->GetSpeeds().serverSpeed[2], 400.0f);
  EXPECT_EQ(level->GetSpeeds().plannerSpeed[0], 200.0f);
  EXPECT_EQ(level->GetMusicName(), "assets/audio/music/venue1_garden.ogg");
  EXPECT_EQ(level->GetRoom().GetLooks().headIcons.size(), 2u);
  EXPECT_EQ(level->GetRoom().GetLooks().highlightImages.size(), 1u);
  EXPECT_EQ(level->GetRoom().GetLooks().images[0][0], "images/character/guests/female01_idle.xml");
  EXPECT_EQ(level->GetRoom().GetLooks().images[9][7], "images/character/guests/aunt_problem.xml");
  EXPECT_EQ(level->GetRoom().GetLooks().images[0][7], "");
  EXPECT_EQ(level->GetRoom().GetLooks().clickAreas[3], (std::array<int, 4>{10, 0, 40, 80}));
  EXPECT_EQ(level->GetReseatTimes(), (std::deque<int>{3000}));
  ASSERT_EQ(level->GetVelkaEvents().GetEvents().size(), 1u);
  EXPECT_EQ(level->GetVelkaEvents().GetEvents().front().effectPath, "fx/fx_kiss.lua");

  ASSERT_EQ(level->GetRoom().GetTables().size(), 1u);
  const auto& table = level->GetRoom().GetTables().front();
  EXPECT_EQ(table->GetChairCount(), 4);
  EXPECT_EQ(table->GetColorId(), 0);
  EXPECT_GT(table->GetWidth(), 0);  // "Assets/Images/Table/Table4" found its picture
  EXPECT_NE(table->GetMark()->GetTexture(), nullptr);

  // The heroine first, then the one server.
  ASSERT_EQ(level->GetRoom().GetWaitresses().size(), 2u);
  EXPECT_EQ(level->GetRoom().GetWaitresses()[0], level->GetRoom().GetPlanner());
  EXPECT_EQ(level->GetRoom().GetPlanner()->GetStartPosition().x, 116);
  EXPECT_EQ(level->GetRoom().GetPlanner()->GetStartPosition().y, 535);
  EXPECT_EQ(level->GetRoom().GetWaitresses()[1]->GetStartPosition().x, 630);
  EXPECT_EQ(level->GetRoom().GetWaitresses()[1]->GetStartPosition().y, 270);
  // Two of the three glasses show the two mood boosts.
  ASSERT_EQ(level->GetRoom().GetChampagneGlasses().size(), 3u);
  EXPECT_TRUE(level->GetRoom().GetChampagneGlasses()[1]->IsVisible());
  EXPECT_FALSE(level->GetRoom().GetChampagneGlasses()[2]->IsVisible());
  // Every slot of the serving table was ordered from the kitchen, 2 s each without upgrades.
  const int slots = level->GetRoom().GetProps().servingTable->GetSlotCount();
  ASSERT_EQ(static_cast<int>(level->GetKitchenOrders().size()), slots);
  EXPECT_EQ(level->GetKitchenOrders().front().delay, 2000);
  EXPECT_EQ(level->GetKitchenOrders().front().food,
            level->GetRoom().GetProps().servingTable->GetSlotKind(0) + 1);
  EXPECT_NE(level->GetRoom().GetProps().boostMeter, nullptr);
  EXPECT_NE(level->GetSounds().bonus, nullptr);
  EXPECT_NE(level->GetSounds().gameClick2, nullptr);
  EXPECT_EQ(Plays("assets/audio/music/venue1_garden.ogg", false), 1);
}

TEST_F(LevelLoadTest, AScriptWithoutTheOptionalTablesLoadsWithTheDefaults) {
  TGameLevel* level = StartLoaded("level_bare.lua", "scripts/game2.3.lua");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetState(), TGameLevel::kIntro);
  EXPECT_EQ(level->GetVenue(), 2);
  EXPECT_EQ(level->GetLevel(), 3);
  const TLevelSettings defaults;
  for (const TIntSettingKey& key : IntSettingKeys()) {
    if (std::string(key.key) == "map" || std::string(key.key) == "level" ||
        std::string(key.key) == "guestRequestTablePercent")
      continue;
    SCOPED_TRACE(key.key);
    EXPECT_EQ(level->GetSettings().*key.member, defaults.*key.member);
  }
  EXPECT_TRUE(level->GetSettings().needMatchBeforeDance);
  EXPECT_EQ(level->GetSettings().guestRequestTablePercent, 0);
  EXPECT_EQ(level->GetSpeeds().serverSpeed[0], 0.0f);
  EXPECT_EQ(level->GetMusicName(), "assets/audio/music/Big Band 1.ogg");
  EXPECT_TRUE(level->GetRoom().GetTables().empty());
  EXPECT_TRUE(level->GetRoom().GetLooks().headIcons.empty());
  EXPECT_EQ(level->GetRoom().GetWaitresses().size(), 2u);  // the heroine and the default one server
  EXPECT_EQ(level->GetRoom().GetProps().boostMeter, nullptr);
}

// A level script asks for its servers; the room holds four, so no script can make the loader
// add servers without end or start one outside the room. The heroine comes first in the list.
TEST_F(LevelLoadTest, ALevelMakesAtMostTheServersTheRoomHolds) {
  const struct {
    const char* asked;
    size_t made;
  } cases[] = {{"0", 0}, {"3", 3}, {"4", 4}, {"5", 4}, {"1e9", 4}, {"-7", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    TGameLevel* level = StartEdited("level_basic.lua", "scripts/game1.2.lua", "numServers = 1",
                                    std::string("numServers = ") + c.asked);
    ASSERT_NE(level, nullptr);
    RunTicks(TGameLevel::kLastLoadStep + 1);
    ASSERT_EQ(level->GetRoom().GetWaitresses().size(), c.made + 1);
    for (const auto& server : level->GetRoom().GetWaitresses())
      EXPECT_LT(server->GetStartPosition().x, kScreenWidth);
  }
}

// Numbers beyond int's range (a damaged or hostile level script) take the script runtime's one
// conversion, clamped to int, never an undefined one; beyond 64 bits that is the lowest int.
TEST(LevelSettingsRead, NumbersBeyondIntAreClamped) {
  TScript script;
  script.DoLuaString("levelSetting = { totalTime = 1e12, map = -1e12 } numServers = 1e300");
  std::unique_ptr<TLuaTable> table(script.GetGlobalTable("levelSetting"));
  const TLevelSettings settings = ReadLevelSettings(table.get());
  EXPECT_EQ(settings.totalTime, std::numeric_limits<int>::max());
  EXPECT_EQ(settings.map, std::numeric_limits<int>::min());
  EXPECT_EQ(GlobalIntOr(&script, "numServers", 1), std::numeric_limits<int>::min());
  EXPECT_EQ(GlobalIntOr(&script, "missing", 7), 7);
}

// The same holds for every number of the level's tables: a guest table's place, a guest's
// waits and likes, the reseating times, the scripted problems and the endless settings.
TEST(LevelTablesRead, NumbersBeyondIntAreClamped) {
  TScript script;
  script.DoLuaString(
      "gameObject = { availableTables = { { tableID = 1e300, x = 1e12, y = -1e12 } },"
      "  guestList = { { type = 1e10, waitBeforeCake = 1e12, likes = { 1e12, 3 } } },"
      "  reseatingList = { 1e12, -1e12, -1000 }, velkaEvents = { { x = 1e12, delay = -1e12 } } }"
      "levelSetting = { passScore = { 1e12 } } guestRequestTablePercent = { 1e12 }"
      "levelSetting1 = { guestListPercentage = { auntPercent = 1e12 },"
      "  guestAttributes = { tolerance = { -1e12, 1e12 } } }");
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  std::unique_ptr<TLuaTable> gameObject(script.GetGlobalTable("gameObject"));
  std::unique_ptr<TLuaTable> tables(gameObject->GetTable("availableTables"));
  const std::vector<TGuestTableEntry> read = ReadGuestTables(tables.get());
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].x, kMax);
  EXPECT_EQ(read[0].y, kMin);
  EXPECT_EQ(read[0].tableId, kMin);  // beyond 64 bits
  std::unique_ptr<TLuaTable> list(gameObject->GetTable("guestList"));
  const std::vector<TGuestEntry> guests = ReadGuestList(list.get());
  ASSERT_EQ(guests.size(), 1u);
  EXPECT_EQ(guests[0].type, kMax);
  EXPECT_EQ(guests[0].stepTimes[4], kMax);
  EXPECT_EQ(guests[0].stepTimes[0], TGuestEntry::kDefaultStepMs);
  EXPECT_EQ(guests[0].likes, (std::vector<int>{kMax, 3}));
  std::unique_ptr<TLuaTable> reseats(gameObject->GetTable("reseatingList"));
  EXPECT_EQ(ReadReseatTimes(reseats.get()), (std::vector<int>{kMax, kMin}));
  const std::vector<TVelkaEventEntry> events = ReadVelkaEvents(gameObject.get());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].x, kMax);
  EXPECT_EQ(events[0].delay, kMin);
  EXPECT_EQ(ReadRequestTablePercent(&script, 1), kMax);
  bool complete = false;
  const TEndlessSettings endless = ReadEndlessSettings(&script, &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(endless.passScore, kMax);
  EXPECT_EQ(endless.typePercent[9], kMax);
  EXPECT_EQ(endless.attributeRanges[0], (std::array<int, 2>{kMin, kMax}));
}

TEST_F(LevelLoadTest, AMissingLevelScriptLeavesTheScreenUnderIt) {
  const size_t before = Manager().GetModalStack().size();
  EXPECT_EQ(StartLevel("assets/scripts/game6.4.lua"), nullptr);
  EXPECT_EQ(Manager().GetModalStack().size(), before);
  EXPECT_TRUE(Logged("no level script 'assets/scripts/game6.4.lua'"));
}

// A script that fails, before or after it built its level window, leaves no level: the
// screen under it stays, and a message tells the player until its button is pressed.
TEST_F(LevelLoadTest, AFailingLevelScriptLeavesTheScreenUnderItWithAMessage) {
  const std::string basic = ReadWholeFile(std::string(TV_TEST_DATA) + "/level/level_basic.lua");
  struct TCase {
    const char* name;
    std::string script;
    const char* logged;
  };
  const TCase cases[] = {
      {"before its window", "levelSetting = { map = 4 }\nthis is not lua\n", "built no level"},
      {"after its window", basic + "\nerror(\"the reception breaks\")\n",
       "failed after building its level"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    PutAsset("scripts/game4.5.lua", c.script);
    const size_t before = Manager().GetModalStack().size();
    EXPECT_EQ(StartLevel("assets/scripts/game4.5.lua"), nullptr);
    Manager().DeletePending();
    EXPECT_TRUE(Logged(c.logged));
    ASSERT_EQ(Manager().GetModalStack().size(), before + 1);
    TModalWindow* message = Manager().GetTopModal();
    EXPECT_EQ(message->FindChild("GameWindow", -1), nullptr);
    auto* body = dynamic_cast<TText*>(message->FindChild("body", -1));
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->GetText().Find("could not be set up"), -1) << body->GetText().c_str();
    Frame(std::string("broken_level_") + (c.logged[0] == 'b' ? "before" : "after") + ".png");
    ASSERT_TRUE(ClickButton("ok"));
    Manager().DeletePending();
    EXPECT_EQ(Manager().GetModalStack().size(), before);
  }
}

// The shipped first level, from the game's package, loads through its ten steps.
TEST_F(LevelLoadTest, TheFirstLevelOfTheGameLoads) {
  TGameLevel* level = StartLevel("assets/scripts/game1.1.lua");
  ASSERT_NE(level, nullptr);
  RunTicks(TGameLevel::kLastLoadStep + 1);
  EXPECT_EQ(level->GetState(), TGameLevel::kIntro);
  EXPECT_EQ(level->GetVenue(), 1);
  EXPECT_EQ(level->GetLevel(), 1);
  EXPECT_EQ(level->GetSettings().lastRequest, 4);
  EXPECT_EQ(level->GetRoom().GetTables().size(), 2u);
  for (const auto& table : level->GetRoom().GetTables()) EXPECT_GT(table->GetWidth(), 0);
  EXPECT_EQ(level->GetSpeeds().serverSpeed[0], 300.0f);
  EXPECT_EQ(level->GetRoom().GetLooks().headIcons.size(), 10u);
  EXPECT_EQ(level->GetRoom().GetLooks().images[4][6], "images/character/guests/male01_upset.xml");
  EXPECT_NE(level->GetSounds().seat, nullptr);
  EXPECT_NE(level->GetRoom().GetPlanner()->GetWidth(), 0);
  RunTicks(1);
  Frame("level_game1.1_intro.png");
  EXPECT_FALSE(Logged("is missing"));
}

// A late level's heaviest steps, its guests (step 7) and its characters (step 8), would read
// scores of animations in one frame each: the frames of steps 1, 2 and 6 read them ahead, and
// that of step 4 the introduction's background, so that those steps read little of their own
// and every frame of the load stays short. The level has the same art once loaded.
TEST_F(LevelLoadTest, TheHeavyStepsArtIsReadAheadInTheLightFrames) {
  TGameLevel* level = StartLevel("assets/scripts/game5.9.lua");
  ASSERT_NE(level, nullptr);
  TAssetManager& assets = *GetAssetManager();
  auto cached = [&](const TString& animation) {
    return assets.Find(TAnimatedTexture::MakeKey(animation, "", "")) != nullptr;
  };
  std::vector<int> read;  // the art each frame read
  for (int step = 0; step <= TGameLevel::kLastLoadStep; ++step) {
    const int before = assets.GetCount();
    if (step == 7) {  // everything the guests and the characters take is there
      for (const auto& type : level->GetRoom().GetLooks().images) {
        for (const TString& name : type) {
          if (name.Length() > 0) {
            EXPECT_TRUE(cached(name)) << name.c_str();
          }
        }
      }
      for (const TString& state : TReceptionRoom::PlannerStates())
        EXPECT_TRUE(cached(state)) << state.c_str();
      for (const TString& state : TFestraWaitress::LookStates(0))
        EXPECT_TRUE(cached(state)) << state.c_str();
    }
    RunTicks(1);
    read.push_back(assets.GetCount() - before);
  }
  EXPECT_EQ(level->GetState(), TGameLevel::kIntro);
  SCOPED_TRACE(testing::PrintToString(read));
  EXPECT_GT(read[1], 20);  // a share of the characters
  EXPECT_GT(read[2], 20);
  EXPECT_GT(read[6], 20);
  EXPECT_LT(read[7], 40);  // the tables and the guests' icons, none of their animations
  EXPECT_LT(read[8], 35);  // the props around the room
  for (const int count : read) EXPECT_LT(count, 50);
  EXPECT_FALSE(Logged("is missing"));
}

// The status panel of a shipped level lays its texts out each on one line in a place of its own
// inside the panel, the longest ones too: a two-digit level, five-digit score and goal; the
// endless reception's names its goal step, not a story level.
TEST_F(LevelLoadTest, TheStatusPanelShowsEachTextInItsOwnPlace) {
  struct TCase {
    const char* script;
    const char* level;
    const char* frame;
  };
  for (const TCase& c :
       {TCase{"assets/scripts/game5.10.lua", "Level: 5.10", "level_game5.10_status_panel.png"},
        TCase{"assets/scripts/arcade5.lua", "Endless 1", "level_endless_status_panel.png"}}) {
    SCOPED_TRACE(c.script);
    CheckStatusPanel(c.script, c.level, c.frame);
    while (Manager().GetTopModal()) Manager().PopModal();
    RunTicks(1);
  }
}

void LevelLoadTest::CheckStatusPanel(const char* script, const char* levelText, const char* frame) {
  TGameLevel* level = ServeStarted(StartLevel(script));
  ASSERT_NE(level, nullptr);
  TStatusWidget& panel = *level->GetRoom().GetProps().statusWidget;
  EXPECT_EQ(panel.GetLevelDisplay()->GetText(), TString(levelText));
  panel.ShowAward(88888, 88888);
  panel.SetGoalStage(88888);
  // In the panel's co-ordinates.
  const TRect inside{0, 0, panel.GetWidth(), panel.GetHeight()};
  auto within = [&](const TRect& r) {
    return r.left >= inside.left && r.right <= inside.right && r.top >= inside.top &&
           r.bottom <= inside.bottom;
  };
  const TFestraText* texts[] = {panel.GetLevelDisplay().get(), panel.GetScoreBoard().get(),
                                panel.GetGoalText().get()};
  for (const TFestraText* text : texts) {
    SCOPED_TRACE(text->GetText().c_str());
    EXPECT_EQ(text->GetLineCount(), 1);
    const TRect box = text->GetTextBounds();
    EXPECT_TRUE(within(box));
    for (const TFestraText* other : texts) {
      const TRect b = other->GetTextBounds();
      if (other == text) continue;
      EXPECT_TRUE(box.right <= b.left || b.right <= box.left || box.bottom <= b.top ||
                  b.bottom <= box.top)
          << other->GetText().c_str();
    }
  }
  const TRect meter = panel.GetMeter()->GetLocalBounds(-1);
  EXPECT_TRUE(meter.left >= 0 && meter.right <= panel.GetScoreBoard()->GetTextBounds().left);
  RunTicks(1);
  Frame(frame);
}

}  // namespace
