// The endless reception on the level: groups of guests on a timer, the goal step that makes
// it harder and earns an upgrade, the "upgrade" button while one waits, the upgrade choice
// (state 15) and the loss once the couple has been angry for six seconds.
#include <algorithm>

#include "game/level/LevelAssets.h"
#include "game/level/RoomRules.h"
#include "game/level/TGameLevel.h"
#include "game/level/TUpgradeDialog.h"
#include "game/level/UpgradeRules.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraStateAnim.h"
#include "game/room/TFestraTable.h"
#include "game/room/TLevelDisplay.h"
#include "game/room/TScoreTable.h"
#include "game/room/TStatusWidget.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/ui/TWindowManager.h"

namespace {

constexpr char kUpgradeEffect[] = "fx/fx_upgrade.lua";
constexpr int kUpgradeButtonX = 140;
constexpr int kUpgradeButtonY = 550;
constexpr int kGuestDanceTimerMs = 5000;

}  // namespace

void TGameLevel::UpdateEndless(int dt) {
  if (mRoom.GetProps().headTable->GetMood() == TScoreTable::kAngry) {
    if (mReception.AddAngryTime(dt) && mFlow.state != kLost) {
      mRoom.RestChef();
      mFlow.state = kLost;
    }
  } else {
    GenerateEndlessGroup(dt);
  }
  StepEndlessGoal();
}

void TGameLevel::GenerateEndlessGroup(int dt) {
  const int size = mReception.TakeDueGroup(mRandom, dt);
  if (size == 0) return;
  std::vector<TSeatingCandidate> tables;
  for (const auto& table : mRoom.GetTables())
    tables.push_back({table->GetColorId(), table->GetMarkImage()});
  for (int i = 0; i < size; ++i) {
    // A guest may wish to sit beside one that is not dancing and not yet past its dinner.
    std::vector<TSeatingCandidate> guests;
    for (const auto& guest : mRoom.GetGuests()) {
      const int type = guest->GetGuestType();
      if (guest->GetSpecialState() == kSpecialFrozen || guest->GetDesire() >= kDesireCake) continue;
      if (type < 0 || type >= kCharRows) continue;
      guests.push_back(
          {type, AnimationPicture(mRoom.GetLooks().images[static_cast<size_t>(type)][0])});
    }
    CreateEndlessGuest(mReception.PlanGuest(mRandom, guests, tables, mUpgraded.patienceBonus));
  }
}

// The guest stands hidden and without a seat until it wants to sit; where it then waits is
// the guest arrival's.
std::shared_ptr<TFestraGuest> TGameLevel::CreateEndlessGuest(const TEndlessGuestPlan& plan) {
  // The plan's patience is the drawn one with the upgrades' bonus in it.
  std::shared_ptr<TFestraGuest> guest = MakeGuest(plan.type, GuestPatience(plan.patience, 0));
  guest->SetFoodImages(mPlanning.foodImages);
  guest->SetStepTimes(plan.stepTimes);
  guest->SetChances({plan.drink, plan.music, plan.resit, plan.coffee, plan.tissue});
  guest->SetSeatingPreference(plan.seating.target);
  guest->SetIconImage(plan.seating.icon);
  guest->GetLevelState().seatingTarget = plan.seating.target;
  guest->GetLevelState().seatingTargetName = plan.seating.icon;
  guest->GetLevelState().danceTimer = kGuestDanceTimerMs;
  guest->ClearSeat();
  mRoom.AddGuest(guest);
  return guest;
}

void TGameLevel::StepEndlessGoal() {
  int goal = mGoals.GetPass();
  const TEndlessReception::TGoalStep step =
      mReception.StepGoal(GetScore(), &mIdentity.level, &goal);
  if (!step.reached) return;
  mGoals.SetPass(goal);
  if (step.offer) {
    mUpgradeButton.ShowOnTop(this, kUpgradeButtonX, kUpgradeButtonY);
    StartEffect(kUpgradeEffect, nullptr);
  }
  ShowGoals();
  ShowLevelNumber();
}

void TGameLevel::OpenArcadeUpgrade() {
  if (mFlow.state == kUpgradeChoice) return;
  if (mReception.GetUpgradesPending() < 1) {
    DebugLog("TGameLevel::OpenArcadeUpgrade: no upgrade is waiting");
    return;
  }
  // Without its dialog the level would wait for a choice no one offers.
  TWindowManager* manager = TWindowManager::Get();
  if (!manager || !FileExists(TUpgradeDialog::kScript)) {
    DebugLog("TGameLevel::OpenArcadeUpgrade: no upgrade dialog '%s'", TUpgradeDialog::kScript);
    return;
  }
  TModalWindow* dialog = manager->PushDialog(TUpgradeDialog::kScript, "", "", "");
  if (TUpgradeDialog* upgrades = TUpgradeDialog::FindIn(dialog)) upgrades->Open(mIdentity.kind);
  mFlow.savedState = mFlow.state;
  mFlow.state = kUpgradeChoice;
  if (TPrefs* prefs = ProfilePrefs()) prefs->SetInt(kWaitingUpgradeKey, 1, CurrentPlayer(), true);
}

void TGameLevel::UpdateUpgradeChoice() {
  TPrefs* prefs = ProfilePrefs();
  const int player = CurrentPlayer();
  if (!prefs || prefs->GetInt(kWaitingUpgradeKey, 1, player) != 0) return;
  const int upgrade = prefs->GetInt(kArcadeUpgradeKey, -1, player);
  if (upgrade >= 0) ApplyUpgrade(upgrade);
  mFlow.state = mFlow.savedState;
  if (upgrade >= 0) mReception.TakeUpgrade(upgrade, &mUpgraded.flags);
  // The choice taken and the reception's upgrades in one save.
  prefs->ChangePlayer(
      player,
      [taken = upgrade >= 0, flags = mUpgraded.flags](TPrefs& p, int slot) {
        p.SetInt(kArcadeUpgradeKey, -1, slot, false);
        if (taken) StoreUpgradeSlots(p, kArcadeUpgradeFlagKey, flags, slot);
      },
      true);
  if (mReception.GetUpgradesPending() < 1) mUpgradeButton.Park();
}
