// The planning set-up on the level harness: a selection screen with known wishes, played
// through the selection dialog, pays the level the wished picks and sets its food, menu, cake
// and flowers; the bonus shows once on the first serving tick; the pause menu's actions.
#include <gtest/gtest.h>

#include "game/level/PlanningRecord.h"
#include "game/room/TCakeTable.h"
#include "game/room/TSMenu.h"
#include "game/room/TScoreTable.h"
#include "game/room/TStatusWidget.h"
#include "tests/game/level/LevelFixture.h"
#include "tvlib/media/TAnimatedTexture.h"

namespace {

class LevelPlanningTest : public LevelTest {
 protected:
  // The story level 1.2 at its introduction, with the selection screen of known wishes.
  TGameLevel* Introduce() {
    PutFixture("selection_test.lua", "scripts/selection scripts/selection1.2.lua");
    TGameLevel* level = StartLoaded("level_basic.lua", "scripts/game1.2.lua");
    if (!level) return nullptr;
    level->SetGuestsTotal(10);  // guests to come: serving goes on
    RunTicks(1);
    Message(level, "lets_plan_festra");
    return level;
  }
  // Picks in the open selection dialog, orders, and lets the reveal run out.
  void PlanAndOrder(const char* picks) {
    Script().DoLuaString((std::string(picks) + " PlaceOrder()").c_str());
    for (int i = 0; i < 300 && Manager().GetTopModal()->FindChild("selection", -1); ++i)
      RunTicks(1);
    RunTicks(1);  // the level, on top again, takes the record over
  }
  static TString Picture(const char* name) { return ResolveAssetName(name, TAssetKind::kPicture); }
  int Score(TGameLevel* level) { return level->GetRoom().GetProps().headTable->GetCoupleScore(); }
};

TEST_F(LevelPlanningTest, TheWishedPicksPayTheirBonusAndSetTheFoodTheCakeAndTheFlowers) {
  TGameLevel* level = Introduce();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->GetState(), TGameLevel::kPlanningChoice);
  // Roses (wished), the roast (not wished, value 0) and the cake of value 3 (wished).
  PlanAndOrder("Select(1, 2) Select(2, 1) Select(3, 1)");
  EXPECT_EQ(level->GetState(), TGameLevel::kServing);
  EXPECT_EQ(Prefs().GetInt(kSelectionDoneKey, -1, -1), 0);
  EXPECT_EQ(level->GetPlanningRecord().correct, (std::array<int32_t, 3>{1, 0, 1}));
  EXPECT_EQ(level->GetPlanningPoints(), 200);
  EXPECT_EQ(Score(level), 200);
  EXPECT_EQ(level->GetRoom().GetProps().statusWidget->GetScore(), 200);

  const TFoodImages& food = level->GetFoodImages();
  EXPECT_EQ(food[0], Picture("assets/images/food/app3full"));  // no appetizer row: the default
  EXPECT_EQ(food[3], Picture("assets/images/food/Dinner1Full"));
  EXPECT_EQ(food[5], Picture("assets/images/food/item_dinner1"));
  EXPECT_EQ(food[6], Picture("assets/images/food/Cake1Full"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(level->GetRoom().GetProps().menu->GetIcon(i)->GetTexture(),
              GetLevelTexture(food[static_cast<size_t>(3 * i)]));
  }
  EXPECT_EQ(level->GetRoom().GetProps().menu->GetEntry(0).first,
            0);  // only planned courses have entries
  EXPECT_EQ(level->GetRoom().GetProps().menu->GetEntry(1).first, 3000);
  EXPECT_EQ(level->GetRoom().GetProps().menu->GetEntry(2).second, 250);
  EXPECT_EQ(level->GetRoom().GetProps().cakeTable->GetCake()->GetTexture(),
            GetLevelAnimation(ResolveAssetName("assets/images/Festra Panning/cakeRose.xml",
                                               TAssetKind::kAnimation)));

  const auto& flowers = level->GetPlanningFlowers();
  ASSERT_EQ(flowers.size(), 9u);
  const auto& depth = level->GetRoom().GetDepthObjects();
  for (size_t i = 0; i < flowers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(flowers[i]->GetTexture(),
              GetLevelTexture(Picture("assets/images/Festra Panning/small_PLANNER_Flowers01")));
    EXPECT_NE(flowers[i]->GetTexture(), nullptr);
    EXPECT_EQ(flowers[i]->GetParent(), level->GetRoom().GetSceneRoot().get());
    EXPECT_TRUE(flowers[i]->IsVisible());
    EXPECT_NE(std::find(depth.begin(), depth.end(), flowers[i]), depth.end());
  }
  EXPECT_EQ(flowers[0]->GetPosition().x, 765);
  EXPECT_EQ(flowers[8]->GetPosition().y, 490);
  EXPECT_FLOAT_EQ(flowers[4]->GetScale(), 1.6666666f);

  // The bonus shows on the next serving tick, once.
  EXPECT_TRUE(level->IsPlanningRewardPending());
  const int effects = level->GetEffects().GetCount();
  const int bonus = Plays("audio/sfx/bonus_points.ogg");
  RunTicks(1);
  EXPECT_FALSE(level->IsPlanningRewardPending());
  EXPECT_GT(level->GetEffects().GetCount(), effects);
  EXPECT_EQ(Plays("audio/sfx/bonus_points.ogg"), bonus + 1);
  RunTicks(3);
  EXPECT_EQ(Plays("audio/sfx/bonus_points.ogg"), bonus + 1);
  Frame("level_planned.png");
}

TEST_F(LevelPlanningTest, NoWishedPickPaysNothingAndShowsNoBonus) {
  TGameLevel* level = Introduce();
  ASSERT_NE(level, nullptr);
  PlanAndOrder("Select(1, 1) Select(2, 1) Select(3, 2)");
  EXPECT_EQ(level->GetState(), TGameLevel::kServing);
  EXPECT_EQ(level->GetPlanningPoints(), 0);
  EXPECT_EQ(Score(level), 0);
  EXPECT_FALSE(level->IsPlanningRewardPending());
  EXPECT_EQ(level->GetPlanningFlowers()[0]->GetTexture(),
            GetLevelTexture(Picture("assets/images/Festra Panning/small_PLANNER_Flowers04")));
  const int bonus = Plays("audio/sfx/bonus_points.ogg");
  RunTicks(2);
  EXPECT_EQ(Plays("audio/sfx/bonus_points.ogg"), bonus);
}

TEST_F(LevelPlanningTest, WithoutItsSelectionScriptTheRoomIsSetUpWithTheLastRecord) {
  StorePlanningRecord(Prefs(), TPlanningRecord{{4, 4, 4}, {0, 0, 0}, {1, 1, 1}});
  // Every shipped story level has its selection screen: a level past the story has none.
  TGameLevel* level =
      StartEdited("level_bare.lua", "scripts/game2.13.lua", "level = 3", "level = 13");
  ASSERT_NE(level, nullptr);
  RunTicks(TGameLevel::kLastLoadStep + 2);
  Continue(level);
  EXPECT_EQ(level->GetState(), TGameLevel::kServing);
  EXPECT_EQ(level->GetPlanningFlowers().size(), 9u);
  EXPECT_EQ(level->GetPlanningPoints(), 300);  // honeymoon picks change nothing but still pay
}

TEST_F(LevelPlanningTest, ThePauseMenuActions) {
  TGameLevel* level = Introduce();
  ASSERT_NE(level, nullptr);
  Script().DoLuaString("PauseAction(1701)");
  EXPECT_TRUE(Logged("Sorry, no metamap."));
  EXPECT_EQ(level->GetState(), TGameLevel::kPlanningChoice);
  Script().DoLuaString("PauseAction(1702)");  // unknown: nothing
  EXPECT_EQ(level->GetState(), TGameLevel::kPlanningChoice);
  const size_t modals = Manager().GetModalStack().size();
  Script().DoLuaString("PauseAction(1704)");  // quit: the level goes with the choice over it
  EXPECT_EQ(Manager().GetModalStack().size(), modals - 2);
}

}  // namespace
