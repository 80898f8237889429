// The level bot's looks at the room and its clicks and drags.
#include "tests/game/level/bot/LevelBot.h"

#include <vector>

#include "game/level/RoomRules.h"
#include "game/level/SeatingRules.h"
#include "game/level/TGameLevel.h"
#include "game/level/TVelkaEventList.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TItemTable.h"
#include "game/room/TRequestItem.h"
#include "game/room/TScoreTable.h"

namespace {

// Tasks a server may have waiting before the bot gives it more.
constexpr int kMaxPendingTasks = 2;

TPoint Centre(const TRect& r) {
  return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

template <class T>
TPoint CentreOf(T& sprite) {
  return Centre(sprite.GetLocalBounds(-1));
}

int KindIn(const std::shared_ptr<TFestraSprite>& hand) {
  if (!hand || !hand->IsKindOf(TRequestItem::GetClassId())) return 0;
  return static_cast<const TRequestItem&>(*hand).GetItemKind();
}

bool Waiting(const TGameLevel& level, const TFestraGuest& guest) {
  return guest.IsVisible() && !guest.GetTable() && guest.GetDesire() == kDesireSit &&
         level.GetWaitingLine().Contains(&guest);
}

}  // namespace

TLevelBot::TLevelBot(TGameLevel& level, TBotHands hands, TBotSkill skill, uint32_t seed)
    : mLevel(level), mHands(std::move(hands)), mSkill(std::move(skill)), mRandom(seed) {}

void TLevelBot::Decide(int now) {
  if (mLevel.GetState() != TGameLevel::kServing && mLevel.GetState() != TGameLevel::kClosing)
    return;
  if (mLevel.GetHeldGuest()) {
    DropHeldGuest();
    return;
  }
  if (mSkill.fixesProblems) FixProblems();
  ChooseServer();
  if (SeatWaitingGuest(now)) return;
  if (MoveRestlessGuest(now)) return;
  Serve(now);
}

bool TLevelBot::Ready(const TFestraGuest& guest, int now) {
  TWish& wish = mWishes[&guest];
  if (wish.desire != guest.GetDesire()) {
    wish = TWish{guest.GetDesire(), now, false,
                 static_cast<int>(mRandom() % 100) < mSkill.ignorePercent};
  }
  const int wait = mSkill.reactMs + (wish.ignored ? mSkill.lateMs : 0);
  return !wish.answered && now - wish.since >= wait;
}

// The heroine serves nothing: the bot picks a server by clicking it. The room's press does
// not reach the servers yet, so the click is handed to the server's own click handler, as
// the room's hit test would.
void TLevelBot::ChooseServer() {
  const auto& current = mLevel.GetCurrentServer();
  if (current && current->GetRole() == TFestraWaitress::kServer) return;
  for (const auto& waitress : mLevel.GetWaitresses()) {
    if (waitress->GetRole() != TFestraWaitress::kServer) continue;
    const TPoint at = CentreOf(*waitress);
    mHands.click(at.x, at.y);
    if (mLevel.GetCurrentServer() != waitress) waitress->OnClick(at);
    return;
  }
}

void TLevelBot::FixProblems() {
  for (const TVelkaEvent& event : mLevel.GetVelkaEvents().GetEvents()) {
    if (!event.IsReachable() || mSentToEvents.count(event.key)) continue;
    mSentToEvents.insert(event.key);
    const TPoint at = CentreOf(*event.balloon);
    mHands.click(at.x, at.y);
  }
}

void TLevelBot::DropHeldGuest() {
  const auto chair = PickChair(*mLevel.GetHeldGuest(), true);
  if (!chair) return;
  const TPoint to = Centre(chair->GetSeatBounds());
  mHands.release(to.x, to.y);
}

bool TLevelBot::SeatWaitingGuest(int now) {
  for (const auto& guest : mLevel.GetGuests()) {
    if (!Waiting(mLevel, *guest) || !Ready(*guest, now)) continue;
    const bool byWish = static_cast<int>(mRandom() % 100) >= mSkill.wrongSeatPercent;
    const auto chair = PickChair(*guest, byWish);
    if (!chair) return false;
    DragGuestTo(*guest, *chair);
    mWishes[guest.get()].answered = true;
    return true;
  }
  return false;
}

bool TLevelBot::MoveRestlessGuest(int now) {
  for (const auto& guest : mLevel.GetGuests()) {
    if (!guest->GetTable() || guest->GetDesire() != kDesireResit || !Ready(*guest, now)) continue;
    const auto chair = PickChair(*guest, true);
    if (!chair) return false;
    DragGuestTo(*guest, *chair);
    mWishes[guest.get()].answered = true;
    return true;
  }
  return false;
}

void TLevelBot::DragGuestTo(const TFestraGuest& guest, TFestraChair& chair) {
  const TPoint from = CentreOf(const_cast<TFestraGuest&>(guest));
  const TPoint to = Centre(chair.GetSeatBounds());
  mHands.drag(from.x, from.y, to.x, to.y);
}

int TLevelBot::RateChair(const TFestraGuest& guest, const TFestraChair& chair) const {
  TFestraTable& table = *chair.GetTable();
  const int seat = chair.GetSeatIndex();
  const auto left = mLevel.FindChair(&table, seat - 1);
  const auto right = mLevel.FindChair(&table, seat + 1);
  const int leftType = left ? left->GetGuestType() : kNoNeighbour;
  const int rightType = right ? right->GetGuestType() : kNoNeighbour;
  const int preference = guest.GetSeatingPreference();
  const int score = SeatScore(preference, table.GetColorId(), leftType, rightType);
  int rating = 10 * score;
  if (SeatPenalised(score, table.CountFreeNeighbours(seat), preference)) rating -= 100;
  // The neighbours' own wishes count too: a seat beside one who dislikes the guest is poor.
  for (const auto& neighbour : {left, right}) {
    if (neighbour)
      rating += 5 * CheckSeatingTarget(neighbour->GetSeatingPreference(), guest.GetGuestType());
  }
  return rating;
}

std::shared_ptr<TFestraChair> TLevelBot::PickChair(const TFestraGuest& guest, bool byWish) {
  std::vector<std::shared_ptr<TFestraChair>> free;
  for (const auto& table : mLevel.GetTables()) {
    for (int seat = 0; seat < table->GetChairCount(); ++seat) {
      if (!table->IsOccupied(seat)) free.push_back(table->GetChair(seat));
    }
  }
  if (free.empty()) return nullptr;
  if (!byWish) return free[mRandom() % free.size()];
  std::shared_ptr<TFestraChair> best;
  int bestRating = 0;
  for (const auto& chair : free) {
    const int rating = RateChair(guest, *chair);
    if (!best || rating > bestRating) best = chair, bestRating = rating;
  }
  return best;
}

std::shared_ptr<TFestraObject> TLevelBot::FindObject(int type) const {
  for (const auto& child : mLevel.GetSceneRoot()->GetChildren()) {
    if (!child->IsVisible() || !child->IsKindOf(TFestraObject::GetClassId())) continue;
    auto object = std::static_pointer_cast<TFestraObject>(child);
    if (object->GetObjectType() == type) return object;
  }
  return nullptr;
}

void TLevelBot::Serve(int now) {
  const auto& server = mLevel.GetCurrentServer();
  if (!server || server->GetRole() != TFestraWaitress::kServer) return;
  const int pending = server->GetQueueCount() + (server->HasCurrentTask() ? 1 : 0);
  if (pending >= kMaxPendingTasks) return;
  // Whatever the server still holds goes where it belongs, or to the dish bin.
  if (pending == 0) {
    for (const auto& hand : {server->GetFirstItem(), server->GetSecondItem()}) {
      const int kind = KindIn(hand);
      if (kind == 0) continue;
      const int target = kind == kItemGift   ? kObjectHeadTable
                         : kind == kItemSong ? kObjectMusicTable
                                             : kObjectDishBin;
      bool wanted = false;
      for (const auto& guest : mLevel.GetGuests()) {
        if (guest->GetTable() && ItemMatchesDesire(guest->GetDesire(), kind)) {
          const TPoint at = CentreOf(*guest);
          mHands.click(at.x, at.y);
          wanted = true;
          break;
        }
      }
      if (wanted) return;
      if (const auto object = FindObject(target)) {
        const TPoint at = CentreOf(*object);
        mHands.click(at.x, at.y);
        return;
      }
    }
  }
  for (const auto& guest : mLevel.GetGuests()) {
    if (!guest->GetTable() || guest->GetDesire() <= kDesireSit || !Ready(*guest, now)) continue;
    if (ServeGuest(guest)) {
      mWishes[guest.get()].answered = true;
      return;
    }
  }
}

bool TLevelBot::ServeGuest(const TGuestPtr& guest) {
  const int desire = guest->GetDesire();
  const TPoint at = CentreOf(*guest);
  switch (desire) {
    case kDesireGift:
    case kDesireMusic: {
      const auto target = FindObject(desire == kDesireGift ? kObjectHeadTable : kObjectMusicTable);
      if (!target) return false;
      mHands.click(at.x, at.y);
      const TPoint t = CentreOf(*target);
      mHands.click(t.x, t.y);
      return true;
    }
    case kDesireAppetizer:
    case kDesireDinner:
    case kDesireCake: {
      TItemTable& serving = *mLevel.GetServingTable();
      for (int slot = 0; slot < serving.GetSlotCount(); ++slot) {
        const auto item = serving.GetSlotItem(slot);
        if (!item || item->GetMarkCount() != 0 || !ItemMatchesDesire(desire, item->GetItemKind()))
          continue;
        const TPoint base = serving.GetPosition();
        const TPoint in = Centre(serving.GetSlotRect(slot));
        mHands.click(base.x + in.x, base.y + in.y);
        mHands.click(at.x, at.y);
        return true;
      }
      return false;
    }
    case kDesireDrink: {
      const auto wine = FindObject(kObjectWineTable);
      if (!wine) return false;
      const TPoint w = CentreOf(*wine);
      mHands.click(w.x, w.y);
      mHands.click(at.x, at.y);
      return true;
    }
    case kDesireTissue:
    case kDesireCoffee:
      if (!mSkill.fixesProblems) return false;
      mHands.click(at.x, at.y);
      return true;
    default:
      return false;
  }
}
