// The room of a reception as one line of text (RoomReport.h), and the level's report of it
// on standard error.
#include "game/level/RoomReport.h"

#include <cstdio>
#include <cstdlib>
#include <map>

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

class TRoomWriter {
 public:
  explicit TRoomWriter(TGameLevel& level) : mLevel(level) {
    for (const auto& table : level.GetRoom().GetTables())
      mTableIndex.emplace(table.get(), mTableIndex.size());
    for (const auto& staff : level.GetRoom().GetWaitresses())
      mStaffIndex.emplace(staff.get(), mStaffIndex.size());
  }

  std::string Write() {
    int pickUp = 0;
    for (const int kind :
         {kItemAppetizer, kItemDinner, kItemCake, kItemGift, kItemSong, kItemDrink})
      pickUp |= mLevel.CanServerPickUp(kind) ? 1 << kind : 0;
    Put("room %d %d %d %d %d %d %d %d", mLevel.GetPlayTime(), mLevel.GetState(),
        Number(mLevel.GetHand().GetGuest().get()),
        Index(mStaffIndex, mLevel.GetCurrentServer().get()), mLevel.GetTutorial().GetAllowedChair(),
        pickUp, Number(mLevel.GetLovesickMan()), Number(mLevel.GetLovesickWoman()));
    for (const auto& guest : mLevel.GetRoom().GetGuests()) WriteGuest(*guest);
    for (const auto& table : mLevel.GetRoom().GetTables()) WriteTable(*table);
    for (const auto& staff : mLevel.GetRoom().GetWaitresses()) WriteStaff(*staff);
    WriteServingTable();
    for (const auto& child : mLevel.GetRoom().GetSceneRoot()->GetChildren()) {
      if (!child->IsVisible() || !child->IsKindOf(TFestraObject::GetClassId())) continue;
      auto& object = static_cast<TFestraObject&>(*child);
      Put(" object %d", object.GetObjectType());
      PutRect(object.GetLocalBounds(-1));
    }
    WriteProp("head", mLevel.GetRoom().GetProps().headTable.get());
    WriteProp("cake", mLevel.GetRoom().GetProps().cakeTable.get());
    WriteProp("speaker", mLevel.GetRoom().GetProps().speaker.get());
    for (const TVelkaEvent& event : mLevel.GetVelkaEvents().GetEvents()) {
      Put(" event %d %d %d", event.code, event.IsReachable() ? 1 : 0, event.IsDynamic() ? 1 : 0);
      PutRect(event.balloon ? event.balloon->GetLocalBounds(-1) : TRect{});
    }
    WriteHeroinesMeans();
    return mText;
  }

 private:
  template <class T>
  static int Index(const std::map<const T*, size_t>& indexes, const T* item) {
    const auto found = indexes.find(item);
    return found == indexes.end() ? -1 : static_cast<int>(found->second);
  }

  static int Number(const TFestraGuest* guest) {
    return guest ? guest->GetLevelState().number : -1;
  }

  void WriteGuest(TFestraGuest& guest) {
    const auto table = guest.GetTable();
    Put(" guest %d %d", guest.GetLevelState().number, guest.IsVisible() ? 1 : 0);
    PutRect(guest.GetLocalBounds(-1));
    Put(" %d %d %d %d %d %d %d %d", guest.GetState(), guest.GetDesire(),
        Index(mTableIndex, table.get()), table ? guest.GetSeat() : -1, Waits(guest) ? 1 : 0,
        guest.GetSeatingPreference(), guest.GetGuestType(), guest.GetMood());
  }

  // The story's guests wait in the waiting line; the endless reception's stand in its waiting
  // columns, outside the line, from their arrival until they are picked up.
  bool Waits(TFestraGuest& guest) const {
    if (mLevel.GetRoom().GetWaitingLine().Contains(&guest)) return true;
    return mLevel.GetKind().WaitsInColumns() && guest.IsVisible() && !guest.GetTable() &&
           guest.GetDesire() == kDesireSit && &guest != mLevel.GetHand().GetGuest().get();
  }

  void WriteTable(TFestraTable& table) {
    Put(" table %d %d", table.GetColorId(), table.GetChairCount());
    for (int seat = 0; seat < table.GetChairCount(); ++seat) {
      const auto chair = table.GetChair(seat);
      Put(" %d", table.IsOccupied(seat) ? 1 : 0);
      PutRect(chair ? chair->GetSeatBounds() : TRect{});
    }
  }

  static int KindIn(const std::shared_ptr<TFestraSprite>& hand) {
    if (!hand || !hand->IsKindOf(TRequestItem::GetClassId())) return 0;
    return static_cast<const TRequestItem&>(*hand).GetItemKind();
  }

  void WriteStaff(TFestraWaitress& staff) {
    Put(" staff %d %d", staff.GetRole(), staff.GetQueueCount() + (staff.HasCurrentTask() ? 1 : 0));
    PutRect(staff.GetLocalBounds(-1));
    Put(" %d %d %d %d", Number(staff.GetCurrentGuest().get()), KindIn(staff.GetFirstItem()),
        KindIn(staff.GetSecondItem()), staff.GetQueueCount());
    for (const auto& task : staff.GetQueue()) Put(" %d", Number(task.guest.lock().get()));
  }

  void WriteServingTable() {
    TItemTable& serving = *mLevel.GetRoom().GetProps().servingTable;
    const TPoint base = serving.GetPosition();
    for (int slot = 0; slot < serving.GetSlotCount(); ++slot) {
      const TRect in = serving.GetSlotRect(slot);
      const auto item = serving.GetSlotItem(slot);
      Put(" slot");
      PutRect(TRect{base.x + in.left, base.y + in.top, base.x + in.right, base.y + in.bottom});
      Put(" %d %d", item ? item->GetItemKind() : 0, item ? item->GetMarkCount() : 0);
    }
  }

  // What the heroine has to lift the guests' moods.
  void WriteHeroinesMeans() {
    const auto& meter = mLevel.GetRoom().GetProps().boostMeter;
    Put(" boosts %d %d", mLevel.GetNumMoodBoosts(), mLevel.IsBoostMeterFull() ? 1 : 0);
    PutRect(meter && meter->IsVisible() ? meter->GetLocalBounds(-1) : TRect{});
  }
  template <class T>
  void WriteProp(const char* name, T* prop) {
    if (!prop) return;
    Put(" prop %s", name);
    PutRect(prop->GetLocalBounds(-1));
  }

  void PutRect(const TRect& r) { Put(" %d %d %d %d", r.left, r.top, r.right, r.bottom); }

  template <typename... A>
  void Put(const char* format, A... args) {
    char text[128];
    const int n = std::snprintf(text, sizeof text, format, args...);
    if (n > 0) mText.append(text, static_cast<size_t>(n) < sizeof text ? n : sizeof text - 1);
  }

  TGameLevel& mLevel;
  std::map<const TFestraTable*, size_t> mTableIndex;
  std::map<const TFestraWaitress*, size_t> mStaffIndex;
  std::string mText;
};

}  // namespace

std::string DescribeRoom(TGameLevel& level) {
  return TRoomWriter(level).Write();
}

bool TGameLevel::IsRoomWatched() {
  return std::getenv("TV_DEBUG_OUTPUT") != nullptr;
}

// A reception prints its room every 100 ms of play.
void TGameLevel::ReportRoom() {
  if (!mRoomWatched || mPlayTime < mNextRoomReport) return;
  if (mState != kServing && mState != kClosing && mState != kWon && mState != kLost) return;
  mNextRoomReport = mPlayTime + kRoomReportMs;
  std::fprintf(stderr, "%s\n", DescribeRoom(*this).c_str());
}
