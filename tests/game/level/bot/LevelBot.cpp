// The level bot's looks at the room and its clicks and drags.
#include "tests/game/level/bot/LevelBot.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

#include "game/level/RoomRules.h"
#include "game/level/SeatingRules.h"
#include "game/level/TGameLevel.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/TFestraWaitress.h"
#include "game/shell/ScreenSize.h"

namespace {

// Tasks a server may have waiting before the bot gives it more.
constexpr int kMaxPendingTasks = 2;
// The longest a content guest's wish waits for enough others of its kind to start a chain.
constexpr int kChainWaitMs = 8000;
// No chain keeps an angry guest waiting longer than this: while the chain's wishes keep
// coming, a player still turns to the guest who has been angry this long.
constexpr int kAngryWaitMs = 20000;

TPoint Centre(const TRect& r) {
  return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A guest in the waiting line's shown ranks: those parked behind them stand out of the room's
// sight, where no press reaches them, until the line moves up.
bool Waiting(const TRoomView::TGuest& guest) {
  const TRect& r = guest.bounds;
  const bool inRoom = r.bottom > 0 && r.top < kScreenHeight && r.right > 0 && r.left < kScreenWidth;
  return guest.visible && inRoom && guest.table < 0 && guest.desire == kDesireSit && guest.waiting;
}

// Where a press on a guest would land, as the room hit-tests guests: a box raised by the
// guest's height, only 20 px either side of its centre (and 20 px below) while it sits.
bool OnAGuest(const TRoomView& room, TPoint p) {
  for (const auto& guest : room.guests) {
    if (!guest.visible) continue;
    const TRect& r = guest.bounds;
    TRect box{r.left, 2 * r.top - r.bottom, r.right, r.bottom};
    if (guest.anim >= kAnimEating && guest.anim <= kAnimProblem && guest.anim != kAnimStanding) {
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
TPoint ClearPointIn(const TRoomView& room, const TRect& r) {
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
    bool covered = OnAGuest(room, at);
    for (const auto& staff : room.staff) covered = covered || staff.bounds.Contains(at.x, at.y);
    if (!covered) return at;
  }
  return Centre(r);
}

// A guest's own figure covers the point.
bool OnAGuestFigure(const TRoomView& room, TPoint p) {
  for (const auto& guest : room.guests) {
    if (guest.visible && guest.bounds.Contains(p.x, p.y)) return true;
  }
  return false;
}

// The kind of delivery the wish's answer counts toward in the delivery combo (consecutive
// deliveries of one kind multiply their points); 0 for wishes outside it.
int ComboKind(int desire) {
  const int kind = ItemForDesire(desire);
  return kind == kItemSong || kind == kItemDrink ? 0 : kind;
}

bool IsServer(const TRoomView::TStaff& staff) {
  return staff.role == TFestraWaitress::kServer;
}

// A server with no task left who still carries something.
bool HoldsIdle(const TRoomView::TStaff& staff) {
  return IsServer(staff) && staff.pending == 0 && (staff.firstItem || staff.secondItem);
}

// A guest eating its course takes no dish or drink, even one of the wish it still shows.
bool Eating(const TRoomView::TGuest& guest) {
  return guest.anim == kAnimEating;
}

// The aunt's tissue and the uncle's coffee: a click on the guest sends the heroine.
bool FixedByHeroine(int desire) {
  return desire == kDesireTissue || desire == kDesireCoffee;
}

}  // namespace

TLevelBot::TLevelBot(TBotEyes eyes, TBotHands hands, TBotSkill skill, uint32_t seed)
    : mEyes(std::move(eyes)), mHands(std::move(hands)), mSkill(std::move(skill)), mRandom(seed) {}

// What the bot does next depends on what each action did: the room is looked at again when
// it is next read.
void TLevelBot::Click(TPoint at) {
  mHands.click(at.x, at.y);
  mActed = true;
}

void TLevelBot::Drag(TPoint from, TPoint to) {
  mHands.drag(from.x, from.y, to.x, to.y);
  mActed = true;
}

void TLevelBot::Release(TPoint at) {
  mHands.release(at.x, at.y);
  mActed = true;
}

// Most actions end a decision, and the bot does not look at what they did before its next
// one: a look costs more than the rest of its thinking.
const TRoomView& TLevelBot::View() const {
  if (mActed) Look();
  return mView;
}

void TLevelBot::Look() const {
  mView = mEyes();
  mActed = false;
}

void TLevelBot::Decide() {
  Look();
  if (View().state != TGameLevel::kServing && View().state != TGameLevel::kClosing) return;
  if (View().held >= 0) {
    DropHeldGuest();
    return;
  }
  const int now = View().playTime;
  if (mSkill.fixesProblems && FixProblems() && mSkill.oneActionALook) return;
  if (UseMoodIdeas()) return;
  if (SeatWaitingGuest(now)) return;
  if (mSkill.movesRestless && MoveRestlessGuest(now)) return;
  Serve(now);
}

// A guest is unhappy once its hearts drop below content; the unhappy ones that champagne or
// the meter reach are counted.
int TLevelBot::CountUnhappy(bool seated) const {
  int count = 0;
  for (const TGuest& guest : View().guests) {
    if (!guest.visible || guest.mood >= 2) continue;
    if (seated ? guest.table >= 0 && guest.desire > kDesireSit : Waiting(guest)) ++count;
  }
  return count;
}

// The heroine's means of lifting the room, each used when it pays most: the meter once full
// and seated guests grow unhappy, the champagne once enough guests are, the match whenever the
// heroine thinks of a pair that can still sit together. One action a look.
bool TLevelBot::UseMoodIdeas() {
  if (mSkill.matchesLovesick && SeatLovesickGuest()) return true;
  if (mSkill.usesBoostMeter && View().boostMeterFull && View().boostMeter.right > 0 &&
      CountUnhappy(true) >= 2) {
    Click(Centre(View().boostMeter));
    return true;
  }
  const TRoomView::TStaff* heroine = Heroine();
  if (!heroine || heroine->pending > 0) return false;
  if (mSkill.champagneAtUnhappy > 0 && View().moodBoosts > 0 &&
      CountUnhappy(true) + CountUnhappy(false) >= mSkill.champagneAtUnhappy) {
    if (const TRoomView::TObject* table = View().Object(kObjectHeroine)) {
      Click(ClearPointIn(View(), table->bounds));
      return true;
    }
  }
  if (mSkill.matchesLovesick) return SendMatchmaker(*heroine);
  return false;
}

// A click on the heroine while she thinks of the pair starts the matchmaking: on her, where no
// guest's press box would take it first.
bool TLevelBot::SendMatchmaker(const TRoomView::TStaff& heroine) {
  const TGuest* man = View().Guest(View().lovesickMan);
  if (!man || man->desire == kDesireLevelWait) return false;
  const TRect& r = heroine.bounds;
  for (int fy = 1; fy < 8; ++fy) {
    const TPoint at{(r.left + r.right) / 2, r.top + (r.bottom - r.top) * fy / 8};
    if (OnAGuest(View(), at)) continue;
    Click(at);
    return true;
  }
  return false;
}

const TRoomView::TStaff* TLevelBot::Heroine() const {
  for (const auto& staff : View().staff)
    if (staff.role == TFestraWaitress::kPlanner) return &staff;
  return nullptr;
}

// A free chair beside one of the lovesick pair, for the other: the guest to move in `mover`.
// With none, the first of two free chairs side by side, for the man (the woman follows him
// there once he sits).
TLevelBot::TChairRef TLevelBot::LovesickChair(int* mover) const {
  const TGuest* man = View().Guest(View().lovesickMan);
  const TGuest* woman = View().Guest(View().lovesickWoman);
  if (!man || !woman || man->table < 0 || woman->table < 0) return {};
  for (const auto& [stays, moves] : {std::pair{woman, man}, std::pair{man, woman}}) {
    const auto& chairs = View().tables[stays->table].chairs;
    for (const int seat : {stays->seat - 1, stays->seat + 1}) {
      if (seat < 0 || seat >= static_cast<int>(chairs.size()) || chairs[seat].occupied) continue;
      if (mover) *mover = moves->number;
      return {stays->table, seat};
    }
  }
  for (size_t t = 0; t < View().tables.size(); ++t) {
    const auto& chairs = View().tables[t].chairs;
    for (size_t seat = 0; seat + 1 < chairs.size(); ++seat) {
      if (chairs[seat].occupied || chairs[seat + 1].occupied) continue;
      if (mover) *mover = man->number;
      return {static_cast<int>(t), static_cast<int>(seat)};
    }
  }
  return {};
}

// Once matchmaking has begun (the pair wait for it), one of them goes beside the other.
bool TLevelBot::SeatLovesickGuest() {
  const TGuest* man = View().Guest(View().lovesickMan);
  if (!man || man->desire != kDesireLevelWait) return false;
  int mover = -1;
  const TChairRef chair = LovesickChair(&mover);
  const TGuest* guest = View().Guest(mover);
  if (!chair.Valid() || !guest) return false;
  DragGuestTo(*guest, chair);
  return true;
}

bool TLevelBot::Ready(int guest, int now) {
  const TGuest* seen = View().Guest(guest);
  TWish& wish = mWishes[guest];
  if (seen && wish.desire != seen->desire) {
    const bool ignored = static_cast<int>(mRandom() % 100) < mSkill.ignorePercent;
    const int spread =
        mSkill.reactSpreadMs > 0 ? static_cast<int>(mRandom() % (mSkill.reactSpreadMs + 1)) : 0;
    wish = TWish{seen->desire, now, mSkill.reactMs + spread + (ignored ? mSkill.lateMs : 0), false,
                 ignored};
  }
  return !wish.answered && now - wish.since >= wish.reactMs;
}

// A server or the heroine is on her way to the guest: the wish is being answered.
bool TLevelBot::Claimed(int guest) const {
  for (const auto& staff : View().staff) {
    if (staff.walksTo == guest) return true;
    if (std::find(staff.queued.begin(), staff.queued.end(), guest) != staff.queued.end())
      return true;
  }
  return false;
}

// A player points at a part of the server or the heroine that no guest stands in front of;
// `chosen` (when given) says whether the click took. False when no click took.
bool TLevelBot::ClickStaff(int index, const std::function<bool()>& chosen) {
  const TRect r = View().staff[index].bounds;
  const int w = r.right - r.left, h = r.bottom - r.top;
  for (int fy = 1; fy < 8; ++fy) {
    for (int fx = 1; fx < 8; ++fx) {
      const TPoint at{r.left + w * fx / 8, r.top + h * fy / 8};
      if (OnAGuestFigure(View(), at)) continue;
      Click(at);
      if (!chosen || chosen()) return true;
    }
  }
  return false;
}

// Where dancers crowd round the server and hide her, the one already chosen stays chosen.
// Where a free server with no more tasks stands in front of her and takes the click, that one
// serves: a player does not search the other's outline for a spot to click while the guests
// wait. The server chosen; -1 for none.
int TLevelBot::SelectServer(int server, const std::vector<int>& free) {
  const int pending = View().staff[server].pending;
  const auto asFree = [this, &free, pending] {
    return std::find(free.begin(), free.end(), View().server) != free.end() &&
           View().staff[View().server].pending <= pending;
  };
  if (ClickStaff(server, [this, server, &asFree] { return View().server == server || asFree(); }))
    return View().server;
  return View().server == server ? server : -1;
}

// The free server with the fewest tasks that a click chooses (another may stand in front
// of her); -1 when every one is busy or out of reach.
int TLevelBot::ChooseFreeServer() {
  std::vector<int> free;
  for (size_t i = 0; i < View().staff.size(); ++i) {
    if (IsServer(View().staff[i]) && View().staff[i].pending < kMaxPendingTasks)
      free.push_back(static_cast<int>(i));
  }
  std::stable_sort(free.begin(), free.end(), [this](int a, int b) {
    return View().staff[a].pending < View().staff[b].pending;
  });
  for (const int server : free) {
    const int chosen = SelectServer(server, free);
    if (chosen >= 0) return chosen;
  }
  return -1;
}

// The heroine goes to one problem at a time: a problem object's balloon, the tipped cake,
// the speaker, or the angry couple at their table. The aunt's and the uncle's are answered
// at the guest (ServeGuest). Whether it sent her.
bool TLevelBot::FixProblems() {
  const TRoomView::TStaff* heroine = Heroine();
  if (!heroine || heroine->pending > 0) return false;
  for (const TRoomView::TEvent& event : View().events) {
    if (!event.reachable) continue;
    const TRoomView::TProp* prop = event.code == kEventHeadTable    ? View().Prop("head")
                                   : event.code == kEventCakeTipped ? View().Prop("cake")
                                   : event.code == kEventSpeaker    ? View().Prop("speaker")
                                                                    : nullptr;
    TPoint at;
    // A problem's alert balloon takes the press where it shows one.
    if (event.dynamic || event.balloon.right > event.balloon.left) {
      at = Centre(event.balloon);
    } else if (prop) {
      at = ClearPointIn(View(), prop->bounds);
    } else {
      continue;
    }
    Click(at);
    return true;
  }
  return false;
}

// A player does not stand with a guest in hand while the room waits: with no other chair, it
// goes onto the one kept for the lovesick pair, which may be the one it was taken from.
void TLevelBot::DropHeldGuest() {
  const TGuest* held = View().Guest(View().held);
  if (!held) return;
  TChairRef chair = PickChair(*held, true);
  if (!chair.Valid()) chair = PickChair(*held, true, false);
  if (!chair.Valid()) return;
  const TPoint to = SeatCentre(chair);
  Release(to);
}

// The line is seated in its order, each guest on the chair that suits it best (or at random,
// as the skill's mistakes go). A planner leaves a content guest waiting rather than seat it
// where it would be angered and break the seating combo: the guests behind it go first, and
// the next departures may free a better chair.
bool TLevelBot::SeatWaitingGuest(int now) {
  for (size_t i = 0; i < View().guests.size(); ++i) {
    const TGuest& guest = View().guests[i];
    const int number = guest.number;
    if (!Waiting(guest) || !Ready(number, now)) continue;
    const bool byWish = static_cast<int>(mRandom() % 100) >= mSkill.wrongSeatPercent;
    const TChairRef chair = PickChair(guest, byWish);
    if (!chair.Valid()) return false;
    if (mSkill.plansSeating && RateChair(guest, chair) < 0 && guest.mood >= 2) continue;
    DragGuestTo(guest, chair);
    // A drag that took another guest, or none, is tried again on a later look.
    const TGuest* after = View().Guest(number);
    mWishes[number].answered = after && after->table >= 0;
    return true;
  }
  return false;
}

bool TLevelBot::MoveRestlessGuest(int now) {
  for (size_t i = 0; i < View().guests.size(); ++i) {
    const int number = View().guests[i].number;
    if (View().guests[i].table < 0 || View().guests[i].desire != kDesireResit ||
        !Ready(number, now))
      continue;
    const TChairRef chair = PickChair(View().guests[i], true);
    if (!chair.Valid()) return false;
    DragGuestTo(View().guests[i], chair);
    const TGuest* after = View().Guest(number);
    mWishes[number].answered = !after || after->desire != kDesireResit;
    return true;
  }
  return false;
}

TPoint TLevelBot::SeatCentre(TChairRef chair) const {
  return Centre(View().tables[chair.table].chairs[chair.seat].seat);
}

void TLevelBot::DragGuestTo(const TGuest& guest, TChairRef chair) {
  const TPoint from = Centre(guest.bounds);
  const TPoint to = SeatCentre(chair);
  Drag(from, to);
}

int TLevelBot::RateChair(const TGuest& guest, TChairRef chair) const {
  const TRoomView::TTable& table = View().tables[chair.table];
  const TGuest* left = View().GuestAt(chair.table, chair.seat - 1);
  const TGuest* right = View().GuestAt(chair.table, chair.seat + 1);
  const int leftType = left ? left->type : kNoNeighbour;
  const int rightType = right ? right->type : kNoNeighbour;
  int freeNeighbours = 0;
  for (const int s : {chair.seat - 1, chair.seat + 1}) {
    if (s >= 0 && s < static_cast<int>(table.chairs.size()) && !table.chairs[s].occupied)
      ++freeNeighbours;
  }
  const int score = SeatScore(guest.preference, table.colour, leftType, rightType);
  int rating = 10 * score;
  if (SeatPenalised(score, freeNeighbours, guest.preference)) rating -= 100;
  // The neighbours' own wishes count too: a seat beside one who dislikes the guest is poor.
  for (const TGuest* neighbour : {left, right}) {
    if (neighbour) rating += 5 * CheckSeatingTarget(neighbour->preference, guest.type);
  }
  return rating;
}

// Of chairs that suit a guest equally, the nearest to the serving table is served soonest.
int TLevelBot::Walk(TChairRef chair) const {
  if (View().slots.empty()) return 0;
  const TPoint seat = SeatCentre(chair);
  const TPoint dishes = Centre(View().slots.front().bounds);
  return std::abs(seat.x - dishes.x) + std::abs(seat.y - dishes.y);
}

TLevelBot::TChairRef TLevelBot::PickChair(const TGuest& guest, bool byWish,
                                          bool keepLovesickChair) {
  std::vector<TChairRef> free;
  for (size_t t = 0; t < View().tables.size(); ++t) {
    const auto& chairs = View().tables[t].chairs;
    for (size_t seat = 0; seat < chairs.size(); ++seat) {
      // A tutorial that points at one chair is followed, as a player follows its arrow.
      if (!chairs[seat].occupied &&
          (View().allowedChair < 0 || View().allowedChair == static_cast<int>(seat)))
        free.push_back({static_cast<int>(t), static_cast<int>(seat)});
    }
  }
  // The matchmaker keeps the chair beside one of the lovesick pair for the other.
  if (mSkill.matchesLovesick && keepLovesickChair) {
    const TChairRef kept = LovesickChair();
    std::erase_if(free,
                  [kept](TChairRef c) { return c.table == kept.table && c.seat == kept.seat; });
  }
  if (free.empty()) return {};
  if (!byWish) return free[mRandom() % free.size()];
  TChairRef best;
  int bestRating = 0, bestWalk = 0;
  for (const TChairRef chair : free) {
    const int rating = RateChair(guest, chair);
    const int walk = Walk(chair);
    if (!best.Valid() || rating > bestRating || (rating == bestRating && walk < bestWalk))
      best = chair, bestRating = rating, bestWalk = walk;
  }
  return best;
}

// One order a look: the aunt's tissue or the uncle's coffee is a click on the guest, which
// sends the heroine whoever serves; else a free server first puts down what she still holds,
// else takes the wish
// NextWish chooses. A server chosen with no order to give would take the next click (on the
// heroine, a guest's drag) as hers: she is chosen only when there is something to do.
void TLevelBot::Serve(int now) {
  const int wish = NextWish(now);
  const TGuest* guest = View().Guest(wish);
  if (guest && FixedByHeroine(guest->desire)) {
    ServeGuest(wish);
    return;
  }
  const bool holding = std::any_of(View().staff.begin(), View().staff.end(), HoldsIdle);
  if (wish < 0 && !holding) return;
  const int server = ChooseFreeServer();
  if (server < 0) return;
  const TRoomView::TStaff chosen = View().staff[server];
  if (HoldsIdle(chosen)) {
    PutDownHeldItems(chosen);
    return;
  }
  guest = View().Guest(wish);
  if (!guest || !CanServe(*guest)) return;
  mLastKind = ComboKind(guest->desire) ? ComboKind(guest->desire) : mLastKind;
  ServeGuest(wish);
}

int TLevelBot::NextWish(int now) {
  std::vector<const TGuest*> waiting;
  for (const TGuest& guest : View().guests) {
    if (guest.table >= 0 && guest.desire > kDesireSit && Ready(guest.number, now) &&
        !Claimed(guest.number))
      waiting.push_back(&guest);
  }
  // By urgency (the angry first; for a bot chaining deliveries, the guests angry for long),
  // then for the delivery combo (the kind the last order carried, then the kind most guests
  // wait for), then the longest waiting.
  std::map<int, int> wanted;
  for (const TGuest* guest : waiting) ++wanted[ComboKind(guest->desire)];
  using TRank = std::tuple<int, int, int, int>;
  const auto rank = [&](const TGuest& guest) -> TRank {
    const int kind = ComboKind(guest.desire);
    const int since = mWishes[guest.number].since;
    const bool angry = guest.mood == 0;
    const bool longAngry = mSkill.chainsDeliveries && angry && now - since >= kAngryWaitMs;
    const int urgent = (mSkill.servesByUrgency && angry) || longAngry ? 0 : 1;
    if (!mSkill.chainsDeliveries) return {urgent, 0, 0, since};
    return {urgent, kind != 0 && kind == mLastKind ? 0 : 1, kind == 0 ? 0 : -wanted[kind], since};
  };
  // Each wish ranked once, not at each comparison: the bot ranks them at every look.
  std::vector<std::pair<TRank, const TGuest*>> ranked;
  ranked.reserve(waiting.size());
  for (const TGuest* guest : waiting) ranked.emplace_back(rank(*guest), guest);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // A planner lets a content guest's wish of a new kind wait until a chain of it is worth
  // starting.
  const auto waitsForChain = [&](const TGuest& guest) {
    const int kind = ComboKind(guest.desire);
    return kind != 0 && kind != mLastKind && wanted[kind] < mSkill.chainStartsAt &&
           guest.mood >= 2 && now - mWishes[guest.number].since < kChainWaitMs;
  };
  for (const auto& wish : ranked) {
    const TGuest& guest = *wish.second;
    if (CanServe(guest) && !waitsForChain(guest)) return guest.number;
  }
  return -1;
}

// What the server still holds goes to a guest who wants it and would take it (not eating,
// not the one that sent it back, not one another server is bringing it to); while a guest
// eating that course still shows the wish, she keeps it; else it goes where it belongs, else
// to the dish bin.
void TLevelBot::PutDownHeldItems(const TRoomView::TStaff& server) {
  for (const int kind : {server.firstItem, server.secondItem}) {
    if (kind == 0) continue;
    // Gifts and song lists were taken from guests: they go to the couple and the DJ.
    const bool carried = kind == kItemGift || kind == kItemSong;
    bool wantedByOneEating = false;
    for (const TGuest& guest : View().guests) {
      const TOffer offer{guest.number, guest.desire};
      if (carried || guest.table < 0 || !ItemMatchesDesire(guest.desire, kind) ||
          mOffered[View().server] == offer)
        continue;
      if (Eating(guest)) {
        wantedByOneEating = true;
      } else if (!Claimed(guest.number)) {
        mOffered[View().server] = offer;
        Click(Centre(guest.bounds));
        return;
      }
    }
    // A guest still shows its wish while it eats that course: the dish is kept until that
    // wish is gone, as a player keeps a plate a moment before throwing it away.
    if (wantedByOneEating) return;
    const int target = kind == kItemGift   ? kObjectHeadTable
                       : kind == kItemSong ? kObjectMusicTable
                                           : kObjectDishBin;
    if (const TRoomView::TObject* object = View().Object(target)) {
      const TPoint at = ClearPointIn(View(), object->bounds);
      Click(at);
      return;
    }
  }
}

// Whether the bot can answer the wish now: the dish it asks for is ready and unclaimed, the
// station it needs is in the room, and the heroine's fixes are the bot's to give.
bool TLevelBot::CanServe(const TGuest& guest) const {
  switch (guest.desire) {
    case kDesireGift:
      // A lesson that lets the server carry one kind only is followed, as its arrow asks.
      return View().Object(kObjectHeadTable) != nullptr && View().CanPickUp(kItemGift);
    case kDesireMusic:
      return View().Object(kObjectMusicTable) != nullptr;
    case kDesireAppetizer:
    case kDesireDinner:
    case kDesireCake:
      return ReadyDish(guest.desire) >= 0;
    case kDesireDrink:
      return View().Object(kObjectWineTable) != nullptr;
    case kDesireTissue:
    case kDesireCoffee:
      return mSkill.fixesProblems;
    default:
      return false;
  }
}

int TLevelBot::ReadyDish(int desire) const {
  for (size_t slot = 0; slot < View().slots.size(); ++slot) {
    const TRoomView::TSlot& s = View().slots[slot];
    if (s.kind != 0 && s.marks == 0 && ItemMatchesDesire(desire, s.kind) &&
        View().CanPickUp(s.kind))
      return static_cast<int>(slot);
  }
  return -1;
}

void TLevelBot::ServeGuest(int number) {
  const TGuest& guest = *View().Guest(number);
  const int desire = guest.desire;
  const TPoint at = Centre(guest.bounds);
  switch (desire) {
    case kDesireGift:
    case kDesireMusic: {
      const int type = desire == kDesireGift ? kObjectHeadTable : kObjectMusicTable;
      if (!View().Object(type)) return;
      Click(at);
      if (const TRoomView::TObject* target = View().Object(type)) {
        const TPoint t = ClearPointIn(View(), target->bounds);
        Click(t);
      }
      return;
    }
    case kDesireAppetizer:
    case kDesireDinner:
    case kDesireCake: {
      const int slot = ReadyDish(desire);
      if (slot < 0) return;
      const TPoint dish = ClearPointIn(View(), View().slots[slot].bounds);
      Click(dish);
      Click(at);
      return;
    }
    case kDesireDrink: {
      const TRoomView::TObject* wine = View().Object(kObjectWineTable);
      if (!wine) return;
      const TPoint w = ClearPointIn(View(), wine->bounds);
      Click(w);
      Click(at);
      return;
    }
    case kDesireTissue:
    case kDesireCoffee:
      if (mSkill.fixesProblems) Click(at);
      return;
    default:
      return;
  }
}
