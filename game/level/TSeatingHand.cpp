// The player's hand while seating: the held guest over the chairs and the hovered guest.
#include "game/level/TSeatingHand.h"

#include "game/level/LevelAssets.h"
#include "game/level/TReceptionRoom.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomAnchors.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"

namespace {

// A chair is under the pointer within its seat widened by these.
constexpr int kChairSlackX = 10;
// Slack widens a seat's hit box by 15 px above and 70 below, plus 10 on each side. A seat spanning
// x 100 to 140 and y 200 to 230 catches the pointer over x 90 to 150 and y 185 to 300.
constexpr int kChairSlackAbove = 15;
constexpr int kChairSlackBelow = 70;
// A guest is hovered within 20 px outside its bounds on each side.
constexpr int kHoverSlack = 20;
constexpr const char* kSeatMarkerImage = "assets/images/character/selectCircle";

// A guest counts as standing in the standing state or in any state outside the range from eating
// to problem.
bool IsStanding(const TFestraGuest& guest) {
  const int state = guest.GetState();
  return state == kAnimStanding || state < kAnimEating || state > kAnimProblem;
}

// Follow uses this height to keep the held guest's stored anchor half a height below the pointer
// or seat.
int HeightOf(TFestraGuest& guest) {
  const TRect r = guest.GetLocalBounds(-1);
  return r.bottom - r.top;
}

}  // namespace

// The chair under the pointer is kept until the next Follow resets it.
void TSeatingHand::Take(const std::shared_ptr<TFestraGuest>& guest,
                        const std::shared_ptr<TFestraChair>& from) {
  mGuest = guest;
  mChairTakenFrom = from;
  if (mMarker) mMarker->SetVisible(false);
}

void TSeatingHand::Empty() {
  if (mMarker) mMarker->SetVisible(false);
  mChairUnder.reset();
  mGuest.reset();
  mChairTakenFrom.reset();
}

// Every call first hides the marker and forgets the chair under the pointer, so a miss leaves
// none. The first allowed chair in table and seat order within the slack wins. The answer is true
// only over a free chair.
bool TSeatingHand::Follow(TPoint p, TReceptionRoom& room,
                          const std::function<bool(const TFestraChair&)>& allows) {
  if (mMarker) mMarker->SetVisible(false);
  mChairUnder.reset();
  if (!mGuest) return false;
  std::shared_ptr<TFestraChair> hit;
  for (const auto& table : room.GetTables()) {
    for (int seat = 0; seat < table->GetChairCount() && !hit; ++seat) {
      auto chair = table->GetChair(seat);
      if (!chair || !allows(*chair)) continue;
      const TRect r = chair->GetSeatBounds();
      if (p.x >= r.left - kChairSlackX && p.x <= r.right + kChairSlackX &&
          p.y >= r.top - kChairSlackAbove && p.y <= r.bottom + kChairSlackBelow)
        hit = chair;
    }
    // A hit chair with a guest at its seat falls through to plain pointer following.
    if (hit) break;
  }
  // An occupied chair is no target.
  if (hit && !room.GuestAtSeat(hit->GetTable(), hit->GetSeatIndex())) {
    const TPoint centre = hit->GetSeatBounds().Centre();
    if (!mMarker) {
      // The marker is made on the first free chair and then reused. It hangs under the scene but
      // is neither animated nor depth sorted.
      mMarker = room.Place(TFestraSprite::Create(kSeatMarkerLayer), false, false);
      mMarker->SetTexture(GetLevelTexture(kSeatMarkerImage));
    }
    mMarker->PlaceAt(centre.x, centre.y, kAnchorCentre);
    mMarker->SetVisible(true);
    mChairUnder = hit;
    // The guest snaps to the seat centre, shifted down half its height. With a height of 80 and a
    // centre of (300, 250), it is set at (300, 290).
    mGuest->SetPosition(static_cast<float>(centre.x),
                        static_cast<float>(centre.y + HeightOf(*mGuest) / 2), kStoredAnchor);
    return true;
  }
  // Away from a free chair, the guest follows the pointer with the same half-height shift.
  mGuest->SetPosition(static_cast<float>(p.x), static_cast<float>(p.y + HeightOf(*mGuest) / 2),
                      kStoredAnchor);
  return false;
}

// The first visible standing guest in list order within the slack is hovered. Later overlapping
// guests are not considered.
void TSeatingHand::Hover(TPoint point, const std::vector<std::shared_ptr<TFestraGuest>>& guests) {
  std::shared_ptr<TFestraGuest> hovered;
  for (const auto& guest : guests) {
    if (!guest->IsVisible() || !IsStanding(*guest)) continue;
    const TRect r = guest->GetLocalBounds(-1);
    if (point.x >= r.left - kHoverSlack && point.x <= r.right + kHoverSlack &&
        point.y >= r.top - kHoverSlack && point.y <= r.bottom + kHoverSlack) {
      hovered = guest;
      break;
    }
  }
  const auto previous = mHovered.lock();
  // Highlights change only when the hovered guest changes. An expired previous guest locks to
  // null, so no highlight is cleared for it.
  if (previous == hovered) return;
  if (previous) previous->SetHighlight(false);
  if (hovered) hovered->SetHighlight(true);
  mHovered = hovered;
}
