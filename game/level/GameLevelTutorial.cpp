// The level's side of the tutorial: the hint box that greets a tutorial level until the lesson
// takes over, and the problem a tutorial step may raise on its own.
#include "game/level/HintPicture.h"
#include "game/level/LevelAssets.h"
#include "game/level/TGameLevel.h"
#include "game/level/TVelkaEventList.h"
#include "game/room/THintBox.h"

namespace {

constexpr const char* kChefTableFire = "fx/fx_chef_table_fire.lua";
constexpr const char* kHintFont = "fonts/monotype_corsiva.mvec";
constexpr int kHintFontSize = 14;

}  // namespace

void TGameLevel::SetUpHintBox() {
  mHintBox->SetBackground(GetLevelTexture(kHintPicture));
  const float ink[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  mHintBox->SetStyledText(kHintTextLeft, kHintTextTop, kHintTextWidth, kHintTextHeight, 5,
                          ResolveAssetName(kHintFont, TAssetKind::kFont), kHintFontSize, ink);
  mRoom.GetSceneRoot()->AddChild(mHintBox);
}

void TGameLevel::UpdateHintBox() {
  if (!mHintBox->IsVisible()) return;
  const std::shared_ptr<THintBox>& lesson = mTutorial.GetTextBox();
  if ((lesson && lesson->IsVisible()) || mFlow.guestsSeated > 0) mHintBox->SetVisible(false);
}

// The fight shows at the chef's table on the next tick, its balloon to the left of it.
void TGameLevel::StartBridesMaids() {
  mVelkaEvents.CreateEvent(kDynamicEventCode, 660, 155, 550, 150, 660, 155, kChefTableFire, 0);
}
