// Where a lesson's text box stands: every place on a grid over the screen is weighed by what it
// hides of the room, and the box takes the lightest.
#include "game/level/LessonBoxPlace.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "game/level/TReceptionRoom.h"
#include "game/room/TCakeTable.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TItemTable.h"
#include "game/room/TMovingParticle.h"
#include "game/room/TScoreTable.h"
#include "game/room/TSpeaker.h"
#include "game/room/TStatusWidget.h"
#include "game/shell/ScreenSize.h"

namespace {

// The places tried lie this far apart, from the screen's top-left corner.
constexpr int kGridStep = 10;
// A pixel of distance from the asked place weighs as much as this much hidden room: among
// places that hide about as much, the nearest wins.
constexpr int64_t kDistanceWeight = 2;
// A guest's half width, and her height with the bubble over her head, from where she stands.
constexpr int kGuestHalfWidth = 25;
constexpr int kGuestHeight = 160;

// The pixels the two rectangles share (edges inclusive).
int64_t Overlap(const TRect& a, const TRect& b) {
  const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left) + 1;
  const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top) + 1;
  return w > 0 && h > 0 ? w * h : 0;
}

struct TCost {
  int64_t named = 0;  // pixels hidden of what is to stay in sight
  int64_t rest = 0;   // the rest of the room hidden, weighed, and the distance
  bool operator<(const TCost& other) const {
    return named != other.named ? named < other.named : rest < other.rest;
  }
};

TCost CostAt(TPoint at, TPoint asked, TPoint size, const std::vector<TRect>& kept,
             const std::vector<TSightWeight>& room) {
  const TRect box{at.x, at.y, at.x + size.x - 1, at.y + size.y - 1};
  TCost cost;
  for (const TRect& r : kept) cost.named += Overlap(box, r);
  for (const TSightWeight& part : room) cost.rest += part.weight * Overlap(box, part.rect);
  cost.rest += kDistanceWeight * (std::abs(at.x - asked.x) + std::abs(at.y - asked.y));
  return cost;
}

template <class TRoomSprite>
void AddShown(std::vector<TSightWeight>& parts, const std::shared_ptr<TRoomSprite>& sprite,
              int weight) {
  if (sprite && sprite->IsVisible() && sprite->GetParent())
    parts.push_back(TSightWeight{sprite->GetLocalBounds(-1), weight});
}

}  // namespace

TRect GuestInSight(TFestraGuest& guest) {
  TRect sight = guest.GetLocalBounds(-1);
  const std::shared_ptr<TMovingParticle>& bubble = guest.GetBubble();
  if (bubble && bubble->IsVisible()) sight.SetUnion(sight, bubble->GetLocalBounds(-1));
  return sight;
}

TRect TableInSight(TFestraTable& table) {
  TRect r = table.GetLocalBounds(-1);
  for (int seat = 0; seat < table.GetChairCount(); ++seat)
    r.SetUnion(r, table.GetChair(seat)->GetSeatBounds());
  return r;
}

TRect WaitingLineInSight() {
  const TPoint front = TWaitingLine::SpotPoint(TWaitingLine::kFrontRank, 0);
  const TPoint back = TWaitingLine::SpotPoint(TWaitingLine::kFirstShownRank, 0);
  const TPoint right =
      TWaitingLine::SpotPoint(TWaitingLine::kFrontRank - 1, TWaitingLine::kPlaces - 1);
  return TRect{front.x - kGuestHalfWidth, back.y - kGuestHeight, right.x + kGuestHalfWidth,
               front.y};
}

std::vector<TSightWeight> RoomInSight(const TReceptionRoom& room) {
  std::vector<TSightWeight> parts;
  for (const auto& guest : room.GetGuests()) {
    if (guest->IsVisible() && guest->GetParent())
      parts.push_back(TSightWeight{GuestInSight(*guest), kGuestSightWeight});
  }
  parts.push_back(TSightWeight{WaitingLineInSight(), kGuestSightWeight});
  for (const auto& table : room.GetTables())
    parts.push_back(TSightWeight{TableInSight(*table), kGuestSightWeight});
  for (const auto& staff : room.GetWaitresses()) AddShown(parts, staff, kStationSightWeight);
  const TRoomProps& props = room.GetProps();
  AddShown(parts, props.servingTable, kGuestSightWeight);
  AddShown(parts, props.headTable, kStationSightWeight);
  AddShown(parts, props.statusWidget, kStationSightWeight);
  AddShown(parts, props.cakeTable, kPropSightWeight);
  AddShown(parts, props.dishBin, kPropSightWeight);
  AddShown(parts, props.wineTable, kPropSightWeight);
  AddShown(parts, props.musicTable, kPropSightWeight);
  AddShown(parts, props.champagneTable, kPropSightWeight);
  AddShown(parts, props.speaker, kPropSightWeight);
  AddShown(parts, props.boostMeter, kPropSightWeight);
  return parts;
}

TPoint ChooseLessonBoxPlace(TPoint asked, TPoint size, const std::vector<TRect>& kept,
                            const std::vector<TSightWeight>& room) {
  TPoint best = asked;
  TCost least = CostAt(asked, asked, size, kept, room);
  for (int y = 0; y + size.y <= kScreenHeight; y += kGridStep) {
    for (int x = 0; x + size.x <= kScreenWidth; x += kGridStep) {
      const TCost cost = CostAt(TPoint{x, y}, asked, size, kept, room);
      if (cost < least) {
        least = cost;
        best = TPoint{x, y};
      }
    }
  }
  return best;
}
