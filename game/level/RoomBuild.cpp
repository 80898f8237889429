// The room built from the level script's numbers: its props made empty at the start, then, in
// the loading steps, the guests' looks, the heart bursts and the cake table, the panels and the
// head table, the stations, the guests' tables, the heroine and her champagne table, and the
// props around the music table. The level reads its settings and the upgrades and hands the
// room what they decide.
#include <array>
#include <memory>
#include <vector>

#include "game/level/LevelAssets.h"
#include "game/level/LevelTables.h"
#include "game/level/TReceptionRoom.h"
#include "game/room/RoomAnchors.h"
#include "game/room/RoomCodes.h"
#include "game/room/RoomLayers.h"
#include "game/room/TCakeTable.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraStateAnim.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TGuestBook.h"
#include "game/room/TItemTable.h"
#include "game/room/TSMenu.h"
#include "game/room/TScoreTable.h"
#include "game/room/TSimpleIcon.h"
#include "game/room/TSpeaker.h"
#include "game/room/TStatusWidget.h"
#include "game/shell/ScreenSize.h"
#include "tvlib/script/TLuaTable.h"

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

// Entries 1, 2, ... of a global array of names up to the first missing or empty one, at most
// `limit`.
std::vector<TString> ReadNames(TScript* script, const char* name, int limit) {
  // Returns an empty list when the global table is missing. A missing entry reads as the empty
  // default, so a gap at entry 3 drops entries 4 onward too.
  std::vector<TString> names;
  std::unique_ptr<TLuaTable> table = GlobalTable(script, name);
  for (int i = 1; table && i <= limit; ++i) {
    const TString entry = table->GetStringAt(i, TString());
    if (entry.Length() == 0) break;
    names.push_back(entry);
  }
  return names;
}

}  // namespace

void TReceptionRoom::Create(TPoint topLeft) {
  // Creates the props that later steps only place and configure: the head table, music table,
  // serving table, menu, guest book, floor, icons, pointer and potion. So Create must run before
  // PlacePanels, PlaceStations, PlacePlanner and PlaceMusicCorner dereference them.
  mSceneRoot = TFestraSprite::Create(0);
  mSceneRoot->SetOwner(&mLevel);
  mSceneRoot->PlaceAt(topLeft.x, topLeft.y, kAnchorTopLeft);
  mProps.danceFloor = TFestraSprite::Create(0);
  mProps.lovePotion = TFestraSprite::Create(kHeldPotionLayer);
  mProps.hintPointer = TFestraSprite::Create(0);
  for (auto& icon : mProps.chairIcons) icon = TFestraSprite::Create(0);
  mProps.lovePotionIcon = TSimpleIcon::Create(0);
  mProps.lovePotionIcon->SetOwner(&mLevel);
  mProps.headTable = TScoreTable::Create(0);
  mProps.musicTable = TDishBin::Create(0);
  mProps.servingTable = TItemTable::Create(0);
  mProps.menu = TSMenu::Create(0);
  mProps.guestBook = TGuestBook::Create(0);
}

void TReceptionRoom::ReadLooks(TScript* script) {
  std::array<std::array<TString, kCharacterNames>, kCharacterRows> names;
  // Fills the raw names and `mLooks.clickAreas` from the script.
  ReadCharacterImages(script, &names, &mLooks.clickAreas);
  for (int r = 0; r < kCharacterRows; ++r) {
    // Each row stops at its first empty name. Entries past it are not written, and the resolved
    // names replace the raw ones in `mLooks.images`.
    for (int c = 0; c < kCharacterNames && names[r][c].Length() > 0; ++c)
      mLooks.images[r][c] = ResolveAssetName(names[r][c], TAssetKind::kAnimation);
  }
  mLooks.headIcons = ReadNames(script, "headIcon", kMaxLookNames);
  mLooks.highlightImages = ReadNames(script, "guestHighlightImages", kMaxLookNames);
}

void TReceptionRoom::PlaceHeartBursts() {
  // Both bursts get the same single animation and start hidden, so nothing shows until something
  // makes one visible.
  for (auto& burst : mProps.heartBursts) {
    burst = TFestraStateAnim::Create(kHeartBurstLayer);
    burst->AddState(ResolveAssetName("images/heartburst", TAssetKind::kAnimation));
    burst->SetVisible(false);
    Place(burst, false, false);
  }
}

void TReceptionRoom::PlaceCakeTable(int tipDelayMs, int tipChancePercent) {
  // Place returns the sprite it was given with its type, which lets the prop be stored and
  // configured in one chain.
  mProps.cakeTable = Place(TCakeTable::Create(kCakeTableLayer), false, true);
  mProps.cakeTable->PlaceAt(475, 115, kStoredAnchor);
  mProps.cakeTable->SetTipOver(tipDelayMs, tipChancePercent, &mLevel);
}

void TReceptionRoom::PlacePanels(int venue, int level, const TLevelSettings& settings) {
  // Detaches any earlier status panel before building a new one, so calling PlacePanels again
  // leaves only one panel in the scene.
  if (mProps.statusWidget && mProps.statusWidget->GetParent())
    mProps.statusWidget->GetParent()->RemoveChild(mProps.statusWidget.get());
  mProps.statusWidget = Place(TStatusWidget::Create(kStatusPanelLayer), false, false);
  mProps.statusWidget->Build(venue, level);

  Place(mProps.headTable, false, false);
  mProps.headTable->Setup(ResolveAssetName("assets/images/table/headtable1", TAssetKind::kPicture));
  mProps.headTable->SetMaxHappiness(static_cast<float>(settings.maxCoupleHappiness));
  mProps.headTable->PlaceAt(340, 180, kAnchorBottomCentre);
  // The obstacle is the table's bounds stretched upward by two thirds of its height. For bounds
  // with top 100 and bottom 180, the height is 80 and 2 * 80 / 3 = 53 in integer division, so the
  // top becomes 47.
  TRect bounds = mProps.headTable->GetBounds(-1);
  bounds.top -= 2 * (bounds.bottom - bounds.top) / 3;
  // mObstacles collects the rectangles that PlacePlanner hands to the planner through
  // SetObstacles.
  mObstacles.push_back(bounds);

  Place(mProps.danceFloor, false, false);
  // The floor is painted in every venue's background, an oval around (489, 515): from this
  // place the dance grid's sixteen spots (GameLevelDance.cpp) stand on it, every dancer whole
  // on the screen, between the second row's tables and below the first row's (the level
  // kit lays the tables around it).
  mProps.danceFloor->PlaceAt(kDanceFloorX, kDanceFloorY, kAnchorTopLeft);
}

void TReceptionRoom::LoadTables(const TLuaTable* tables, const TString& chairImage) {
  for (const TGuestTableEntry& entry : ReadGuestTables(tables)) {
    // Each table is placed, typed as a guest table, given its id, image, chairs and position, and
    // added to mTables for the report and the level.
    auto table = Place(TFestraTable::Create(kTableLayer), true, false);
    table->SetObjectType(kObjectGuestTable);
    table->SetTableId(entry.tableId);
    // Empty image names are passed through unresolved, so ResolveAssetName never sees an empty
    // name; the mark image is handled the same way.
    table->Setup(
        entry.image.Length() ? ResolveAssetName(entry.image, TAssetKind::kPicture) : entry.image,
        entry.numChairs, static_cast<float>(entry.x), static_cast<float>(entry.y), chairImage);
    table->SetMarkImage(entry.markImage.Length()
                            ? ResolveAssetName(entry.markImage, TAssetKind::kPicture)
                            : entry.markImage);
    table->SetColorId(entry.colour);
    mTables.push_back(table);
    // The obstacle is built from the entry's coordinates and the sprite's size, leaving a 10 px
    // strip on the left out. For x 200, y 300 and a 120 by 90 table, it is {210, 300, 320, 390}.
    mObstacles.push_back(
        TRect{entry.x + 10, entry.y, entry.x + table->GetWidth(), entry.y + table->GetHeight()});
  }
}

void TReceptionRoom::PlaceStations(int servingUpgrade, bool wineTable) {
  mProps.chairIcons[0]->SetTexture(GetLevelTexture("assets/images/chair1Icon"));
  mProps.chairIcons[1]->SetTexture(GetLevelTexture("assets/images/chair2Icon"));

  Place(mProps.menu, false, false)->PlaceAt(700, 10, kAnchorTopLeft);
  mProps.chef = Place(TFestraStateAnim::Create(kChefLayer), false, false);
  mProps.chef->AddState(
      ResolveAssetName("assets/images/character/chef_normal.xml", TAssetKind::kAnimation));
  const TString spin =
      ResolveAssetName("assets/images/character/chef_spin.xml", TAssetKind::kAnimation);
  mProps.chef->AddState(spin);
  mProps.chef->AddState(spin);
  mProps.chef->SetFrameDelay(100);
  mProps.chef->PlayState(TRoomProps::kChefIdle, 1);
  mProps.chef->PlaceAt(705, 125, kStoredAnchor);

  Place(mProps.servingTable, true, false);
  mProps.servingTable->SetObjectType(kObjectChefStation);
  mProps.servingTable->SetUpgradeLevel(servingUpgrade);
  // Placed flush with the screen's right edge: a table 150 wide stands at x kScreenWidth - 150.
  // Its width is read after SetUpgradeLevel.
  mProps.servingTable->PlaceAt(kScreenWidth - mProps.servingTable->GetWidth(), 30, kStoredAnchor);

  mProps.dishBin = Place(TDishBin::Create(kDishBinLayer), true, false);
  mProps.dishBin->SetImage(ResolveAssetName("assets/images/table/dishbin", TAssetKind::kPicture));
  mProps.dishBin->SetObjectType(kObjectDishBin);
  // The bin's right edge sits at x 788 whatever its width.
  mProps.dishBin->PlaceAt(788 - mProps.dishBin->GetWidth(), 350, kStoredAnchor);
  // Without a wine table, `mProps.wineTable` stays null, so code using it has to test it.
  if (wineTable) {
    mProps.wineTable = Place(TDishBin::Create(kDishBinLayer), true, false);
    mProps.wineTable->SetImage(
        ResolveAssetName("assets/images/table/winetable", TAssetKind::kPicture));
    mProps.wineTable->SetObjectType(kObjectWineTable);
    mProps.wineTable->PlaceAt(kScreenWidth - mProps.wineTable->GetWidth(), 250, kStoredAnchor);
  }
}

std::shared_ptr<TFestraWaitress> TReceptionRoom::PlacePlanner(float speed, int queueLimit) {
  // The serving table's obstacle starts 20 px right of its left edge and reaches 20 px below it.
  TRect serving = mProps.servingTable->GetBounds(-1);
  serving.left += 20;
  serving.bottom += 20;
  mObstacles.push_back(serving);

  mPlanner = Place(TFestraWaitress::Create(kPlannerLayer), true, true);
  for (const TString& state : PlannerStates()) mPlanner->AddState(state);
  mPlanner->SetRole(TFestraWaitress::kPlanner);
  // The planner receives the screen rectangle and every obstacle pushed so far: the head table's,
  // each guest table's and the serving table's.
  mPlanner->SetObstacles(kScreenRect, mObstacles);
  mPlanner->SetSpeed(speed);
  mPlanner->SetQueueLimit(queueLimit);
  mPlanner->SetMarkerImage(
      ResolveAssetName("assets/images/character/selectCircle", TAssetKind::kPicture));
  mPlanner->SetFrameDelay(50);
  // The planner also counts among mWaitresses, so the room report lists her as staff.
  mWaitresses.push_back(mPlanner);
  mPlanner->PlayAction(TFestraWaitress::kActionIdle, 1);
  mPlanner->SetStartPosition(116, 535);
  return mPlanner;
}

std::vector<TString> TReceptionRoom::PlannerStates() {
  std::vector<TString> states;
  for (const char* state : kPlannerStates)
    states.push_back(ResolveAssetName(state, TAssetKind::kAnimation));
  return states;
}

void TReceptionRoom::PlaceChampagneTable(int moodBoosts) {
  mProps.champagneTable = Place(TDishBin::Create(kChampagneTableLayer), true, false);
  mProps.champagneTable->SetObjectType(kObjectHeroine);
  // With mood boosts, the champagne table stands at y 437; without them, the other picture stands
  // at y 412.
  const int top = moodBoosts > 0 ? 437 : 412;
  mProps.champagneTable->SetImage(ResolveAssetName(
      moodBoosts > 0 ? "assets/images/table/champagnetable" : "assets/images/table/VelkasTable",
      TAssetKind::kPicture));
  mProps.champagneTable->PlaceAt(8, top, kStoredAnchor);
  mObstacles.push_back(TRect{8, top, 8 + mProps.champagneTable->GetWidth(),
                             437 + mProps.champagneTable->GetHeight()});
  // Every glass is made whatever the boost count. Glass i stands at (28 + 15i, 407 + 8i), so glass
  // 2 is at (58, 423), and only the first moodBoosts glasses start visible; with 2 boosts, glasses
  // 0 and 1 show.
  for (int i = 0; i < kChampagneGlasses; ++i) {
    auto glass = Place(TFestraSprite::Create(kGlassLayer), true, false);
    glass->SetTexture(GetLevelTexture("assets/images/food/champagneglass"));
    glass->PlaceAt(28 + 15 * i, 407 + 8 * i, kStoredAnchor);
    glass->SetVisible(i < moodBoosts);
    mChampagneGlasses.push_back(glass);
  }
}

void TReceptionRoom::PlaceMusicCorner(bool band, int lastRequest, bool boostMeter) {
  // The speaker and its wire loop and play their single animations from state 0.
  mProps.speaker = Place(TSpeaker::Create(kSpeakerLayer), true, true);
  mProps.speaker->AddState(
      ResolveAssetName("assets/images/speaker_idle.xml", TAssetKind::kAnimation));
  mProps.speaker->SetFrameDelay(100);
  mProps.speaker->PlaceAt(780, 490, kStoredAnchor);
  mProps.speaker->LoopState(0);
  mProps.speakerWire = Place(TFestraStateAnim::Create(kSpeakerWireLayer), true, true);
  mProps.speakerWire->AddState(
      ResolveAssetName("assets/images/speakerwire.xml", TAssetKind::kAnimation));
  mProps.speakerWire->SetFrameDelay(50);
  mProps.speakerWire->PlaceAt(900, 600, kStoredAnchor);
  mProps.speakerWire->PlayState(0, 1);

  Place(mProps.musicTable, true, true);
  mProps.musicTable->SetImage(
      ResolveAssetName("assets/images/table/musictable", TAssetKind::kPicture));
  mProps.musicTable->PlaceAt(814, 603, kAnchorBottomRight);
  mProps.musicTable->SetObjectType(kObjectMusicTable);
  // The band or the DJ always stands by the music table. With a band, the music table is still
  // placed and typed but hidden.
  mProps.band = Place(TFestraStateAnim::Create(kBandLayer), true, true);
  mProps.band->AddState(ResolveAssetName(
      band ? "assets/images/band.xml" : "assets/images/character/dj.xml", TAssetKind::kAnimation));
  mProps.musicTable->SetVisible(!band);
  mProps.band->SetFrameDelay(100);
  mProps.band->LoopState(0);
  mProps.band->PlaceAt(805, 605, kStoredAnchor);

  mProps.lovePotion->SetTexture(GetLevelTexture("assets/images/lovepotion"));
  Place(mProps.guestBook, false, false);
  mProps.guestBook->Setup(lastRequest);
  mProps.guestBook->PlaceAt(0, 440, kAnchorTopLeft);
  Place(mProps.lovePotionIcon, false, false);
  mProps.lovePotionIcon->SetTexture(GetLevelTexture("assets/images/lovepotionIcon"));
  mProps.lovePotionIcon->SetCode(kObjectLovePotion);
  // Bottom-aligned with the screen: y is kScreenHeight minus the icon's height.
  mProps.lovePotionIcon->PlaceAt(280, kScreenHeight - mProps.lovePotionIcon->GetHeight(),
                                 kAnchorTopLeft);
  Place(mProps.hintPointer, false, false);
  mProps.hintPointer->SetTexture(GetLevelTexture("assets/images/orangeArrow"));
  mProps.hintPointer->SetVisible(false);

  // Without this flag, `mProps.boostMeter` stays null; the room report checks for that.
  if (boostMeter) {
    mProps.boostMeter = Place(TFestraAnimSprite::Create(kBoostMeterLayer), false, true);
    mProps.boostMeter->Load(ResolveAssetName("assets/images/boostmeter", TAssetKind::kAnimation),
                            "", "");
    mProps.boostMeter->SetCurrentFrame(0);
    mProps.boostMeter->PlaceAt(140, 470, kAnchorTopLeft);
  }
}
