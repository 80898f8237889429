// The level bot's looks at the room and its clicks and drags.
#include "tests/game/level/bot/LevelBot.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/level/RoomRules.h"
#include "game/level/SeatingRules.h"
#include "game/level/TGameLevel.h"
#include "game/level/TTutorial.h"
#include "game/level/TVelkaEventList.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/TCakeTable.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TItemTable.h"
#include "game/room/TRequestItem.h"
#include "game/room/TScoreTable.h"
#include "game/room/TSpeaker.h"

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

// Tasks given and not yet done by the server.
int Pending(const TFestraWaitress& server) {
  return server.GetQueueCount() + (server.HasCurrentTask() ? 1 : 0);
}

// Where a press on a guest would land, as the room hit-tests guests: a box raised by the
// guest's height, only 20 px either side of its centre (and 20 px below) while it sits.
bool OnAGuest(const TGameLevel& level, TPoint p) {
  for (const auto& guest : level.GetGuests()) {
    if (!guest->IsVisible()) continue;
    const TRect r = guest->GetLocalBounds(-1);
    TRect box{r.left, 2 * r.top - r.bottom, r.right, r.bottom};
    const int state = guest->GetState();
    if (state >= kAnimEating && state <= kAnimProblem && state != kAnimStanding) {
      const int centre = (r.left + r.right) / 2;
      box = TRect{centre - 20, 2 * r.top - r.bottom, centre + 20, r.bottom + 20};
    }
    if (box.Contains(p.x, p.y)) return true;
  }
  return false;
}

// A point of the rectangle where no guest or character would take the press first (they are
// hit before the room's furniture), as a player clicks the visible part of a table; its
// centre when every part is covered.
TPoint ClearPointIn(const TGameLevel& level, const TRect& r) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  for (const auto& [fx, fy] : {std::pair{4, 4},
                               {4, 2},
                               {4, 6},
                               {2, 4},
                               {6, 4},
                               {1, 4},
                               {7, 4},
                               {2, 2},
                               {6, 2},
                               {2, 6},
                               {6, 6},
                               {1, 1},
                               {7, 1},
                               {1, 7},
                               {7, 7}}) {
    const TPoint at{r.left + w * fx / 8, r.top + h * fy / 8};
    bool covered = OnAGuest(level, at);
    for (const auto& waitress : level.GetWaitresses()) {
      covered = covered || waitress->GetLocalBounds(-1).Contains(at.x, at.y);
    }
    if (!covered) return at;
  }
  return Centre(r);
}

template <class T>
TPoint ClearPointOn(const TGameLevel& level, T& sprite) {
  return ClearPointIn(level, sprite.GetLocalBounds(-1));
}

// A guest's own figure covers the point.
bool OnAGuestFigure(const TGameLevel& level, TPoint p) {
  for (const auto& guest : level.GetGuests()) {
    if (guest->IsVisible() && guest->GetLocalBounds(-1).Contains(p.x, p.y)) return true;
  }
  return false;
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

// A server or the heroine is on her way to the guest: the wish is being answered.
bool TLevelBot::Claimed(const TFestraGuest& guest) const {
  for (const auto& waitress : mLevel.GetWaitresses()) {
    if (waitress->GetCurrentGuest().get() == &guest) return true;
    for (const auto& task : waitress->GetQueue()) {
      if (task.guest.lock().get() == &guest) return true;
    }
  }
  return false;
}

// A player points at a part of the server that no guest stands in front of.
bool TLevelBot::SelectServer(const std::shared_ptr<TFestraWaitress>& server) {
  const TRect r = server->GetLocalBounds(-1);
  const int w = r.right - r.left, h = r.bottom - r.top;
  for (int fy = 1; fy < 8; ++fy) {
    for (int fx = 1; fx < 8; ++fx) {
      const TPoint at{r.left + w * fx / 8, r.top + h * fy / 8};
      if (OnAGuestFigure(mLevel, at)) continue;
      mHands.click(at.x, at.y);
      if (mLevel.GetCurrentServer() == server) return true;
    }
  }
  return false;
}

// The free server with the fewest tasks that a click chooses (another may stand in front
// of her); null when every one is busy or out of reach.
std::shared_ptr<TFestraWaitress> TLevelBot::ChooseFreeServer() {
  std::vector<std::shared_ptr<TFestraWaitress>> free;
  for (const auto& waitress : mLevel.GetWaitresses()) {
    if (waitress->GetRole() == TFestraWaitress::kServer && Pending(*waitress) < kMaxPendingTasks)
      free.push_back(waitress);
  }
  std::stable_sort(free.begin(), free.end(),
                   [](const auto& a, const auto& b) { return Pending(*a) < Pending(*b); });
  for (const auto& server : free) {
    if (SelectServer(server)) return server;
  }
  return nullptr;
}

// The heroine goes to one problem at a time: a problem object's balloon, the tipped cake,
// the speaker, or the angry couple at their table. The aunt's and the uncle's are answered
// at the guest (ServeGuest).
void TLevelBot::FixProblems() {
  const auto& heroine = mLevel.GetPlanner();
  if (!heroine || Pending(*heroine) > 0) return;
  for (const TVelkaEvent& event : mLevel.GetVelkaEvents().GetEvents()) {
    if (!event.IsReachable()) continue;
    TPoint at;
    if (event.IsDynamic()) {
      at = CentreOf(*event.balloon);
    } else if (event.code == kEventHeadTable) {
      at = ClearPointOn(mLevel, *mLevel.GetHeadTable());
    } else if (event.code == kEventCakeTipped && mLevel.GetCakeTable()) {
      at = ClearPointOn(mLevel, *mLevel.GetCakeTable());
    } else if (event.code == kEventSpeaker && mLevel.GetSpeaker()) {
      at = ClearPointOn(mLevel, *mLevel.GetSpeaker());
    } else {
      continue;
    }
    mHands.click(at.x, at.y);
    return;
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
    // A drag that took another guest, or none, is tried again on a later look.
    mWishes[guest.get()].answered = guest->GetTable() != nullptr;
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
    mWishes[guest.get()].answered = guest->GetDesire() != kDesireResit;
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
      // A tutorial that points at one chair is followed, as a player follows its arrow.
      if (!table->IsOccupied(seat) && mLevel.GetTutorial().IsChairAllowed(seat))
        free.push_back(table->GetChair(seat));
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

// One order a look: a free server first puts down what it still holds, else takes the wish
// that has waited longest among those it can answer.
void TLevelBot::Serve(int now) {
  const auto server = ChooseFreeServer();
  if (!server) return;
  if (Pending(*server) == 0 &&
      (KindIn(server->GetFirstItem()) || KindIn(server->GetSecondItem()))) {
    PutDownHeldItems(*server);
    return;
  }
  std::vector<TGuestPtr> waiting;
  for (const auto& guest : mLevel.GetGuests()) {
    if (guest->GetTable() && guest->GetDesire() > kDesireSit && Ready(*guest, now) &&
        !Claimed(*guest))
      waiting.push_back(guest);
  }
  std::stable_sort(waiting.begin(), waiting.end(), [this](const TGuestPtr& a, const TGuestPtr& b) {
    return mWishes[a.get()].since < mWishes[b.get()].since;
  });
  for (const auto& guest : waiting) {
    if (!CanServe(*guest)) continue;
    ServeGuest(guest);
    return;
  }
}

// What the server still holds goes to a guest who wants it, else where it belongs, else to
// the dish bin.
void TLevelBot::PutDownHeldItems(TFestraWaitress& server) {
  for (const auto& hand : {server.GetFirstItem(), server.GetSecondItem()}) {
    const int kind = KindIn(hand);
    if (kind == 0) continue;
    // Gifts and song lists were taken from guests: they go to the couple and the DJ.
    const bool carried = kind == kItemGift || kind == kItemSong;
    for (const auto& guest : mLevel.GetGuests()) {
      if (!carried && guest->GetTable() && ItemMatchesDesire(guest->GetDesire(), kind)) {
        const TPoint at = CentreOf(*guest);
        mHands.click(at.x, at.y);
        return;
      }
    }
    const int target = kind == kItemGift   ? kObjectHeadTable
                       : kind == kItemSong ? kObjectMusicTable
                                           : kObjectDishBin;
    if (const auto object = FindObject(target)) {
      const TPoint at = ClearPointOn(mLevel, *object);
      mHands.click(at.x, at.y);
      return;
    }
  }
}

// Whether the bot can answer the wish now: the dish it asks for is ready and unclaimed, the
// station it needs is in the room, and the heroine's fixes are the bot's to give.
bool TLevelBot::CanServe(const TFestraGuest& guest) const {
  switch (guest.GetDesire()) {
    case kDesireGift:
      // A lesson that lets the server carry one kind only is followed, as its arrow asks.
      return FindObject(kObjectHeadTable) != nullptr && mLevel.CanServerPickUp(kItemGift);
    case kDesireMusic:
      return FindObject(kObjectMusicTable) != nullptr;
    case kDesireAppetizer:
    case kDesireDinner:
    case kDesireCake:
      return ReadyDish(guest.GetDesire()) >= 0;
    case kDesireDrink:
      return FindObject(kObjectWineTable) != nullptr;
    case kDesireTissue:
    case kDesireCoffee:
      return mSkill.fixesProblems;
    default:
      return false;
  }
}

int TLevelBot::ReadyDish(int desire) const {
  TItemTable& serving = *mLevel.GetServingTable();
  for (int slot = 0; slot < serving.GetSlotCount(); ++slot) {
    const auto item = serving.GetSlotItem(slot);
    if (item && item->GetMarkCount() == 0 && ItemMatchesDesire(desire, item->GetItemKind()) &&
        mLevel.CanServerPickUp(item->GetItemKind()))
      return slot;
  }
  return -1;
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
      const TPoint t = ClearPointOn(mLevel, *target);
      mHands.click(t.x, t.y);
      return true;
    }
    case kDesireAppetizer:
    case kDesireDinner:
    case kDesireCake: {
      const int slot = ReadyDish(desire);
      if (slot < 0) return false;
      TItemTable& serving = *mLevel.GetServingTable();
      const TPoint base = serving.GetPosition();
      const TRect in = serving.GetSlotRect(slot);
      const TPoint dish = ClearPointIn(
          mLevel, TRect{base.x + in.left, base.y + in.top, base.x + in.right, base.y + in.bottom});
      mHands.click(dish.x, dish.y);
      mHands.click(at.x, at.y);
      return true;
    }
    case kDesireDrink: {
      const auto wine = FindObject(kObjectWineTable);
      if (!wine) return false;
      const TPoint w = ClearPointOn(mLevel, *wine);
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
