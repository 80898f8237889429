// The reception's room: the scene, the cast's lists, the depth order, the waiting line and
// letting everything go.
#include "game/level/TReceptionRoom.h"

#include <algorithm>

#include "game/level/RoomRules.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomAnchors.h"
#include "game/room/RoomLayers.h"
#include "game/room/TCakeTable.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraGuest.h"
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
#include "tvlib/core/TRandom.h"
#include "tvlib/media/TDrawSpec.h"

namespace {

// Bounds come from the most specific getter the sprite's type offers. The key is the bottom edge,
// the horizontal centre, and whether the sprite is a guest with a table.
TDepthKey DepthKeyOf(TSprite& sprite) {
  TRect bounds;
  if (auto* festra = dynamic_cast<TFestraSprite*>(&sprite)) {
    bounds = festra->GetBounds(-1);
  } else if (auto* animated = dynamic_cast<TFestraAnimSprite*>(&sprite)) {
    bounds = animated->GetBounds(-1);
  } else {
    bounds = sprite.GetBoundingRect(TDrawSpec(), -1);
  }
  auto* guest = dynamic_cast<TFestraGuest*>(&sprite);
  return TDepthKey{bounds.bottom, (bounds.left + bounds.right) / 2,
                   guest != nullptr && guest->GetTable() != nullptr};
}

// Does nothing for a null sprite or one without a parent.
void Detach(const std::shared_ptr<TSprite>& sprite) {
  if (sprite && sprite->GetParent()) sprite->GetParent()->RemoveChild(sprite.get());
}

}  // namespace

// The pre-increment numbers the first guest 1. The counter never goes down, not on removal and not
// in Clear, so numbers are not reused.
void TReceptionRoom::AddGuest(const std::shared_ptr<TFestraGuest>& guest) {
  guest->GetLevelState().number = ++mGuestsAdded;
  guest->SetOwner(&mLevel);
  mSceneRoot->AddChild(guest);
  mGuests.push_back(guest);
  mDepthObjects.push_back(guest);
}

// Only the two lists change. The guest stays under the scene root, in the waiting line and in any
// dance slot.
void TReceptionRoom::RemoveGuest(const TFestraGuest* guest) {
  std::erase_if(mGuests, [&](const auto& g) { return g.get() == guest; });
  std::erase_if(mDepthObjects, [&](const auto& s) { return s.get() == guest; });
}

// A null table or a seat outside 0 to chair count minus 1 gives null without scanning the guests.
std::shared_ptr<TFestraGuest> TReceptionRoom::GuestAtSeat(const TFestraTable* table,
                                                          int seat) const {
  if (!table || seat < 0 || seat >= table->GetChairCount()) return nullptr;
  for (const auto& guest : mGuests) {
    if (guest->GetTable().get() == table && guest->GetSeat() == seat) return guest;
  }
  return nullptr;
}

void TReceptionRoom::SetChairImages(const TString& image) {
  for (const auto& table : mTables) table->SetChairImage(image);
}

// An insertion sort: the depth order's tie band makes it no strict order, which the standard
// sorts require; this one only ever swaps neighbours that are out of order.
void TReceptionRoom::SortByDepth(bool force, const TSprite* held) {
  // Each key is computed once and swapped along with its sprite, so the comparisons never measure
  // bounds again during the sort.
  std::vector<TDepthKey> keys;
  keys.reserve(mDepthObjects.size());
  for (const auto& sprite : mDepthObjects) keys.push_back(DepthKeyOf(*sprite));
  bool changed = false;
  // Each object sinks left while it draws before its neighbour. An order that is already nearly
  // right costs about one comparison per object.
  for (size_t i = 1; i < mDepthObjects.size(); ++i) {
    for (size_t j = i; j > 0 && DrawsBefore(keys[j], keys[j - 1]); --j) {
      std::swap(keys[j], keys[j - 1]);
      std::swap(mDepthObjects[j], mDepthObjects[j - 1]);
      changed = true;
    }
  }
  // An object added since the last sort still has the layer it was made on (the heroine's
  // far above the room, a server's or a guest's at its bottom): it takes its place's layer
  // too, even when the order has not changed. The held guest keeps its own layer.
  int layer = kFirstDepthLayer;
  // The layer counter advances for every slot, the held guest's included. A mismatch on the held
  // guest alone does not count as a change.
  for (const auto& sprite : mDepthObjects) {
    if (sprite->GetLayer() != layer && sprite.get() != held) changed = true;
    layer += kDepthLayerStep;
  }
  // When nothing changed and nothing is forced, the layers stay as they are.
  if (!changed && !force) return;
  layer = kFirstDepthLayer;
  for (const auto& sprite : mDepthObjects) {
    sprite->SetLayer(layer);
    layer += kDepthLayerStep;
  }
}

// Among visible servers containing the point, the highest layer wins; on equal layers the one
// earlier in the list is kept.
std::shared_ptr<TFestraWaitress> TReceptionRoom::FrontCharacterAt(TPoint p) const {
  std::shared_ptr<TFestraWaitress> front;
  for (const auto& waitress : mWaitresses) {
    if (waitress->IsVisible() && waitress->GetLocalBounds(-1).Contains(p.x, p.y) &&
        (!front || waitress->GetLayer() > front->GetLayer()))
      front = waitress;
  }
  return front;
}

// The spot point becomes both the current position and the saved one, and the bubble is placed
// afresh.
void TReceptionRoom::PlaceInLine(TFestraGuest* guest, TWaitingLine::TSpot spot) {
  const TPoint point = TWaitingLine::SpotPoint(spot.rank, spot.place);
  guest->SetPosition(static_cast<float>(point.x), static_cast<float>(point.y), kStoredAnchor);
  guest->GetLevelState().savedPosition =
      TVec2(static_cast<float>(point.x), static_cast<float>(point.y));
  guest->PlaceBubble(true);
}

// Null guests and guests already in the line are ignored. A spot with a negative rank leaves the
// guest where it stands.
void TReceptionRoom::AddToWaitingLine(const std::shared_ptr<TFestraGuest>& guest) {
  if (!guest || mWaitingLine.Contains(guest.get())) return;
  const TWaitingLine::TSpot spot = mWaitingLine.Add(guest.get());
  if (spot.rank >= 0) PlaceInLine(guest.get(), spot);
}

// Remove answers the guests that moved up, and each is placed at the spot the line now gives it.
void TReceptionRoom::RemoveFromWaitingLine(const TFestraGuest* guest) {
  for (TFestraGuest* moved : mWaitingLine.Remove(guest))
    PlaceInLine(moved, mWaitingLine.Find(moved));
}

// Guests with no table that are not frozen are added from the back of the guest list, so the last
// one in it takes the first free spot.
void TReceptionRoom::FillWaitingLine() {
  std::vector<std::shared_ptr<TFestraGuest>> standing;
  for (const auto& guest : mGuests) {
    if (!guest->GetTable() && guest->GetSpecialState() != kSpecialFrozen) standing.push_back(guest);
  }
  for (auto it = standing.rbegin(); it != standing.rend(); ++it) AddToWaitingLine(*it);
}

void TReceptionRoom::ClearWaitingLine() {
  mWaitingLine.Clear();
}

// Without freeSlot, the answer is just the running count and no dancer is stored. For example, a
// count of 3 answers 3 and becomes 4. With freeSlot, the dancer is stored in the slot found.
int TReceptionRoom::TakeDanceSlot(const std::shared_ptr<TFestraGuest>& dancer, bool freeSlot,
                                  TRandom& random) {
  int slot = mDanceCount;
  if (freeSlot) {
    slot = FindFreeDanceSlot(random);
    mDanceSlots[slot] = dancer;
  }
  ++mDanceCount;
  return slot;
}

// The first empty or expired slot wins. When none is free, a random slot's dancer is marked
// leaving and bumped, the slot is freed and the count drops. So 12 becomes 11 here, and
// TakeDanceSlot's increment brings it back to 12.
int TReceptionRoom::FindFreeDanceSlot(TRandom& random) {
  for (int slot = 0; slot < kDanceSlots; ++slot) {
    if (mDanceSlots[slot].expired()) return slot;
  }
  const int slot = random.Next() % kDanceSlots;
  if (const std::shared_ptr<TFestraGuest> dancer = mDanceSlots[slot].lock()) {
    dancer->GetLevelState().leaving = true;
    dancer->GetLevelState().bumpedOffDanceFloor = true;
  }
  mDanceSlots[slot].reset();
  --mDanceCount;
  return slot;
}

void TReceptionRoom::ClearDanceFloor() {
  for (auto& slot : mDanceSlots) slot.reset();
  mDanceCount = 0;
}

// The depth order goes first. Props are detached, but their pointers in mProps stay set. The scene
// root, planner, new arrivals, dance slots and guest counter are not touched here.
void TReceptionRoom::Clear() {
  mDepthObjects.clear();
  for (const std::shared_ptr<TSprite>& prop : std::initializer_list<std::shared_ptr<TSprite>>{
           mProps.danceFloor,     mProps.lovePotion,  mProps.hintPointer,  mProps.chairIcons[0],
           mProps.chairIcons[1],  mProps.chef,        mProps.statusWidget, mProps.menu,
           mProps.lovePotionIcon, mProps.cakeTable,   mProps.boostMeter,   mProps.heartBursts[0],
           mProps.heartBursts[1], mProps.dishBin,     mProps.wineTable,    mProps.champagneTable,
           mProps.speaker,        mProps.speakerWire, mProps.band,         mProps.headTable,
           mProps.musicTable,     mProps.guestBook,   mProps.servingTable})
    Detach(prop);
  // The serving table is emptied even though it has just left the scene.
  if (mProps.servingTable) mProps.servingTable->RemoveAllItems();
  for (const auto& guest : mGuests) {
    // An attached sprite is only hidden, not detached.
    if (guest->GetLevelState().attachedSprite)
      guest->GetLevelState().attachedSprite->SetVisible(false);
    Detach(guest);
  }
  mGuests.clear();
  for (const auto& table : mTables) Detach(table);
  mTables.clear();
  for (const auto& waitress : mWaitresses) Detach(waitress);
  mWaitresses.clear();
  for (const auto& glass : mChampagneGlasses) Detach(glass);
  mChampagneGlasses.clear();
  mAnimSprites.clear();
  mWaitingLine.Clear();
}
