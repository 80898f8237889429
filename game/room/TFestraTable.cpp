// Guest tables: laying out the chairs, seat bookkeeping, neighbour counts and the objects
// laid on a table.
#include "game/room/TFestraTable.h"

#include <algorithm>

#include "game/room/RoomArt.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraStateAnim.h"
#include "tvlib/core/DebugLog.h"

namespace {

// The room sprite's own click operation, whichever of the two room sprite kinds it is.
bool OfferClick(TSprite* object, TPoint point) {
  // Casts by class id to reach each kind's OnClick; null and other kinds decline.
  if (!object) return false;
  if (object->IsKindOf(TFestraSprite::GetClassId()))
    return static_cast<TFestraSprite*>(object)->OnClick(point);
  if (object->IsKindOf(TFestraAnimSprite::GetClassId()))
    return static_cast<TFestraAnimSprite*>(object)->OnClick(point);
  return false;
}

}  // namespace

TFestraTable::TFestraTable(int layer) : TFestraObject(layer), mMark(TFestraSprite::Create(0)) {}

TFestraTable::~TFestraTable() = default;

void TFestraTable::Setup(const TString& tableImage, int chairs, float x, float y,
                         const TString& chairImage) {
  // Every setup starts from zero counters, no occupied seats and fresh chairs, so a table can be
  // set up again.
  mServiceCounters = {0, 0};
  SetTexture(GetRoomTexture(tableImage));
  SetPosition(x, y, kStoredAnchor);
  if (chairs < 1 || chairs > kMaxChairs) {
    DebugLog("TFestraTable::Setup: %d chairs for table %s; a table has 1 to %d", chairs,
             tableImage.c_str(), kMaxChairs);
    // For example, 0 chairs is logged and becomes 1.
    chairs = std::clamp(chairs, 1, kMaxChairs);
  }
  mChairCount = chairs;
  // Chairs share the width past kChairsLeft, less 1 px each: a 200-px table with a margin of 20
  // and 3 chairs would get (200 - 20) / 3 - 1 = 59.
  mChairPitch = (GetWidth() - kChairsLeft) / chairs - 1;
  mOccupied.fill(0);
  mSeatedCount = 0;
  RemoveChairs();
  CreateChairs(chairImage);
  // Check mark centred on the table, 10 px above its middle.
  GetCheckMark()->SetPosition(static_cast<float>(GetWidth() / 2),
                              static_cast<float>(GetHeight() / 2 - 10), kAnchorCentre);
}

void TFestraTable::RemoveChairs() {
  for (const auto& chair : mChairs) RemoveChild(chair.get());
  mChairs.clear();
}

void TFestraTable::CreateChairs(const TString& chairImage) {
  // Chair i sits at kChairsLeft + i * pitch, 4 px down by its bottom-left, and keeps i as its
  // seat.
  int x = kChairsLeft;
  for (int i = 0; i < mChairCount; ++i) {
    auto chair = TFestraChair::Create(-1);
    chair->Setup(this, i, chairImage);
    AddChild(chair);
    chair->SetAnchor(kAnchorBottomLeft);
    chair->SetPosition(static_cast<float>(x), 4.0f, kStoredAnchor);
    mChairs.push_back(chair);
    x += mChairPitch;
  }
}

void TFestraTable::SetMarkImage(const TString& image) {
  mMarkImage = image;
  mMark->SetTexture(GetRoomTexture(image));
  // Re-added to the table on each call.
  AddChild(mMark);
  mMark->SetPosition(static_cast<float>(GetWidth() / 2), 58.0f, kAnchorCentre);
}

void TFestraTable::SetChairImage(const TString& image) {
  for (const auto& chair : mChairs) chair->SetImage(image);
}

std::shared_ptr<TFestraChair> TFestraTable::GetChair(int seat) const {
  if (seat < 0 || seat >= static_cast<int>(mChairs.size())) return nullptr;
  return mChairs[seat];
}

int TFestraTable::CountNeighbours(int seat) const {
  // End seats have one neighbour and the rest have two; the seat is not range-checked.
  return seat == 0 || seat == mChairCount - 1 ? 1 : 2;
}

bool TFestraTable::IsOccupied(int seat) const {
  return seat >= 0 && seat < mChairCount && mOccupied[seat] != 0;
}

int TFestraTable::CountFreeNeighbours(int seat) const {
  int free = 0;
  for (int s : {seat - 1, seat + 1}) {
    // Seats off the table count as neither free nor taken.
    if (s >= 0 && s < mChairCount && !mOccupied[s]) ++free;
  }
  return free;
}

bool TFestraTable::SetOccupied(int seat, bool occupied) {
  if (seat < 0 || seat >= mChairCount) {
    DebugLog("TFestraTable::SetOccupied: seat %d of %d", seat, mChairCount);
    return false;
  }
  const uint8_t flag = occupied ? 1 : 0;
  // The count moves only when the flag flips, so marking a seat twice counts it once.
  if (mOccupied[seat] != flag) mSeatedCount += occupied ? 1 : -1;
  mOccupied[seat] = flag;
  return true;
}

bool TFestraTable::AttachObject(int slot, const std::shared_ptr<TSprite>& object) {
  if (slot < 0 || slot >= kObjectSlots) {
    DebugLog("TFestraTable::AttachObject: slot %d; a table has %d", slot, kObjectSlots);
    return false;
  }
  // An object lies in one slot only: laid in another, it moves there.
  for (auto& other : mObjects) {
    // A null object clears no other slot.
    if (object && other == object) other.reset();
  }
  std::shared_ptr<TSprite>& held = mObjects[slot];
  // The previous object is detached only while this table is its parent.
  if (held && held->GetParent() == this) RemoveChild(held.get());
  held = object;
  AddChild(held);
  return true;
}

std::shared_ptr<TSprite> TFestraTable::GetAttachedObject(int slot) const {
  if (slot < 0 || slot >= kObjectSlots) return nullptr;
  return mObjects[slot];
}

bool TFestraTable::OfferClickToObjects(TPoint point) {
  const TPoint at = GetPosition();
  // Turns the point into table co-ordinates by taking off the table's position.
  const TPoint local{point.x - at.x, point.y - at.y};
  // The objects may take themselves off the table while answering: ask them held here.
  const std::array<std::shared_ptr<TSprite>, kObjectSlots> objects = mObjects;
  // An object in slot 0 takes the click alone; otherwise slot 1 is asked first, and slot 2 only if
  // slot 1 declines.
  if (objects[0]) return OfferClick(objects[0].get(), local);
  return OfferClick(objects[1].get(), local) || OfferClick(objects[2].get(), local);
}
