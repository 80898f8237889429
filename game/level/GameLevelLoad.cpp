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
#include "tvlib/core/TPrefs.h"
#include "tvlib/core/TStringTable.h"
#include "tvlib/media/TSound.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/ui/TWindowScript.h"

namespace {

using TTable = std::unique_ptr<TLuaTable>;

}  // namespace

// Runs one step for each call, chosen by mFlow.loadStep, so the order matters. Step 3 sets the
// settings, venue and kind that later steps branch on. Step 4 reads the endless settings before
// step 5 sets the goals from them. Step 6 shows the goals set in step 5. Step 8 uses the planner
// speed from steps 2 and 4.
void TGameLevel::LoadLevelStep() {
  TScript* script = ScreenScript();
  switch (mFlow.loadStep) {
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
      LoadMusic();
      mRoom.PlaceHeartBursts();
      mRoom.PlaceCakeTable(mIdentity.settings.cakeTipDelay, mIdentity.settings.cakeTipChance);
      LoadUpgrades();
      if (mIdentity.kind.GrowsInPlay()) LoadEndlessSettings();
      break;
    case 5:
      LoadPanels();
      break;
    case 6:
      PlaceRoomProps();
      break;
    case 7:
      LoadTablesAndGuests(script);
      break;
    case 8:
      PlaceCharacters(script);
      break;
    default:
      break;
  }
  // Once the last step has run, loadStep becomes kLastLoadStep + 1 and stays there. Later calls
  // fall to the default case and do nothing.
  mFlow.loadStep = mFlow.loadStep < kLastLoadStep ? mFlow.loadStep + 1 : kLastLoadStep + 1;
}

void TGameLevel::LoadStart() {
  TakeFocus();
  mHand.ResetCombo();
  mFlow.serversMade = 0;
  // Stays at one until step 8 reads the level's numServers.
  mIdentity.numServers = 1;
  mFlow.guestsTotal = 0;
  mFlow.guestsDone = 0;
  mPlanning.rewardPending = false;
  mTutorial.Start();
}

void TGameLevel::LoadSpeeds(TScript* script) {
  TTable basic = GlobalTable(script, "basicSetting");
  mIdentity.speeds = ReadBasicSettings(basic.get());
  // The starting speeds are the first entries of the level's speed lists.
  mUpgraded.serverSpeed = mIdentity.speeds.serverSpeed[0];
  mUpgraded.plannerSpeed = mIdentity.speeds.plannerSpeed[0];
}

// The level's numbers, mode and settings; the per-venue fallback of the request-table percent.
void TGameLevel::LoadLevelNumbers(TScript* script) {
  TTable table = GlobalTable(script, "levelSetting");
  if (!table)
    DebugLog("TGameLevel: the level script has no levelSetting; every setting keeps its default");
  // When the global is missing, get() passes null, so the read settings keep their defaults.
  mIdentity.settings = ReadLevelSettings(table.get());
  mIdentity.venue = mIdentity.settings.map;
  mIdentity.level = mIdentity.settings.level;
  // Every later step chooses between story and endless behaviour through this kind.
  mIdentity.kind = TReceptionKind(mIdentity.settings.IsEndless());
  // A negative percent means the level gave none, so the venue's value from the script replaces
  // it.
  if (mIdentity.settings.guestRequestTablePercent < 0) {
    mIdentity.settings.guestRequestTablePercent = ReadRequestTablePercent(script, mIdentity.venue);
  }
  mLevelMetrics.LoadScript(mIdentity.kind.MetricsScript());
  mLevelMetrics.SetInt("LevelNumber",
                       mIdentity.kind.MetricsLevelNumber(mIdentity.venue, mIdentity.level));
  mLevelMetrics.Commit();
  // Loaded last, once the kind and venue are known.
  LoadSounds();
}

// The points start from their base and the upgrades raise them: a story level applies the
// player's stored upgrades, an endless reception starts with none and stores so. The player's
// "endless" tells the upgrade dialog which list it serves.
void TGameLevel::LoadUpgrades() {
  // Points restart from their base, so upgrades are never applied twice.
  mUpgraded.points = TPoints();
  TPrefs* prefs = ProfilePrefs();
  if (mIdentity.kind.TakesUpgradesInPlay()) {
    mUpgraded.flags.fill(0);
    if (prefs) {
      prefs->ChangePlayer(
          CurrentPlayer(),
          [flags = mUpgraded.flags](TPrefs& p, int slot) {
            p.SetInt("endless", 1, slot, false);
            StoreUpgradeSlots(p, kArcadeUpgradeFlagKey, flags, slot);
          },
          true);
    }
  } else {
    // Without prefs the story upgrades are still applied; only the "endless" mark is skipped.
    if (prefs) prefs->SetInt("endless", 0, CurrentPlayer(), true);
    ApplyUpgrades();
  }
}

void TGameLevel::LoadPanels() {
  // The panels are placed first because ShowLevelNumber looks for the status widget.
  mRoom.PlacePanels(mIdentity.venue, mIdentity.level, mIdentity.settings);
  ShowLevelNumber();
  // An endless reception's pass goal is its own (its settings were read in the step before),
  // the script's "passScore" a story level's.
  mGoals.Set(mIdentity.kind.GrowsInPlay() ? mReception.GetSettings().passScore
                                          : mIdentity.settings.passScore,
             mIdentity.settings.highScore);
  ShowGoals();
  ChooseCouple();
  BuildDialogTexts();
}

// The status panel's level: "Level: venue.level" in the story; in the endless reception the
// goal step it has reached, which no story level's number may be taken for.
void TGameLevel::ShowLevelNumber() {
  // Without a status widget no level number is shown.
  if (!mRoom.GetProps().statusWidget) return;
  const std::shared_ptr<TLevelDisplay>& display = mRoom.GetProps().statusWidget->GetLevelDisplay();
  if (!mIdentity.kind.GrowsInPlay()) {
    display->SetLevel(mIdentity.venue, mIdentity.level);
    return;
  }
  TStringTable* strings = GameStrings();
  // For example, level 7 becomes "7" and fills the "endless_step" string. Without a string table
  // the bare "7" is shown.
  const TString step = TString::Format("%d", mIdentity.level);
  display->SetText(strings ? strings->GetString("endless_step", step) : step);
}

void TGameLevel::BuildDialogTexts() {
  TLevelDialogSetup setup;
  const int v = mIdentity.venue, l = mIdentity.level;
  // Endless texts are keyed by venue only and leave the intro text empty. Story keys use
  // venue.level, so venue 2, level 5 reads "introText2.5" and the title ends in " 2.5".
  if (!mIdentity.kind.ShowsIntroPage()) {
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
    // An empty intro background name is not resolved and gives an empty background.
    setup.background = mIdentity.settings.introBG.Length() > 0
                           ? ResolveAssetName(mIdentity.settings.introBG, TAssetKind::kPicture)
                           : TString();
  }
  mIdentity.hasZiaWinText = setup.texts[4].Compare(TString(kMissingLabelText)) > 0;
  setup.showsGoalWhenLost = mIdentity.kind.ShowsGoalWhenLost();
  mLevelDialog.Setup(setup);
  mLevelDialog.SetPosition(0, 0);
}

void TGameLevel::PlaceRoomProps() {
  StopMenuMusic();
  if (mLevelMusic) mLevelMusic->Play(true);
  if (mIdentity.kind.ShowsIntroPage()) {
    // The intro page starts with a score of 0 and the goals set in step 5.
    mLevelDialog.SetScores(0, mGoals.GetPass(), mGoals.GetExpert());
    mLevelDialog.Show(TLevelDialog::kIntro);
  }
  mHintBox->SetVisible(false);
  // The wine table is used only when the script's value is above zero; it defaults to 0.
  mIdentity.useWineTable = GlobalNumberOr(ScreenScript(), "useWineTable", 0) > 0;
  mRoom.PlaceStations(LargerChefTableUpgrades(), mIdentity.useWineTable);
  // Dereferenced without a check, so PlaceStations must leave a serving table in place.
  const TItemTable& serving = *mRoom.GetProps().servingTable;
  for (int slot = 0; slot < serving.GetSlotCount(); ++slot)
    OrderFromKitchen(serving.GetSlotKind(slot) + 1);
}

void TGameLevel::LoadTablesAndGuests(TScript* script) {
  // Comfy chairs override the level's chair image. An empty name is left unresolved.
  mUpgraded.chairImage =
      HasComfyChairs() ? TString(kComfyChairImage) : mIdentity.settings.chairImage;
  if (mUpgraded.chairImage.Length() > 0)
    mUpgraded.chairImage = ResolveAssetName(mUpgraded.chairImage, TAssetKind::kPicture);
  mRoom.ClearWaitingLine();
  TTable gameObject = GlobalTable(script, "gameObject");
  // This is null when gameObject or its "availableTables" entry is missing; then no tables are
  // loaded.
  TTable tables(gameObject ? gameObject->GetTable("availableTables") : nullptr);
  // An endless reception loads only its tables, with no guest or reseating lists. Its upgrade
  // button is held, and parked when the level itself is its parent.
  if (mIdentity.kind.GrowsInPlay()) {
    if (tables) mRoom.LoadTables(tables.get(), mUpgraded.chairImage);
    mUpgradeButton.Hold(FindChild("upgrade", -1));
    if (mUpgradeButton.Get() && mUpgradeButton.Get()->GetParent() == this) mUpgradeButton.Park();
    return;
  }
  // A story level without gameObject loads neither tables nor guests.
  if (!gameObject) return;
  if (tables) mRoom.LoadTables(tables.get(), mUpgraded.chairImage);
  TTable guests(gameObject->GetTable("guestList"));
  LoadGuestList(guests.get());
  TTable reseats(gameObject->GetTable("reseatingList"));
  const std::vector<int> times = ReadReseatTimes(reseats.get());
  // Reseat times are appended to any already in the list rather than replacing them.
  mFlow.reseatTimes.insert(mFlow.reseatTimes.end(), times.begin(), times.end());
}

void TGameLevel::PlaceCharacters(TScript* script) {
  // The table is read from the script again because step 7 does not keep it.
  TTable gameObject = GlobalTable(script, "gameObject");
  LoadVelkaEvents(gameObject.get());
  mTutorial.SetPlanner(
      mRoom.PlacePlanner(mUpgraded.plannerSpeed, mIdentity.settings.waitressMaxQueue));

  BuildIntroBubble();
  ShowLevelNote();

  mFlow.numMoodBoosts = GlobalIntOr(script, "numMoodBoosts", 0);
  mRoom.PlaceChampagneTable(mFlow.numMoodBoosts);

  // The "useZiaAsServer" server is added before the regular ones and is recorded in the player's
  // prefs.
  if (GlobalIntOr(script, "useZiaAsServer", 0) == 1) {
    AddServer(2);
    if (TPrefs* prefs = ProfilePrefs()) prefs->SetInt("played_as_zia", 1, CurrentPlayer(), true);
  }
  // The count defaults to 1 and is capped at kMaxServers. The loop below alternates the kinds, so
  // 3 servers call AddServer with 0, 1 and 0.
  mIdentity.numServers = GlobalIntOr(script, "numServers", 1);
  if (mIdentity.numServers > kMaxServers) {
    DebugLog("TGameLevel: the level asks for %d servers; the room holds %d", mIdentity.numServers,
             kMaxServers);
    mIdentity.numServers = kMaxServers;
  }
  for (int i = 0; i < mIdentity.numServers; ++i) AddServer(i % 2);
  mFlow.currentServer = mRoom.GetWaitresses().front();
  PlaceCharacterProps();
  // Depth sorting runs once every character and prop is placed.
  SortByDepth(false);
}

void TGameLevel::PlaceCharacterProps() {
  mRoom.PlaceMusicCorner(HasBand(), mIdentity.settings.lastRequest, mIdentity.settings.blaster);
  mHand.Empty();
  // The boost meter is reset only when the level has the blaster.
  if (mIdentity.settings.blaster) mBoostMeter.Reset();
  if (mIdentity.settings.tutorial) {
    mHintBox->SetText(LevelLabel("tutorialIntro"));
    // The greeting stands where the lessons put their text boxes or, as they do, where it
    // leaves what it speaks of in sight (the waiting line and the tables) and the heroine's
    // talk bubble that opens the level.
    std::vector<TRect> kept = {WaitingLineInSight()};
    for (const auto& table : mRoom.GetTables()) kept.push_back(TableInSight(*table));
    if (const std::optional<TRect> talk = ShownTalkBubble()) kept.push_back(*talk);
    // The hint box starts from the tutorial's default spot and has its own size. It is moved to
    // keep the listed rectangles in sight, within the room's visible area.
    const TPoint at = ChooseLessonBoxPlace(TPoint{TTutorial::kHintX, TTutorial::kHintY},
                                           TPoint{mHintBox->GetWidth(), mHintBox->GetHeight()},
                                           kept, RoomInSight(mRoom));
    mHintBox->PlaceAt(at.x, at.y, kAnchorTopLeft);
    mHintBox->SetVisible(true);
  }
}
