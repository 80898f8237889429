// The reception room's props in play: the chef's turns at the kitchen and the love potion the
// player carries.
#include "game/level/TReceptionRoom.h"
#include "game/room/RoomAnchors.h"
#include "game/room/TFestraStateAnim.h"
#include "game/room/TSimpleIcon.h"

void TReceptionRoom::RestChef() {
  if (mProps.chef) mProps.chef->PlayState(TRoomProps::kChefIdle, 1);
}

void TReceptionRoom::AnimateChef(bool ordersWaiting) {
  TFestraStateAnim* chef = mProps.chef.get();
  if (!chef) return;
  if (ordersWaiting) {
    if (!chef->IsAnimationDone() && chef->GetState() != TRoomProps::kChefIdle) return;
    chef->PlayState(
        chef->GetState() == TRoomProps::kChefSpin ? TRoomProps::kChefServe : TRoomProps::kChefSpin,
        1);
  } else if (chef->IsAnimationDone() && chef->GetState() > TRoomProps::kChefIdle) {
    chef->PlayState(TRoomProps::kChefIdle, 1);
  }
}

// The potion is in the room only while it is carried: the scene holds it then.
bool TReceptionRoom::IsLovePotionCarried() const {
  return mProps.lovePotion && mProps.lovePotion->GetParent() == mSceneRoot.get();
}

// Taken up from its icon; it follows the pointer from there.
void TReceptionRoom::TakeUpLovePotion() {
  if (!mProps.lovePotion || IsLovePotionCarried()) return;
  if (mProps.lovePotionIcon) {
    const TRect icon = mProps.lovePotionIcon->GetLocalBounds(-1);
    mProps.lovePotion->PlaceAt((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2,
                               kAnchorCentre);
  }
  mSceneRoot->AddChild(mProps.lovePotion);
}

void TReceptionRoom::MoveLovePotion(TPoint to) {
  if (IsLovePotionCarried()) mProps.lovePotion->PlaceAt(to.x, to.y, kAnchorCentre);
}

void TReceptionRoom::PutAwayLovePotion() {
  if (IsLovePotionCarried()) mSceneRoot->RemoveChild(mProps.lovePotion.get());
}
