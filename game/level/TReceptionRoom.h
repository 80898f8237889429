// The reception's room: its cast and where things stand. It owns the scene root every room
// object hangs under, the guests, tables, servers and the heroine, the guests just arrived, the
// depth order, the animated sprites, the champagne glasses, the fixed props, the waiting line,
// the endless reception's waiting columns, the room's obstacles and the guests' looks; and the
// operations on them: building the room and making its props from what the level's loading
// steps read (RoomBuild.cpp), the chef's turns and the carried love potion
// (TReceptionRoomProps.cpp), placing an object, adding and finding guests, sorting by depth,
// the waiting line, the dance floor's places, the character in front at a point, and letting
// everything go. The level (TGameLevel) runs the reception's flow and rules over it. UI
// thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/level/GuestLooks.h"
#include "game/level/LevelSettings.h"
#include "game/level/RoomProps.h"
#include "game/level/WaitingColumns.h"
#include "game/level/WaitingLine.h"
#include "game/room/TFestraSprite.h"
#include "tvlib/core/TPoint.h"
#include "tvlib/core/TRect.h"
#include "tvlib/core/TString.h"

class TFestraGuest;
class TFestraTable;
class TFestraWaitress;
class TRandom;
class TLuaTable;
class TRoomLevel;
class TScript;
class TSprite;

class TReceptionRoom {
 public:
  static constexpr int kDanceSlots = 12;
  static constexpr int kChampagneGlasses = 3;
  // The head icons and highlight pictures a script may name.
  static constexpr int kMaxLookNames = 10;

  // The room's objects report to `level`.
  explicit TReceptionRoom(TRoomLevel& level) : mLevel(level) {}

  TRoomLevel& GetOwner() const { return mLevel; }

  // Building the room (RoomBuild.cpp), in the loading steps' order. Makes the scene root, its
  // top left corner at the room point, and the props the later steps place.
  void Create(TPoint topLeft);
  // The guests' looks the level script names.
  void ReadLooks(TScript* script);
  // The two hearts that burst where a lovesick pair meets, hidden until then.
  void PlaceHeartBursts();
  // The cake table, in the depth order, tipping over as the level's settings say.
  void PlaceCakeTable(int tipDelayMs, int tipChancePercent);
  // The status panel with the level's number (the level hands it the goals), the head table
  // and the dance floor.
  void PlacePanels(int venue, int level, const TLevelSettings& settings);
  // The chair icons, the menu, the chef, the serving table (raised by `servingUpgrade`), the
  // dish bin and the wine table when the level has one.
  void PlaceStations(int servingUpgrade, bool wineTable);
  // The guests' tables of the script's table list, each with its chairs of the picture given.
  void LoadTables(const TLuaTable* tables, const TString& chairImage);
  // The heroine at her start, walking round the room's obstacles.
  std::shared_ptr<TFestraWaitress> PlacePlanner(float speed, int queueLimit);
  // The animation files of the heroine's states, as PlacePlanner gives them to her.
  static std::vector<TString> PlannerStates();
  // The heroine's table: champagne glasses on it for the level's mood boosts, or her own table.
  void PlaceChampagneTable(int moodBoosts);
  // The speaker and its wire, the music table with the band or the disc jockey, the love potion
  // and its icon, the guest book, the hint pointer and, when asked, the boost meter.
  void PlaceMusicCorner(bool band, int lastRequest, bool boostMeter);

  // Adds a room object to the scene, owned by the room's level, and to the lists asked for.
  template <class T>
  std::shared_ptr<T> Place(std::shared_ptr<T> sprite, bool animated, bool depth);
  // Adds a guest: the scene, the guest list and the depth order; numbers it from 1.
  void AddGuest(const std::shared_ptr<TFestraGuest>& guest);
  // Adds an object of the scene's to the depth order alone.
  void AddToDepthOrder(const std::shared_ptr<TSprite>& sprite) { mDepthObjects.push_back(sprite); }
  // Takes the guest out of the guest list and the depth order.
  void RemoveGuest(const TFestraGuest* guest);
  std::shared_ptr<TFestraGuest> GuestAtSeat(const TFestraTable* table, int seat) const;
  void SetChairImages(const TString& image);
  // Sorts the depth order and gives the room objects the layers 508, 558, ... when the order
  // changed or when forced. `held` (the guest in the player's hand) keeps its own layer.
  void SortByDepth(bool force, const TSprite* held);
  // The server or heroine under the point drawn in front, or null.
  std::shared_ptr<TFestraWaitress> FrontCharacterAt(TPoint point) const;

  // The waiting line: joining it at the first free spot, leaving it (the guests behind move
  // up), and every guest without a table and not dancing joining it, the last of the list in
  // front.
  void AddToWaitingLine(const std::shared_ptr<TFestraGuest>& guest);
  void RemoveFromWaitingLine(const TFestraGuest* guest);
  void FillWaitingLine();
  void ClearWaitingLine();

  // The dance floor's places: the next one in turn, or (with `freeSlot`) the first free of the
  // twelve, where a full floor sends a dancer drawn at random home (the guest sweep takes it
  // out). Answers the place taken.
  int TakeDanceSlot(const std::shared_ptr<TFestraGuest>& dancer, bool freeSlot, TRandom& random);
  void ClearDanceFloor();
  int GetDanceCount() const { return mDanceCount; }
  std::shared_ptr<TFestraGuest> GetDancer(int slot) const { return mDanceSlots[slot].lock(); }

  // The chef at rest: its idle state, once.
  void RestChef();
  // The chef's part in the kitchen, each tick: while orders wait it spins and serves in turn,
  // and with none it goes back to rest once its state has played.
  void AnimateChef(bool ordersWaiting);

  // The love potion the player carries from its icon to a guest: taken up at the icon,
  // following the pointer, put away.
  bool IsLovePotionCarried() const;
  void TakeUpLovePotion();
  void MoveLovePotion(TPoint to);
  void PutAwayLovePotion();

  // Lets the objects go: each leaves the scene (the props too), the lists empty.
  void Clear();

  // The fixed props, each made and placed by the room's building steps.
  const TRoomProps& GetProps() const { return mProps; }
  const std::shared_ptr<TFestraSprite>& GetSceneRoot() const { return mSceneRoot; }
  const std::vector<std::shared_ptr<TFestraTable>>& GetTables() const { return mTables; }
  std::vector<std::shared_ptr<TFestraTable>>& GetTables() { return mTables; }
  const std::vector<std::shared_ptr<TFestraGuest>>& GetGuests() const { return mGuests; }
  const std::vector<std::shared_ptr<TFestraWaitress>>& GetWaitresses() const { return mWaitresses; }
  std::vector<std::shared_ptr<TFestraWaitress>>& GetWaitresses() { return mWaitresses; }
  const std::shared_ptr<TFestraWaitress>& GetPlanner() const { return mPlanner; }
  void SetPlanner(const std::shared_ptr<TFestraWaitress>& planner) { mPlanner = planner; }
  std::vector<std::weak_ptr<TFestraGuest>>& GetNewArrivals() { return mNewArrivals; }
  const std::vector<std::shared_ptr<TSprite>>& GetDepthObjects() const { return mDepthObjects; }
  const std::vector<std::shared_ptr<TSprite>>& GetAnimSprites() const { return mAnimSprites; }
  const std::vector<std::shared_ptr<TFestraSprite>>& GetChampagneGlasses() const {
    return mChampagneGlasses;
  }
  std::vector<std::shared_ptr<TFestraSprite>>& GetChampagneGlasses() { return mChampagneGlasses; }
  const TWaitingLine& GetWaitingLine() const { return mWaitingLine; }
  const TWaitingColumns& GetWaitingColumns() const { return mWaitingColumns; }
  TWaitingColumns& GetWaitingColumns() { return mWaitingColumns; }
  const TGuestLooks& GetLooks() const { return mLooks; }
  TGuestLooks& GetLooks() { return mLooks; }
  const std::vector<TRect>& GetObstacles() const { return mObstacles; }
  std::vector<TRect>& GetObstacles() { return mObstacles; }

 private:
  void PlaceInLine(TFestraGuest* guest, TWaitingLine::TSpot spot);
  int FindFreeDanceSlot(TRandom& random);

  TRoomLevel& mLevel;
  std::shared_ptr<TFestraSprite> mSceneRoot;
  std::vector<std::shared_ptr<TFestraTable>> mTables;
  std::vector<std::shared_ptr<TFestraGuest>> mGuests;
  int mGuestsAdded = 0;
  std::vector<std::weak_ptr<TFestraGuest>> mNewArrivals;
  std::vector<std::shared_ptr<TFestraWaitress>> mWaitresses;
  std::shared_ptr<TFestraWaitress> mPlanner;
  std::vector<std::shared_ptr<TSprite>> mAnimSprites;
  std::vector<std::shared_ptr<TSprite>> mDepthObjects;
  std::vector<std::shared_ptr<TFestraSprite>> mChampagneGlasses;
  TWaitingLine mWaitingLine;
  TWaitingColumns mWaitingColumns;
  TGuestLooks mLooks;
  TRoomProps mProps;
  std::array<std::weak_ptr<TFestraGuest>, kDanceSlots> mDanceSlots;
  int mDanceCount = 0;
  std::vector<TRect> mObstacles;
};

template <class T>
std::shared_ptr<T> TReceptionRoom::Place(std::shared_ptr<T> sprite, bool animated, bool depth) {
  sprite->SetOwner(&mLevel);
  mSceneRoot->AddChild(sprite);
  if (animated) mAnimSprites.push_back(sprite);
  if (depth) mDepthObjects.push_back(sprite);
  return sprite;
}
