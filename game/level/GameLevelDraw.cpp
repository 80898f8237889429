// Drawing the level (the loading box, the effects behind and before the room, the room) and
// the room's depth order.
#include "game/level/TGameLevel.h"
#include "game/level/TLoadingBox.h"
#include "game/room/RoomCodes.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TStatusWidget.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/media/TDrawSpec.h"

// Begin2d is called only when the platform is not already in 2d mode, and End2d only when this
// call began it, so a caller that is already drawing in 2d stays in 2d. If 2d mode cannot be
// entered, nothing is drawn. Later draws paint over earlier ones: the loading box, the back
// effects, the room (skipped while loading) and then the front effects.
void TGameLevel::Draw() {
  TPlatform* platform = TPlatform::GetInstance();
  if (!platform) return;
  const bool began = !platform->IsIn2d() && platform->Begin2d();
  if (!platform->IsIn2d()) return;
  int left = 0, top = 0, right = 0, bottom = 0;
  platform->GetViewport(&left, &top, &right, &bottom);
  const TRect screen = GetScreenRect();
  // For example, a screen rect and a viewport that both start at (0,0) give an origin of
  // (400,300).
  const TDrawSpec spec(TVec2(static_cast<float>(screen.left - left + 400),
                             static_cast<float>(screen.top - top + 300)));
  if (mLoadingBox) mLoadingBox->Draw(spec, -1);
  mBackEffects.Draw(1.0f);
  if (mFlow.state != kLoading) mRoom.GetSceneRoot()->Draw(spec, -1);
  mEffects.Draw(1.0f);
  if (began) platform->End2d();
}

// Always returns true, even when no guest is held.
bool TGameLevel::OnMouseUp(TPoint* point) {
  if ((mFlow.state == kServing || mFlow.state == kClosing) && mHand.GetGuest() && point) {
    // The guest is set half its height below the pointer: a pointer at y 200 and a guest 120 high
    // give y 260.
    mHand.GetGuest()->SetPosition(static_cast<float>(point->x),
                                  static_cast<float>(point->y + mHand.GetGuest()->GetHeight() / 2),
                                  kStoredAnchor);
    OnObjectClicked(mHand.GetGuest().get(), kClickDrop);
  }
  return true;
}

void TGameLevel::SortByDepth(bool force) {
  mRoom.SortByDepth(force, mHand.GetGuest().get());
  // The panel stays under the room and a held guest over it.
  if (mRoom.GetProps().statusWidget) mRoom.GetProps().statusWidget->SetLayer(kStatusPanelLayer);
  if (mHand.GetGuest()) mHand.GetGuest()->SetLayer(kHeldGuestLayer);
}
