// The room of a reception as one line of text (RoomReport.h), and the level's report of it
// on standard error.
#include "game/level/RoomReport.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "game/level/TGameLevel.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/TCakeTable.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TItemTable.h"
#include "game/room/TRequestItem.h"
#include "game/room/TScoreTable.h"
#include "game/room/TSpeaker.h"

namespace {

// A castle's room takes about 2.5 KB.
constexpr size_t kReportBytes = 4096;

class TRoomWriter {
 public:
  explicit TRoomWriter(TGameLevel& level) : mLevel(level) {}

  std::string Write() {
    // Builds a bit mask of the item kinds the current server may pick up, kind k setting bit 1 <<
    // k: if only kinds 1 and 3 can be picked, the mask is 2 + 8 = 10.
    int pickUp = 0;
    for (const int kind :
         {kItemAppetizer, kItemDinner, kItemCake, kItemGift, kItemSong, kItemDrink})
      pickUp |= mLevel.CanServerPickUp(kind) ? 1 << kind : 0;
    mText.reserve(kReportBytes);
    // The header holds the play time, the state, the number of the guest in hand, the current
    // server's index among the waitresses, the tutorial's allowed chair, the pick-up mask and the
    // two lovesick guests' numbers; a missing guest or server writes -1.
    Put("room", mLevel.GetPlayTime(), mLevel.GetState(), Number(mLevel.GetHand().GetGuest().get()),
        Index(mLevel.GetRoom().GetWaitresses(), mLevel.GetCurrentServer().get()),
        mLevel.GetTutorial().GetAllowedChair(), pickUp, Number(mLevel.GetLovesickMan()),
        Number(mLevel.GetLovesickWoman()));
    for (const auto& guest : mLevel.GetRoom().GetGuests()) WriteGuest(*guest);
    for (const auto& table : mLevel.GetRoom().GetTables()) WriteTable(*table);
    for (const auto& staff : mLevel.GetRoom().GetWaitresses()) WriteStaff(*staff);
    WriteServingTable();
    for (const auto& child : mLevel.GetRoom().GetSceneRoot()->GetChildren()) {
      // Only visible children that are TFestraObjects are reported, each as its object type and
      // local bounds.
      if (!child->IsVisible() || !child->IsKindOf(TFestraObject::GetClassId())) continue;
      auto& object = static_cast<TFestraObject&>(*child);
      Put("object", object.GetObjectType());
      PutRect(object.GetLocalBounds(-1));
    }
    WriteProp("head", mLevel.GetRoom().GetProps().headTable.get());
    WriteProp("cake", mLevel.GetRoom().GetProps().cakeTable.get());
    WriteProp("speaker", mLevel.GetRoom().GetProps().speaker.get());
    for (const TVelkaEvent& event : mLevel.GetVelkaEvents().GetEvents()) {
      Put("event", event.code, event.IsReachable() ? 1 : 0, event.IsDynamic() ? 1 : 0);
      // An event without a balloon writes an all-zero rectangle, so every event line has the same
      // length.
      PutRect(event.balloon ? event.balloon->GetLocalBounds(-1) : TRect{});
    }
    WriteHeroinesMeans();
    // The text is moved out, so each writer produces one report.
    return std::move(mText);
  }

 private:
  // The item's index in the room's list of its kind; -1 when it is not there.
  template <class T>
  static int Index(const std::vector<std::shared_ptr<T>>& items, const T* item) {
    // A null item never matches, even against a null entry, so it always yields -1.
    for (size_t i = 0; i < items.size(); ++i)
      if (item && items[i].get() == item) return static_cast<int>(i);
    return -1;
  }

  static int Number(const TFestraGuest* guest) {
    return guest ? guest->GetLevelState().number : -1;
  }

  void WriteGuest(TFestraGuest& guest) {
    const auto table = guest.GetTable();
    Put("guest", guest.GetLevelState().number, guest.IsVisible() ? 1 : 0);
    PutRect(guest.GetLocalBounds(-1));
    // A guest without a table writes -1 for both the table index and the seat.
    PutInts(guest.GetState(), guest.GetDesire(), Index(mLevel.GetRoom().GetTables(), table.get()),
            table ? guest.GetSeat() : -1, Waits(guest) ? 1 : 0, guest.GetSeatingPreference(),
            guest.GetGuestType(), guest.GetMood());
  }

  // The story's guests wait in the waiting line; the endless reception's stand in its waiting
  // columns, outside the line, from their arrival until they are picked up.
  bool Waits(TFestraGuest& guest) const {
    if (mLevel.GetRoom().GetWaitingLine().Contains(&guest)) return true;
    // A guest counts as waiting in a column only if visible, without a table, wishing to sit and
    // not the one in hand.
    return mLevel.GetKind().WaitsInColumns() && guest.IsVisible() && !guest.GetTable() &&
           guest.GetDesire() == kDesireSit && &guest != mLevel.GetHand().GetGuest().get();
  }

  void WriteTable(TFestraTable& table) {
    Put("table", table.GetColorId(), table.GetChairCount());
    for (int seat = 0; seat < table.GetChairCount(); ++seat) {
      const auto chair = table.GetChair(seat);
      // Each seat writes its occupied flag, then its chair's seat rectangle, or zeros when the
      // chair is missing.
      PutInts(table.IsOccupied(seat) ? 1 : 0);
      PutRect(chair ? chair->GetSeatBounds() : TRect{});
    }
  }

  static int KindIn(const std::shared_ptr<TFestraSprite>& hand) {
    // Writes 0 for an empty hand or for a sprite that is not a request item.
    if (!hand || !hand->IsKindOf(TRequestItem::GetClassId())) return 0;
    return static_cast<const TRequestItem&>(*hand).GetItemKind();
  }

  void WriteStaff(TFestraWaitress& staff) {
    // The staff load is the queued tasks plus one for a current task.
    Put("staff", staff.GetRole(), staff.GetQueueCount() + (staff.HasCurrentTask() ? 1 : 0));
    PutRect(staff.GetLocalBounds(-1));
    PutInts(Number(staff.GetCurrentGuest().get()), KindIn(staff.GetFirstItem()),
            KindIn(staff.GetSecondItem()), staff.GetQueueCount());
    // A queued task whose guest is gone writes -1.
    for (const auto& task : staff.GetQueue()) PutInts(Number(task.guest.lock().get()));
  }

  void WriteServingTable() {
    TItemTable& serving = *mLevel.GetRoom().GetProps().servingTable;
    const TPoint base = serving.GetPosition();
    for (int slot = 0; slot < serving.GetSlotCount(); ++slot) {
      const TRect in = serving.GetSlotRect(slot);
      const auto item = serving.GetSlotItem(slot);
      Put("slot");
      // Slot rectangles are relative to the serving table, so they are shifted by its position:
      // base (800, 30) and slot {10, 5, 60, 45} give {810, 35, 860, 75}.
      PutRect(TRect{base.x + in.left, base.y + in.top, base.x + in.right, base.y + in.bottom});
      PutInts(item ? item->GetItemKind() : 0, item ? item->GetMarkCount() : 0);
    }
  }

  // What the heroine has to lift the guests' moods.
  void WriteHeroinesMeans() {
    const auto& meter = mLevel.GetRoom().GetProps().boostMeter;
    Put("boosts", mLevel.GetNumMoodBoosts(), mLevel.IsBoostMeterFull() ? 1 : 0);
    // A missing or hidden meter writes an all-zero rectangle.
    PutRect(meter && meter->IsVisible() ? meter->GetLocalBounds(-1) : TRect{});
  }
  template <class T>
  void WriteProp(const char* name, T* prop) {
    // A null prop writes nothing, so "prop cake" can be absent from a line.
    if (!prop) return;
    Put("prop");
    Put(name);
    PutRect(prop->GetLocalBounds(-1));
  }

  void PutRect(const TRect& r) { PutInts(r.left, r.top, r.right, r.bottom); }

  // A word and the numbers after it, each after a blank but the line's first. Written by hand
  // rather than formatted: the level bot has its room described several times a second of
  // play, and formatting was most of that.
  template <typename... Ints>
  void Put(std::string_view word, Ints... values) {
    // Every word but the line's first is preceded by a blank; PutInt adds its own blank before
    // each number.
    if (!mText.empty()) mText += ' ';
    mText += word;
    PutInts(values...);
  }
  template <typename... Ints>
  void PutInts(Ints... values) {
    (PutInt(values), ...);
  }
  void PutInt(int value) {
    char digits[16];
    // 16 bytes holds any int, whose longest form is 11 characters, so to_chars cannot run short
    // here.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    mText += ' ';
    mText.append(digits, end);
  }

  TGameLevel& mLevel;
  std::string mText;
};

}  // namespace

std::string DescribeRoom(TGameLevel& level) {
  return TRoomWriter(level).Write();
}

bool TGameLevel::IsRoomWatched() {
  // Only the variable's presence counts; an empty value also turns reporting on.
  return std::getenv("TV_DEBUG_OUTPUT") != nullptr;
}

// A reception prints its room every 100 ms of play.
void TGameLevel::ReportRoom() {
  // Nothing is printed unless watching is on and the next report time has been reached.
  if (!mIdentity.roomWatched || mFlow.playTime < mFlow.nextRoomReport) return;
  // Reports only while serving, closing, won or lost; other states print nothing and do not move
  // the schedule.
  if (mFlow.state != kServing && mFlow.state != kClosing && mFlow.state != kWon &&
      mFlow.state != kLost)
    return;
  // The next report is timed from now, not from the last due time, so a late frame shifts the
  // schedule instead of causing a burst.
  mFlow.nextRoomReport = mFlow.playTime + kRoomReportMs;
  std::fprintf(stderr, "%s\n", DescribeRoom(*this).c_str());
}
