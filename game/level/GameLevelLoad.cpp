// The level's loading steps: one step a tick reads the level script's globals and builds the
// room, from the level's numbers and settings to the props, the tables and the characters.
#include <memory>

#include "game/level/LevelAssets.h"
#include "game/level/LevelLabels.h"
#include "game/level/LevelTables.h"
#include "game/level/TGameLevel.h"
#include "game/level/UpgradeRules.h"
#include "game/room/RoomCodes.h"
#include "game/room/RoomLayers.h"
#include "game/room/TCakeTable.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraStateAnim.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TGuestBook.h"
#include "game/room/THintBox.h"
#include "game/room/TItemTable.h"
#include "game/room/TLevelDisplay.h"
#include "game/room/TSMenu.h"
#include "game/room/TScoreTable.h"
#include "game/room/TSimpleIcon.h"
#include "game/room/TSpeaker.h"
#include "game/room/TStatusWidget.h"
#include "game/shell/MenuMusic.h"
#include "game/shell/ScreenBinding.h"
#include "game/shell/ScreenSize.h"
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

constexpr int kDanceFloorX = 437, kDanceFloorY = 346;
// The heroine's states, in the order her actions are mapped to them.
constexpr const char* kPlannerStates[] = {
    "assets/images/character/Velka/velka_idle.xml",
    "assets/images/character/Velka/velka_west.xml",
    "assets/images/character/Velka/velka_south.xml",
    "assets/images/character/Velka/velka_north.xml",
    "assets/images/character/Velka/velka_east.xml",
    "assets/images/character/Velka/velka_amb1.xml",
    "assets/images/character/Velka/velka_amb1.xml",
    "assets/images/character/Velka/velka_amb1.xml",
    "assets/images/character/Velka/velka_fix.xml",
    "assets/images/character/Velka/velka_happy.xml",
};

using TTable = std::unique_ptr<TLuaTable>;

// Entries 1, 2, ... of a global array of names up to the first missing or empty one, at most
// `limit`.
std::vector<TString> ReadNames(TScript* script, const char* name, int limit) {
  std::vector<TString> names;
  TTable table = GlobalTable(script, name);
  for (int i = 1; table && i <= limit; ++i) {
    const TString entry = table->GetStringAt(i, TString());
    if (entry.Length() == 0) break;
    names.push_back(entry);
  }
  return names;
}

}  // namespace

void TGameLevel::LoadLevelStep() {
  TScript* script = ScreenScript();
  switch (mLoadStep) {
    case 0:
      LoadStart();
      break;
    case 1:
      LoadCharacterImages();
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
      LoadPanels(script);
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
  mSeatingCombo = 0;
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

void TGameLevel::LoadPanels(TScript* script) {
  if (mRoom.GetProps().statusWidget && mRoom.GetProps().statusWidget->GetParent())
    mRoom.GetProps().statusWidget->GetParent()->RemoveChild(mRoom.GetProps().statusWidget.get());
  mRoom.GetProps().statusWidget =
      mRoom.Place(TStatusWidget::Create(kStatusPanelLayer), false, false);
  mRoom.GetProps().statusWidget->Build(mVenue, mLevel);
  ShowLevelNumber();
  mRoom.GetProps().statusWidget->SetGoalStage(mSettings.highScore);
  mRoom.GetProps().statusWidget->SetGoal(mSettings.passScore);

  mRoom.Place(mRoom.GetProps().headTable, false, false);
  mRoom.GetProps().headTable->Setup(
      ResolveAssetName("assets/images/table/headtable1", TAssetKind::kPicture));
  mExpertGoal = mSettings.highScore;
  mRoom.GetProps().headTable->SetMaxHappiness(static_cast<float>(mSettings.maxCoupleHappiness));
  if (!mKind.GrowsInPlay()) mGoal += mSettings.passScore;
  mRoom.GetProps().headTable->PlaceAt(340, 180, kAnchorBottomCentre);
  TRect bounds = mRoom.GetProps().headTable->GetBounds(-1);
  bounds.top -= 2 * (bounds.bottom - bounds.top) / 3;
  mRoom.GetObstacles().push_back(bounds);

  ChooseCouple();
  BuildDialogTexts();
  mRoom.Place(mRoom.GetProps().danceFloor, false, false);
  // The floor is painted in every venue's background, an oval around (489, 515): from this
  // place the dance grid's sixteen spots (GameLevelDance.cpp) stand on it, every dancer whole
  // on the screen, between the second row's tables and below the first row's (the level
  // kit lays the tables around it).
  mRoom.GetProps().danceFloor->PlaceAt(kDanceFloorX, kDanceFloorY, kAnchorTopLeft);
  mRoom.GetLooks().headIcons = ReadNames(script, "headIcon", kMaxNames);
  mRoom.GetLooks().highlightImages = ReadNames(script, "guestHighlightImages", kMaxNames);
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
  mRoom.GetProps().chairIcons[0]->SetTexture(GetLevelTexture("assets/images/chair1Icon"));
  mRoom.GetProps().chairIcons[1]->SetTexture(GetLevelTexture("assets/images/chair2Icon"));
  mHintBox->SetVisible(false);

  mRoom.Place(mRoom.GetProps().menu, false, false)->PlaceAt(700, 10, kAnchorTopLeft);
  mRoom.GetProps().chef = mRoom.Place(TFestraStateAnim::Create(kChefLayer), false, false);
  mRoom.GetProps().chef->AddState(
      ResolveAssetName("assets/images/character/chef_normal.xml", TAssetKind::kAnimation));
  const TString spin =
      ResolveAssetName("assets/images/character/chef_spin.xml", TAssetKind::kAnimation);
  mRoom.GetProps().chef->AddState(spin);
  mRoom.GetProps().chef->AddState(spin);
  mRoom.GetProps().chef->SetFrameDelay(100);
  mRoom.GetProps().chef->PlayState(TRoomProps::kChefIdle, 1);
  mRoom.GetProps().chef->PlaceAt(705, 125, kStoredAnchor);

  mRoom.Place(mRoom.GetProps().servingTable, true, false);
  mRoom.GetProps().servingTable->SetObjectType(kObjectChefStation);
  mRoom.GetProps().servingTable->SetUpgradeLevel((HasUpgrade(10) ? 1 : 0) +
                                                 (HasUpgrade(9) ? 1 : 0));
  mRoom.GetProps().servingTable->PlaceAt(kScreenWidth - mRoom.GetProps().servingTable->GetWidth(),
                                         30, kStoredAnchor);
  for (int slot = 0; slot < mRoom.GetProps().servingTable->GetSlotCount(); ++slot)
    OrderFromKitchen(mRoom.GetProps().servingTable->GetSlotKind(slot) + 1);

  mRoom.GetProps().dishBin = mRoom.Place(TDishBin::Create(kDishBinLayer), true, false);
  mRoom.GetProps().dishBin->SetImage(
      ResolveAssetName("assets/images/table/dishbin", TAssetKind::kPicture));
  mRoom.GetProps().dishBin->SetObjectType(kObjectDishBin);
  mRoom.GetProps().dishBin->PlaceAt(788 - mRoom.GetProps().dishBin->GetWidth(), 350, kStoredAnchor);
  mUseWineTable = GlobalNumberOr(ScreenScript(), "useWineTable", 0) > 0;
  if (mUseWineTable) {
    mRoom.GetProps().wineTable = mRoom.Place(TDishBin::Create(kDishBinLayer), true, false);
    mRoom.GetProps().wineTable->SetImage(
        ResolveAssetName("assets/images/table/winetable", TAssetKind::kPicture));
    mRoom.GetProps().wineTable->SetObjectType(kObjectWineTable);
    mRoom.GetProps().wineTable->PlaceAt(kScreenWidth - mRoom.GetProps().wineTable->GetWidth(), 250,
                                        kStoredAnchor);
  }
  mRoom.Place(mRoom.GetProps().cakeTable, false, false)->PlaceAt(475, 115, kStoredAnchor);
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
    if (tables) LoadTables(tables.get());
    mUpgradeButton.Hold(FindChild("upgrade", -1));
    if (mUpgradeButton.Get() && mUpgradeButton.Get()->GetParent() == this) mUpgradeButton.Park();
    return;
  }
  if (!gameObject) return;
  if (tables) LoadTables(tables.get());
  TTable guests(gameObject->GetTable("guestList"));
  LoadGuestList(guests.get());
  TTable reseats(gameObject->GetTable("reseatingList"));
  const std::vector<int> times = ReadReseatTimes(reseats.get());
  mReseatTimes.insert(mReseatTimes.end(), times.begin(), times.end());
}

void TGameLevel::PlaceCharacters(TScript* script) {
  TTable gameObject = GlobalTable(script, "gameObject");
  LoadVelkaEvents(gameObject.get());
  TRect serving = mRoom.GetProps().servingTable->GetBounds(-1);
  serving.left += 20;
  serving.bottom += 20;
  mRoom.GetObstacles().push_back(serving);

  const auto planner = mRoom.Place(TFestraWaitress::Create(kPlannerLayer), true, true);
  for (const char* state : kPlannerStates)
    planner->AddState(ResolveAssetName(state, TAssetKind::kAnimation));
  planner->SetRole(TFestraWaitress::kPlanner);
  planner->SetObstacles(kScreenRect, mRoom.GetObstacles());
  planner->SetSpeed(mCurrentPlannerSpeed);
  planner->SetQueueLimit(mSettings.waitressMaxQueue);
  planner->SetMarkerImage(
      ResolveAssetName("assets/images/character/selectCircle", TAssetKind::kPicture));
  planner->SetFrameDelay(50);
  mRoom.GetWaitresses().push_back(planner);
  mRoom.SetPlanner(planner);
  planner->PlayAction(TFestraWaitress::kActionIdle, 1);
  planner->SetStartPosition(116, 535);
  mTutorial.SetPlanner(planner);

  BuildIntroBubble();
  ShowLevelNote();

  mNumMoodBoosts = GlobalIntOr(script, "numMoodBoosts", 0);
  mRoom.GetProps().champagneTable =
      mRoom.Place(TDishBin::Create(kChampagneTableLayer), true, false);
  mRoom.GetProps().champagneTable->SetObjectType(kObjectHeroine);
  const int top = mNumMoodBoosts > 0 ? 437 : 412;
  mRoom.GetProps().champagneTable->SetImage(ResolveAssetName(
      mNumMoodBoosts > 0 ? "assets/images/table/champagnetable" : "assets/images/table/VelkasTable",
      TAssetKind::kPicture));
  mRoom.GetProps().champagneTable->PlaceAt(8, top, kStoredAnchor);
  mRoom.GetObstacles().push_back(TRect{8, top, 8 + mRoom.GetProps().champagneTable->GetWidth(),
                                       437 + mRoom.GetProps().champagneTable->GetHeight()});
  for (int i = 0; i < kChampagneGlasses; ++i) {
    auto glass = mRoom.Place(TFestraSprite::Create(kGlassLayer), true, false);
    glass->SetTexture(GetLevelTexture("assets/images/food/champagneglass"));
    glass->PlaceAt(28 + 15 * i, 407 + 8 * i, kStoredAnchor);
    glass->SetVisible(i < mNumMoodBoosts);
    mRoom.GetChampagneGlasses().push_back(glass);
  }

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
  mRoom.GetProps().speaker = mRoom.Place(TSpeaker::Create(kSpeakerLayer), true, true);
  mRoom.GetProps().speaker->AddState(
      ResolveAssetName("assets/images/speaker_idle.xml", TAssetKind::kAnimation));
  mRoom.GetProps().speaker->SetFrameDelay(100);
  mRoom.GetProps().speaker->PlaceAt(780, 490, kStoredAnchor);
  mRoom.GetProps().speaker->LoopState(0);
  mRoom.GetProps().speakerWire =
      mRoom.Place(TFestraStateAnim::Create(kSpeakerWireLayer), true, true);
  mRoom.GetProps().speakerWire->AddState(
      ResolveAssetName("assets/images/speakerwire.xml", TAssetKind::kAnimation));
  mRoom.GetProps().speakerWire->SetFrameDelay(50);
  mRoom.GetProps().speakerWire->PlaceAt(900, 600, kStoredAnchor);
  mRoom.GetProps().speakerWire->PlayState(0, 1);

  mRoom.Place(mRoom.GetProps().musicTable, true, true);
  mRoom.GetProps().musicTable->SetImage(
      ResolveAssetName("assets/images/table/musictable", TAssetKind::kPicture));
  mRoom.GetProps().musicTable->PlaceAt(814, 603, kAnchorBottomRight);
  mRoom.GetProps().musicTable->SetObjectType(kObjectMusicTable);
  const bool band = HasUpgrade(11) || HasUpgrade(12);
  mRoom.GetProps().band = mRoom.Place(TFestraStateAnim::Create(kBandLayer), true, true);
  mRoom.GetProps().band->AddState(ResolveAssetName(
      band ? "assets/images/band.xml" : "assets/images/character/dj.xml", TAssetKind::kAnimation));
  mRoom.GetProps().musicTable->SetVisible(!band);
  mRoom.GetProps().band->SetFrameDelay(100);
  mRoom.GetProps().band->LoopState(0);
  mRoom.GetProps().band->PlaceAt(805, 605, kStoredAnchor);

  mRoom.GetProps().lovePotion->SetTexture(GetLevelTexture("assets/images/lovepotion"));
  mHeldGuest.reset();
  mRoom.Place(mRoom.GetProps().guestBook, false, false);
  mRoom.GetProps().guestBook->Setup(mSettings.lastRequest);
  mRoom.GetProps().guestBook->PlaceAt(0, 440, kAnchorTopLeft);
  mRoom.Place(mRoom.GetProps().lovePotionIcon, false, false);
  mRoom.GetProps().lovePotionIcon->SetTexture(GetLevelTexture("assets/images/lovepotionIcon"));
  mRoom.GetProps().lovePotionIcon->SetCode(kObjectLovePotion);
  mRoom.GetProps().lovePotionIcon->PlaceAt(
      280, kScreenHeight - mRoom.GetProps().lovePotionIcon->GetHeight(), kAnchorTopLeft);
  mRoom.Place(mRoom.GetProps().hintPointer, false, false);
  mRoom.GetProps().hintPointer->SetTexture(GetLevelTexture("assets/images/orangeArrow"));
  mRoom.GetProps().hintPointer->SetVisible(false);

  if (mSettings.blaster) {
    mRoom.GetProps().boostMeter =
        mRoom.Place(TFestraAnimSprite::Create(kBoostMeterLayer), false, true);
    mRoom.GetProps().boostMeter->Load(
        ResolveAssetName("assets/images/boostmeter", TAssetKind::kAnimation), "", "");
    mRoom.GetProps().boostMeter->SetCurrentFrame(0);
    mRoom.GetProps().boostMeter->PlaceAt(140, 470, kAnchorTopLeft);
    mBoostFill = 0;
  }
  if (mSettings.tutorial) {
    mHintBox->SetText(LevelLabel("tutorialIntro"));
    // The greeting stands where the lessons put their text boxes.
    mHintBox->PlaceAt(TTutorial::kHintX, TTutorial::kHintY, kAnchorTopLeft);
    mHintBox->SetVisible(true);
  }
}
