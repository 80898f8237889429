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
      mPoints.appetizer += kCoursePoints;
      break;
    case kUpgradeTastierDinner:
    case kUpgradeTastierDinner2:
      mPoints.dinner += kCoursePoints;
      break;
    case kUpgradeComfyChairs:
    case kUpgradeComfyChairs2:
      mChairImage = ResolveAssetName(kComfyChairImage, TAssetKind::kPicture);
      mRoom.SetChairImages(mChairImage);
      mPatienceBonus += kChairPatienceMs;
      break;
    case kUpgradeFancyCake:
    case kUpgradeFanciestCake:
      mPoints.cake += kCoursePoints;
      break;
    case kUpgradeLargerChefTable:
    case kUpgradeLargerChefTable2:
      if (mKind.TakesUpgradesInPlay() && mRoom.GetProps().servingTable)
        mRoom.GetProps().servingTable->ChangeUpgradeLevel(++mServingTableUpgrade);
      break;
    case kUpgradeBand:
    case kUpgradeAwesomeBand:
      mPoints.song += kMusicPoints;
      break;
    case kUpgradeRefreshingDrinks:
    case kUpgradeRefreshingDrinks2:
      mPoints.drink += kMusicPoints;
      break;
    case kUpgradeBetterDancing:
    case kUpgradeBetterDancing2:
      mPoints.dance += kDancePoints;
      break;
    case kUpgradeSpeedierServers:
    case kUpgradeSpeedierServers2: {
      const int step = id == kUpgradeSpeedierServers ? 1 : 2;
      mCurrentServerSpeed += mSpeeds.serverSpeed[step] - mSpeeds.serverSpeed[step - 1];
      if (!mKind.TakesUpgradesInPlay()) break;
      for (const auto& waitress : mRoom.GetWaitresses()) {
        if (waitress->GetRole() == TFestraWaitress::kServer)
          waitress->SetSpeed(mCurrentServerSpeed);
      }
      break;
    }
    case kUpgradeSpeedierVelka:
    case kUpgradeSpeedierVelka2: {
      const int step = id == kUpgradeSpeedierVelka ? 1 : 2;
      mCurrentPlannerSpeed += mSpeeds.plannerSpeed[step] - mSpeeds.plannerSpeed[step - 1];
      if (mKind.TakesUpgradesInPlay() && !mRoom.GetWaitresses().empty())
        mRoom.GetWaitresses().front()->SetSpeed(mCurrentPlannerSpeed);
      break;
    }
    default:
      break;
  }
}
