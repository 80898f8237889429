// The lesson's text box's place: what its step names (the arrows, what they point at, the guests
// they and the step's request stand for, the chairs a lovesick pair can meet at) and the
// heroine's talk bubble while she speaks stay in sight, and of the places that leave them so the
// box takes the one that hides least of the room (LessonBoxPlace.h).
#include <memory>
#include <optional>
#include <vector>

#include "game/level/LessonBoxPlace.h"
#include "game/level/TReceptionRoom.h"
#include "game/level/TTutorial.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/THintBox.h"

namespace {

// An arrow points left: it names what lies within this many pixels of its tip.
constexpr int kArrowReach = 20;

bool Reaches(const TRect& arrow, const TRect& part) {
  const int tipY = (arrow.top + arrow.bottom) / 2;
  return part.left <= arrow.left + kArrowReach && arrow.left - kArrowReach <= part.right &&
         part.top <= tipY + kArrowReach && tipY - kArrowReach <= part.bottom;
}

bool IsFreeSeat(const TFestraTable& table, int seat) {
  return seat >= 0 && seat < table.GetChairCount() && !table.IsOccupied(seat);
}

// Where a lovesick pair can be brought side by side: the free chairs beside either partner or,
// without one, every two free chairs side by side.
void KeepMeetingChairs(const TReceptionRoom& room, const std::vector<TFestraGuest*>& pair,
                       std::vector<TRect>& kept) {
  bool beside = false;
  for (const TFestraGuest* partner : pair) {
    const std::shared_ptr<TFestraTable> table = partner->GetTable();
    if (!table) continue;
    for (const int seat : {partner->GetSeat() - 1, partner->GetSeat() + 1}) {
      if (!IsFreeSeat(*table, seat)) continue;
      kept.push_back(table->GetChair(seat)->GetSeatBounds());
      beside = true;
    }
  }
  if (beside) return;
  for (const auto& table : room.GetTables()) {
    for (int seat = 0; seat + 1 < table->GetChairCount(); ++seat) {
      if (!IsFreeSeat(*table, seat) || !IsFreeSeat(*table, seat + 1)) continue;
      kept.push_back(table->GetChair(seat)->GetSeatBounds());
      kept.push_back(table->GetChair(seat + 1)->GetSeatBounds());
    }
  }
}

}  // namespace

void TTutorial::PlaceTextBox() {
  mTextBox->PlaceAt(mTextBoxAt.x, mTextBoxAt.y, kAnchorTopLeft);
  if (!mLevel) return;
  const TRect asked = mTextBox->GetLocalBounds(-1);
  const std::vector<TSightWeight> room = RoomInSight(mLevel->GetRoom());
  std::vector<TRect> kept = mPointedAt;
  for (const auto& arrow : mArrows) {
    const TRect r = arrow->GetLocalBounds(-1);
    for (const TSightWeight& part : room) {
      if (Reaches(r, part.rect)) kept.push_back(part.rect);
    }
  }
  std::vector<const TNamedGuest*> named;
  for (const TNamedGuest& guest : mNamed) named.push_back(&guest);
  if (mCause) named.push_back(&*mCause);
  std::vector<TFestraGuest*> lovesick;
  for (const TNamedGuest* guest : named) {
    const std::shared_ptr<TFestraGuest> shown = guest->guest.lock();
    if (!shown || !shown->IsVisible()) continue;
    kept.push_back(GuestInSight(*shown));
    if (guest->lovesick) lovesick.push_back(shown.get());
  }
  if (!lovesick.empty()) KeepMeetingChairs(mLevel->GetRoom(), lovesick, kept);
  if (const std::optional<TRect> talk = mLevel->ShownTalkBubble()) kept.push_back(*talk);
  const TPoint at =
      ChooseLessonBoxPlace(TPoint{asked.left, asked.top},
                           TPoint{mTextBox->GetWidth(), mTextBox->GetHeight()}, kept, room);
  mTextBox->PlaceAt(mTextBoxAt.x + at.x - asked.left, mTextBoxAt.y + at.y - asked.top,
                    kAnchorTopLeft);
}
