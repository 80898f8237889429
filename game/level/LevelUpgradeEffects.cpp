// What one owned upgrade does to a level: more points for a course, a song, a drink or a
// dance, comfier chairs with more patience, a larger serving table (endless), and faster
// servers or heroine. The stored slots are walked elsewhere; this is one id's effect.
#include "game/level/LevelAssets.h"
#include "game/level/TGameLevel.h"
#include "game/level/UpgradeRules.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TItemTable.h"

namespace {

constexpr int kCoursePoints = 10;
constexpr int kMusicPoints = 20;
constexpr int kDancePoints = 10;
constexpr int kChairPatienceMs = 4000;

}  // namespace

// In the endless reception a speed upgrade reaches the characters already walking: the
// servers take the servers' speed and the heroine (the first character) hers.
void TGameLevel::ApplyUpgrade(int id) {
  switch (id) {
    case kUpgradeTastierAppetizer:
    case kUpgradeTastierAppetizer2:
      mUpgraded.points.appetizer += kCoursePoints;
      break;
    case kUpgradeTastierDinner:
    case kUpgradeTastierDinner2:
      mUpgraded.points.dinner += kCoursePoints;
      break;
    case kUpgradeComfyChairs:
    case kUpgradeComfyChairs2:
      mUpgraded.chairImage = ResolveAssetName(kComfyChairImage, TAssetKind::kPicture);
      mRoom.SetChairImages(mUpgraded.chairImage);
      mUpgraded.patienceBonus += kChairPatienceMs;
      break;
    case kUpgradeFancyCake:
    case kUpgradeFanciestCake:
      mUpgraded.points.cake += kCoursePoints;
      break;
    case kUpgradeLargerChefTable:
    case kUpgradeLargerChefTable2:
      if (mIdentity.kind.TakesUpgradesInPlay() && mRoom.GetProps().servingTable)
        mRoom.GetProps().servingTable->ChangeUpgradeLevel(++mUpgraded.servingTableUpgrade);
      break;
    case kUpgradeBand:
    case kUpgradeAwesomeBand:
      mUpgraded.points.song += kMusicPoints;
      break;
    case kUpgradeRefreshingDrinks:
    case kUpgradeRefreshingDrinks2:
      mUpgraded.points.drink += kMusicPoints;
      break;
    case kUpgradeBetterDancing:
    case kUpgradeBetterDancing2:
      mUpgraded.points.dance += kDancePoints;
      break;
    case kUpgradeSpeedierServers:
    case kUpgradeSpeedierServers2: {
      const int step = id == kUpgradeSpeedierServers ? 1 : 2;
      mUpgraded.serverSpeed +=
          mIdentity.speeds.serverSpeed[step] - mIdentity.speeds.serverSpeed[step - 1];
      if (!mIdentity.kind.TakesUpgradesInPlay()) break;
      for (const auto& waitress : mRoom.GetWaitresses()) {
        if (waitress->GetRole() == TFestraWaitress::kServer)
          waitress->SetSpeed(mUpgraded.serverSpeed);
      }
      break;
    }
    case kUpgradeSpeedierVelka:
    case kUpgradeSpeedierVelka2: {
      const int step = id == kUpgradeSpeedierVelka ? 1 : 2;
      mUpgraded.plannerSpeed +=
          mIdentity.speeds.plannerSpeed[step] - mIdentity.speeds.plannerSpeed[step - 1];
      if (mIdentity.kind.TakesUpgradesInPlay() && !mRoom.GetWaitresses().empty())
        mRoom.GetWaitresses().front()->SetSpeed(mUpgraded.plannerSpeed);
      break;
    }
    default:
      break;
  }
}
