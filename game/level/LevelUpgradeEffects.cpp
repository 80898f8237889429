// What one owned upgrade does to a level: more points for a course, a song, a drink or a
// dance, comfier chairs with more patience, a larger serving table (endless), and faster
// servers or heroine. The stored slots are walked elsewhere; this is one id's effect.
#include "game/level/LevelAssets.h"
#include "game/level/TGameLevel.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TItemTable.h"

namespace {

constexpr int kCoursePoints = 10;
constexpr int kMusicPoints = 20;
constexpr int kDancePoints = 10;
constexpr int kChairPatienceMs = 4000;
constexpr const char* kUpgradedChair = "images/table/chair06";

}  // namespace

// In the endless reception a speed upgrade reaches the characters already walking: the
// servers take the servers' speed and the heroine (the first character) hers.
void TGameLevel::ApplyUpgrade(int id) {
  switch (id) {
    case 1:
    case 2:
      mPoints.appetizer += kCoursePoints;
      break;
    case 3:
    case 4:
      mPoints.dinner += kCoursePoints;
      break;
    case 5:
    case 19:
      mChairImage = ResolveAssetName(kUpgradedChair, TAssetKind::kPicture);
      mRoom.SetChairImages(mChairImage);
      mPatienceBonus += kChairPatienceMs;
      break;
    case 7:
    case 8:
      mPoints.cake += kCoursePoints;
      break;
    case 9:
    case 10:
      if (mKind.TakesUpgradesInPlay() && mRoom.GetProps().servingTable)
        mRoom.GetProps().servingTable->ChangeUpgradeLevel(++mServingTableUpgrade);
      break;
    case 11:
    case 12:
      mPoints.song += kMusicPoints;
      break;
    case 13:
    case 14:
      mPoints.drink += kMusicPoints;
      break;
    case 17:
    case 18:
      mPoints.dance += kDancePoints;
      break;
    case 24:
    case 25: {
      const int step = id == 24 ? 1 : 2;
      mCurrentServerSpeed += mSpeeds.serverSpeed[step] - mSpeeds.serverSpeed[step - 1];
      if (!mKind.TakesUpgradesInPlay()) break;
      for (const auto& waitress : mRoom.GetWaitresses()) {
        if (waitress->GetRole() == TFestraWaitress::kServer)
          waitress->SetSpeed(mCurrentServerSpeed);
      }
      break;
    }
    case 31:
    case 32: {
      const int step = id == 31 ? 1 : 2;
      mCurrentPlannerSpeed += mSpeeds.plannerSpeed[step] - mSpeeds.plannerSpeed[step - 1];
      if (mKind.TakesUpgradesInPlay() && !mRoom.GetWaitresses().empty())
        mRoom.GetWaitresses().front()->SetSpeed(mCurrentPlannerSpeed);
      break;
    }
    default:
      break;
  }
}
