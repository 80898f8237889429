// The level's planning set-up: the planning record the selection dialog stored becomes the
// room's food, menu, cake and flowers and the points of the wished-for picks, and serving
// starts; the planning bonus shows on the first serving tick after.
#include "game/fx/TEffectParams.h"
#include "game/level/LevelAssets.h"
#include "game/level/TGameLevel.h"
#include "game/room/TCakeTable.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TItemTable.h"
#include "game/room/TSMenu.h"
#include "game/shell/MenuMusic.h"
#include "game/shell/StringLookup.h"
#include "game/shell/TGameSettings.h"
#include "game/shell/TMetricsRecorder.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/media/TSound.h"

namespace {

constexpr char kMenuBackground[] = "assets/images/food/menu.png";
constexpr char kRewardEffect[] = "fx/fx_planningreward.lua";
constexpr char kRewardLabel[] = "gotPlanningPoints";
constexpr float kRewardX = 66.0f, kRewardY = 80.0f;
// The values the planning set-up hands to the menu entries and the cake table of the
// courses it plans.
constexpr int kPlannedFirst = 3000;
constexpr int kPlannedSecond = 250;
constexpr float kDecorationScale = 1.6666666f;
constexpr int kCakeCourse = 2;

}  // namespace

// Reads the planning record from the stored preferences only when both the settings and their
// preferences exist; otherwise mPlanning.record keeps what it already held. The steps run in
// order: images are resolved before they are handed out, and serving starts last.
void TGameLevel::SetUpPlanning() {
  TGameSettings* settings = TGameSettings::Get();
  if (TPrefs* prefs = settings ? settings->GetPrefs() : nullptr)
    LoadPlanningRecord(*prefs, &mPlanning.record);
  // The second argument is true for a level kind without planning.
  const TPlanningSetup setup = PlanPlanningSetup(mPlanning.record, !mIdentity.kind.HasPlanning());
  // Each stored food image is the resolved picture name of the entry at the same index in
  // setup.foodImages.
  for (size_t i = 0; i < mPlanning.foodImages.size(); ++i)
    mPlanning.foodImages[i] = ResolveAssetName(setup.foodImages[i], TAssetKind::kPicture);

  mPlanning.points = setup.points;
  // Cleared first, so a level without planning, or one that earned no points, never shows the
  // planning bonus.
  mPlanning.rewardPending = false;
  // The points reach the score at once. Only the effect waits for the first serving tick, through
  // rewardPending.
  if (mIdentity.kind.HasPlanning()) {
    if (mPlanning.points > 0) {
      AddScore(mPlanning.points);
      mPlanning.rewardPending = true;
    }
    TMetricsRecorder::Get().SetPlanningCorrectChoices(setup.correctPicks);
    mLevelMetrics.SetInt("PlanningCorrectChoices", setup.correctPicks);
  }

  // Each course's item image is the third of its three food images: course 0 takes index 2, course
  // 1 takes 5, course 2 takes 8. The menu below takes the first image of each course (0, 3, 6).
  for (int course = 0; course < kPlanningCourses; ++course)
    mPlanning.foodItemImages[static_cast<size_t>(course)] =
        mPlanning.foodImages[static_cast<size_t>(3 * course + 2)];
  for (const auto& guest : mRoom.GetGuests()) guest->SetFoodImages(mPlanning.foodImages);
  for (int i = 0; i < kFoodImageCount; ++i)
    mRoom.GetProps().servingTable->SetFoodImage(i, mPlanning.foodImages[static_cast<size_t>(i)]);
  mRoom.GetProps().menu->SetImages(ResolveAssetName(kMenuBackground, TAssetKind::kPicture),
                                   mPlanning.foodImages[0], mPlanning.foodImages[3],
                                   mPlanning.foodImages[6]);
  // The cake table is optional and checked each time it is used; the menu is used unchecked.
  if (mRoom.GetProps().cakeTable) {
    mRoom.GetProps().cakeTable->SetCakeImages(
        ResolveAssetName(setup.cake, TAssetKind::kAnimation),
        ResolveAssetName(setup.tippedCake, TAssetKind::kAnimation));
  }
  // Only planned courses get the planned values. Course 2 also passes them to the cake table when
  // one exists.
  for (int course = 0; course < kPlanningCourses; ++course) {
    if (!setup.plannedCourses[static_cast<size_t>(course)]) continue;
    if (course == kCakeCourse && mRoom.GetProps().cakeTable)
      mRoom.GetProps().cakeTable->SetPlanningTimes(kPlannedFirst, kPlannedSecond);
    mRoom.GetProps().menu->SetEntry(course, kPlannedFirst, kPlannedSecond);
  }

  const TString flowers = ResolveAssetName(setup.flowers, TAssetKind::kPicture);
  // One flower per spot, all sharing one texture; each is kept in mPlanning.flowers.
  for (const TPoint& spot : kPlanningFlowerSpots) {
    std::shared_ptr<TFestraSprite> flower = mRoom.Place(TFestraSprite::Create(0), true, true);
    flower->SetTexture(GetLevelTexture(flowers));
    flower->SetScale(kDecorationScale);
    flower->PlaceAt(spot.x, spot.y, kStoredAnchor);
    flower->SetVisible(true);
    mPlanning.flowers.push_back(flower);
  }

  mFlow.state = kServing;
  mPopups.SetRoot(mRoom.GetSceneRoot().get());
  TakeFocus();
  Invalidate();
  StopMenuMusic();
  if (mLevelMusic) mLevelMusic->Play(true);
  // Resets the tick clock so the first serving tick measures from here, not from the time spent
  // before set-up.
  mFlow.lastTickTime = TPlatform::GetTime();
  PauseAnims(false);
}

// The label is looked up with the points as its argument; for example, 150 points pass "150".
// Clearing rewardPending makes the bonus show once.
void TGameLevel::ShowPlanningReward() {
  TEffectParams params;
  params.text = LookUpString(kRewardLabel, TString::Format("%d", mPlanning.points));
  params.position = TVec2{kRewardX, kRewardY};
  mEffects.Load(ResolveAssetName(kRewardEffect, TAssetKind::kScript), &params);
  if (mIdentity.sounds.planningBonus) mIdentity.sounds.planningBonus->Play(false);
  mPlanning.rewardPending = false;
}
