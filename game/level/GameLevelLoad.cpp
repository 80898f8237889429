// The level's loading steps: one step a tick reads the level script's globals and builds the
// room, from the level's numbers and settings to the props, the tables and the characters.
#include <memory>
#include <optional>
#include <vector>

#include "game/level/LessonBoxPlace.h"
#include "game/level/LevelAssets.h"
#include "game/level/LevelLabels.h"
#include "game/level/LevelTables.h"
#include "game/level/TGameLevel.h"
#include "game/level/UpgradeRules.h"
#include "game/room/RoomLayers.h"
#include "game/room/TCakeTable.h"
#include "game/room/TFestraStateAnim.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/THintBox.h"
#include "game/room/TItemTable.h"
#include "game/room/TLevelDisplay.h"
#include "game/room/TStatusWidget.h"
#include "game/shell/MenuMusic.h"
#include "game/shell/ScreenBinding.h"
#include "game/shell/StringLookup.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TPrefs.h"
#include "tvlib/core/TStringTable.h"
#include "tvlib/media/TSound.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/ui/TWindowScript.h"

namespace {

using TTable = std::unique_ptr<TLuaTable>;

}  // namespace

void TGameLevel::LoadLevelStep() {
  TScript* script = ScreenScript();
  switch (mLoadStep) {
    case 0:
      LoadStart();
      break;
    case 1:
      mRoom.ReadLooks(script);
      break;
    case 2:
      LoadSpeeds(script);
      break;
    case 3:
      LoadLevelNumbers(script);
      break;
    case 4:
      LoadTimings();
      break;
    case 5:
      LoadPanels();
      break;
    case 6:
      PlaceRoomProps();
      break;
    case 7:
      LoadRoomTables(script);
      break;
    case 8:
      PlaceCharacters(script);
      break;
    default:
      break;
  }
  mLoadStep = mLoadStep < kLastLoadStep ? mLoadStep + 1 : kLastLoadStep + 1;
}

void TGameLevel::LoadStart() {
  TakeFocus();
  mHand.ResetCombo();
  mServersMade = 0;
  mNumServers = 1;
  mGuestsTotal = 0;
  mGuestsDone = 0;
  mPlanningRewardPending = false;
  mTutorial.Start();
}

void TGameLevel::LoadSpeeds(TScript* script) {
  TTable basic = GlobalTable(script, "basicSetting");
  mSpeeds = ReadBasicSettings(basic.get());
  mCurrentServerSpeed = mSpeeds.serverSpeed[0];
  mCurrentPlannerSpeed = mSpeeds.plannerSpeed[0];
}

// The level's numbers, mode and settings; the per-venue fallback of the request-table percent.
void TGameLevel::LoadLevelNumbers(TScript* script) {
  TTable table = GlobalTable(script, "levelSetting");
  if (!table)
    DebugLog("TGameLevel: the level script has no levelSetting; every setting keeps its default");
  mSettings = ReadLevelSettings(table.get());
  mVenue = mSettings.map;
  mLevel = mSettings.level;
  mKind = TReceptionKind(mSettings.IsEndless());
  if (mSettings.guestRequestTablePercent < 0) {
    mSettings.guestRequestTablePercent = ReadRequestTablePercent(script, mVenue);
  }
  mLevelMetrics.LoadScript(mKind.MetricsScript());
  mLevelMetrics.SetInt("LevelNumber", mKind.MetricsLevelNumber(mVenue, mLevel));
  mLevelMetrics.Commit();
  LoadSounds();
}

void TGameLevel::LoadTimings() {
  LoadMusic();
  for (auto& burst : mRoom.GetProps().heartBursts) {
    burst = TFestraStateAnim::Create(kHeartBurstLayer);
    burst->AddState(ResolveAssetName("images/heartburst", TAssetKind::kAnimation));
    burst->SetVisible(false);
    mRoom.Place(burst, false, false);
  }
  mRoom.GetProps().cakeTable = TCakeTable::Create(kCakeTableLayer);
  mRoom.GetProps().cakeTable->SetOwner(this);
  mRoom.AddToDepthOrder(mRoom.GetProps().cakeTable);
  mRoom.GetProps().cakeTable->SetTipOver(mSettings.cakeTipDelay, mSettings.cakeTipChance, this);
  mPoints = TPoints();
  TPrefs* prefs = ProfilePrefs();
  if (mKind.TakesUpgradesInPlay()) {
    mUpgradeFlags.fill(0);
    LoadEndlessSettings();
    if (prefs) {
      prefs->ChangePlayer(
          CurrentPlayer(),
          [flags = mUpgradeFlags](TPrefs& p, int slot) {
            p.SetInt("endless", 1, slot, false);
            StoreUpgradeSlots(p, kArcadeUpgradeFlagKey, flags, slot);
          },
          true);
    }
  } else {
    if (prefs) prefs->SetInt("endless", 0, CurrentPlayer(), true);
    ApplyUpgrades();
  }
}

void TGameLevel::LoadPanels() {
  mRoom.PlacePanels(mVenue, mLevel, mSettings);
  ShowLevelNumber();
  mExpertGoal = mSettings.highScore;
  if (!mKind.GrowsInPlay()) mGoal += mSettings.passScore;
  ChooseCouple();
  BuildDialogTexts();
}

// The status panel's level: "Level: venue.level" in the story; in the endless reception the
// goal step it has reached, which no story level's number may be taken for.
void TGameLevel::ShowLevelNumber() {
  if (!mRoom.GetProps().statusWidget) return;
  const std::shared_ptr<TLevelDisplay>& display = mRoom.GetProps().statusWidget->GetLevelDisplay();
  if (!mKind.GrowsInPlay()) {
    display->SetLevel(mVenue, mLevel);
    return;
  }
  TStringTable* strings = GameStrings();
  const TString step = TString::Format("%d", mLevel);
  display->SetText(strings ? strings->GetString("endless_step", step) : step);
}

void TGameLevel::BuildDialogTexts() {
  TLevelDialogSetup setup;
  const int v = mVenue, l = mLevel;
  if (!mKind.ShowsIntroPage()) {
    setup.title = LevelLabel("map.endless.title");
    setup.texts[1] = LevelLabel(TString::Format("arcadeWinText%d", v));
    setup.texts[2] = LevelLabel(TString::Format("arcadeLoseText%d", v));
    setup.texts[3] = LevelLabel(TString::Format("arcadeNoteText%d", v));
    setup.texts[4] = OptionalLevelLabel(TString::Format("arcadeWinTextZia%d", v));
  } else {
    // The level's name stands on the pages' ribbon, above the introduction.
    setup.title = LevelLabel("current_level") + TString::Format(" %d.%d", v, l);
    setup.texts[0] = LevelLabel(TString::Format("introText%d.%d", v, l));
    setup.texts[1] = LevelLabel(TString::Format("winText%d.%d", v, l));
    setup.texts[2] = LevelLabel(TString::Format("loseText%d.%d", v, l));
    setup.texts[4] = OptionalLevelLabel(TString::Format("winTextZia%d.%d", v, l));
    setup.background = mSettings.introBG.Length() > 0
                           ? ResolveAssetName(mSettings.introBG, TAssetKind::kPicture)
                           : TString();
  }
  mHasZiaWinText = setup.texts[4].Compare(TString(kMissingLabelText)) > 0;
  setup.showsGoalWhenLost = mKind.ShowsGoalWhenLost();
  mLevelDialog.Setup(setup);
  mLevelDialog.SetPosition(0, 0);
}

void TGameLevel::PlaceRoomProps() {
  StopMenuMusic();
  if (mLevelMusic) mLevelMusic->Play(true);
  if (mKind.ShowsIntroPage()) {
    mLevelDialog.SetScores(0, mGoal, mExpertGoal);
    mLevelDialog.Show(TLevelDialog::kIntro);
  }
  mHintBox->SetVisible(false);
  mUseWineTable = GlobalNumberOr(ScreenScript(), "useWineTable", 0) > 0;
  mRoom.PlaceStations((HasUpgrade(10) ? 1 : 0) + (HasUpgrade(9) ? 1 : 0), mUseWineTable);
  const TItemTable& serving = *mRoom.GetProps().servingTable;
  for (int slot = 0; slot < serving.GetSlotCount(); ++slot)
    OrderFromKitchen(serving.GetSlotKind(slot) + 1);
}

void TGameLevel::LoadRoomTables(TScript* script) {
  mChairImage = mSettings.chairImage;
  if (HasUpgrade(5) || HasUpgrade(19)) mChairImage = "images/table/chair06";
  if (mChairImage.Length() > 0) mChairImage = ResolveAssetName(mChairImage, TAssetKind::kPicture);
  mRoom.ClearWaitingLine();
  TTable gameObject = GlobalTable(script, "gameObject");
  TTable tables(gameObject ? gameObject->GetTable("availableTables") : nullptr);
  if (mKind.GrowsInPlay()) {
    mGoal += mReception.GetSettings().passScore;
    mRoom.GetProps().statusWidget->SetGoal(mGoal);
    if (tables) mRoom.PlaceTables(tables.get(), mChairImage);
    mUpgradeButton.Hold(FindChild("upgrade", -1));
    if (mUpgradeButton.Get() && mUpgradeButton.Get()->GetParent() == this) mUpgradeButton.Park();
    return;
  }
  if (!gameObject) return;
  if (tables) mRoom.PlaceTables(tables.get(), mChairImage);
  TTable guests(gameObject->GetTable("guestList"));
  LoadGuestList(guests.get());
  TTable reseats(gameObject->GetTable("reseatingList"));
  const std::vector<int> times = ReadReseatTimes(reseats.get());
  mReseatTimes.insert(mReseatTimes.end(), times.begin(), times.end());
}

void TGameLevel::PlaceCharacters(TScript* script) {
  TTable gameObject = GlobalTable(script, "gameObject");
  LoadVelkaEvents(gameObject.get());
  mTutorial.SetPlanner(mRoom.PlacePlanner(mCurrentPlannerSpeed, mSettings.waitressMaxQueue));

  BuildIntroBubble();
  ShowLevelNote();

  mNumMoodBoosts = GlobalIntOr(script, "numMoodBoosts", 0);
  mRoom.PlaceChampagneTable(mNumMoodBoosts);

  if (GlobalIntOr(script, "useZiaAsServer", 0) == 1) {
    AddServer(2);
    if (TPrefs* prefs = ProfilePrefs()) prefs->SetInt("played_as_zia", 1, CurrentPlayer(), true);
  }
  mNumServers = GlobalIntOr(script, "numServers", 1);
  if (mNumServers > kMaxServers) {
    DebugLog("TGameLevel: the level asks for %d servers; the room holds %d", mNumServers,
             kMaxServers);
    mNumServers = kMaxServers;
  }
  for (int i = 0; i < mNumServers; ++i) AddServer(i % 2);
  mCurrentServer = mRoom.GetWaitresses().front();
  PlaceCharacterProps();
  mLevelStartTime = TPlatform::GetTime();
  SortByDepth(false);
}

void TGameLevel::PlaceCharacterProps() {
  mRoom.PlaceMusicCorner(HasUpgrade(11) || HasUpgrade(12), mSettings.lastRequest,
                         mSettings.blaster);
  mHand.Empty();
  if (mSettings.blaster) mBoostMeter.Reset();
  if (mSettings.tutorial) {
    mHintBox->SetText(LevelLabel("tutorialIntro"));
    // The greeting stands where the lessons put their text boxes or, as they do, where it
    // leaves what it speaks of in sight (the waiting line and the tables) and the heroine's
    // talk bubble that opens the level.
    std::vector<TRect> kept = {WaitingLineInSight()};
    for (const auto& table : mRoom.GetTables()) kept.push_back(TableInSight(*table));
    if (const std::optional<TRect> talk = ShownTalkBubble()) kept.push_back(*talk);
    const TPoint at = ChooseLessonBoxPlace(TPoint{TTutorial::kHintX, TTutorial::kHintY},
                                           TPoint{mHintBox->GetWidth(), mHintBox->GetHeight()},
                                           kept, RoomInSight(mRoom));
    mHintBox->PlaceAt(at.x, at.y, kAnchorTopLeft);
    mHintBox->SetVisible(true);
  }
}
