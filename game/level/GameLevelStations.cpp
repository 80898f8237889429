// The heroine's champagne (a mood boost for every guest, one glass at a time), the wine glass
// a server fetches from the wine table, and the servers the loader adds at their places.
#include "game/level/LevelAssets.h"
#include "game/level/TGameLevel.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/RoomLayers.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TRequestItem.h"
#include "game/shell/ScreenSize.h"
#include "tvlib/media/TSound.h"

namespace {

constexpr float kServerScale = 1.6666666f;
constexpr int kServerLeft = 630, kServerSpacing = 50, kServerTop = 270;
// Checked at compile time: the last server, index kMaxServers - 1, starts at kServerLeft plus
// kServerSpacing times that index, so raising kMaxServers or the spacing stops the build rather
// than placing a server off the screen.
static_assert(kServerLeft + kServerSpacing * (TGameLevel::kMaxServers - 1) < kScreenWidth,
              "every server the level may make starts inside the room");
constexpr const char* kWineGlass = "assets/images/food/wineglass";
constexpr const char* kServerMarker = "assets/images/orangeArrow";

// True for eating and for every animation code from kAnimHappy through kAnimProblem inclusive, so
// it relies on those codes being numbered one after another.
bool IsSeatedActivity(int state) {
  return state == kAnimEating || (state >= kAnimHappy && state <= kAnimProblem);
}

}  // namespace

// The table shows one glass per boost left, at most three: a level with more boosts than
// glasses spends the extra boosts without a glass to take away.
void TGameLevel::ServeChampagne(TFestraWaitress* waitress) {
  // The table's mark count drops before the waitress is checked, so the shown glasses go down by
  // one on every call, including calls refused below.
  if (mRoom.GetProps().champagneTable)
    mRoom.GetProps().champagneTable->SetMarkCount(mRoom.GetProps().champagneTable->GetMarkCount() -
                                                  1);
  if (!waitress) return;
  // Only the planner may pour, and only while boosts remain; any other waitress, or the planner
  // with none left, has her queue cleared and no boost is spent.
  if (waitress != mRoom.GetPlanner().get() || mFlow.numMoodBoosts <= 0) {
    waitress->ClearQueue();
    return;
  }
  --mFlow.numMoodBoosts;
  // Boosts are spent from the top down, so the glass at the new count goes: with 5 boosts and 3
  // glasses the first two pours leave 4 and 3, neither below 3, and no glass goes; the third
  // leaves 2 and takes glass 2.
  if (mFlow.numMoodBoosts < static_cast<int>(mRoom.GetChampagneGlasses().size())) {
    const auto& glass = mRoom.GetChampagneGlasses()[mFlow.numMoodBoosts];
    // The glass is detached only while it still hangs from the scene root, so a glass already
    // taken off is not removed again.
    if (glass->GetParent() == mRoom.GetSceneRoot().get())
      mRoom.GetSceneRoot()->RemoveChild(glass.get());
  }
  mRoom.GetPlanner()->SetBusy(true);
  StartEffect("fx/fx_champagne_mood_boost.lua", nullptr);
  BoostAllMoods();
}

void TGameLevel::BoostAllMoods() {
  mTutorial.PostEvent("MOOD_BOOST", 0);
  for (const auto& guest : mRoom.GetGuests()) {
    // Guests that are eating, in a happy-to-problem animation, or frozen get neither the boost nor
    // the effect.
    if (IsSeatedActivity(guest->GetState()) || guest->GetSpecialState() == kSpecialFrozen) continue;
    guest->BoostMood();
    const TPoint anchor = guest->GetAnchorPoint();
    // The effect starts over the guest's horizontal middle, 10 pixels above its anchor: a guest
    // anchored at (300, 400) and 50 wide gets it at (325, 390).
    const TVec2 at(static_cast<float>(anchor.x + guest->GetWidth() / 2),
                   static_cast<float>(anchor.y - 10));
    StartEffect("fx/fx_guest_is_happier.lua", &at);
  }
}

void TGameLevel::ServeWineGlass(TFestraWaitress* waitress) {
  // Levels without a wine table ignore the call before the table's mark count is touched.
  if (!mIdentity.useWineTable) return;
  if (mRoom.GetProps().wineTable)
    mRoom.GetProps().wineTable->SetMarkCount(mRoom.GetProps().wineTable->GetMarkCount() - 1);
  if (!waitress) return;
  // A server carries up to two items; the glass needs one empty hand, and any other role or a
  // full-handed server has its queue cleared instead.
  const bool freeHand = !waitress->GetFirstItem() || !waitress->GetSecondItem();
  if (waitress->GetRole() != TFestraWaitress::kServer || !freeHand) {
    waitress->ClearQueue();
    return;
  }
  auto glass = TRequestItem::Create(0);
  glass->SetImage(kWineGlass, false);
  glass->SetObjectType(kItemDrink);
  glass->SetItemKind(kItemDrink);
  // The first hand is filled before the second, so a server holding something only in the second
  // hand gets the glass in the first.
  if (!waitress->GetFirstItem()) {
    waitress->SetFirstItem(glass);
  } else {
    waitress->SetSecondItem(glass);
  }
  if (mIdentity.sounds.pickupFood) mIdentity.sounds.pickupFood->Play(false);
}

void TGameLevel::AddServer(int look) {
  // Once numServers servers exist, further calls do nothing; serversMade both counts them and
  // gives each new server its index.
  if (mFlow.serversMade >= mIdentity.numServers) return;
  const int index = mFlow.serversMade++;
  auto server = mRoom.Place(TFestraWaitress::Create(kServerLayer), true, true);
  server->SetScale(kServerScale);
  server->SetLook(look);
  server->SetRole(TFestraWaitress::kServer);
  server->SetObstacles(kScreenRect, mRoom.GetObstacles());
  server->SetSpeed(mUpgraded.serverSpeed);
  server->SetQueueLimit(mIdentity.settings.waitressMaxQueue);
  server->PlayAction(TFestraWaitress::kActionIdle, 1);
  server->SetMarkerImage(ResolveAssetName(kServerMarker, TAssetKind::kPicture));
  // Servers line up left to right 50 pixels apart from x 630: the third made, index 2, starts at
  // (730, 270).
  server->SetStartPosition(kServerLeft + kServerSpacing * index, kServerTop);
  mRoom.GetWaitresses().push_back(server);
}
