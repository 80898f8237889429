// The level's guests: the guest list read into guests standing above the room, the sweep that
// runs them every tick (their own updates, the dance wait, the tutorial's pauses, reseating
// requests), the guests that leave, the last guest's effect, timed reseating requests and
// where the endless reception's guests wait.
#include <algorithm>
#include <memory>
#include <vector>

#include "game/level/LevelAssets.h"
#include "game/level/RoomRules.h"
#include "game/level/SeatingRules.h"
#include "game/level/TGameLevel.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "tvlib/core/DebugLog.h"

namespace {

constexpr int kGuestLayerOrder = 100;
constexpr float kGuestScale = 1.6666666f;
constexpr int kRowGuests = 4;
constexpr int kFirstX = 32;
constexpr int kPlaceWidth = 40;
constexpr int kRowHeight = 78;
constexpr int kFrontRowY = -612;
constexpr const char* kLastGuestEffect = "fx/fx_last_guest.lua";
constexpr const char* kLastGuestForeground = "fx/fx_last_guest_foreground.lua";
constexpr int kDanceTimerMs = 5000;
constexpr int kReadyToDanceMs = 1000;

}  // namespace

// The animation names come from the type's row of images, so the type must be a valid row; both
// callers check or plan it first. Max patience and current patience are both set to the given
// value, so every guest starts with full patience.
std::shared_ptr<TFestraGuest> TGameLevel::MakeGuest(int type, int patience) {
  auto guest = TFestraGuest::Create(kGuestLayer);
  guest->SetOwner(this);
  std::vector<TString> animations;
  for (const TString& name : mRoom.GetLooks().images[static_cast<size_t>(type)]) {
    // The first empty name ends the list, and any names after a gap are ignored.
    if (name.Length() == 0) break;
    animations.push_back(name);
  }
  guest->LoadAnimations(animations, type);
  guest->GetLevelState().layerOrder = kGuestLayerOrder;
  guest->LoopState(kAnimIdle);
  // A type that has no highlight entry keeps the guest's default highlight.
  if (type < static_cast<int>(mRoom.GetLooks().highlightImages.size()))
    guest->SetHighlightImage(mRoom.GetLooks().highlightImages[static_cast<size_t>(type)]);
  guest->SetScale(kGuestScale);
  // The level's request timings, as every guest of the level has them.
  guest->SetPatienceRegain(mIdentity.settings.patienceBonusTime);
  guest->SetRequestPenalty(mIdentity.settings.patiencePenaltyTime);
  guest->SetAllowances({.coffee = mIdentity.settings.coffeeRequestTime,
                        .tissue = mIdentity.settings.tissueRequestTime,
                        .music = mIdentity.settings.musicRequestTime,
                        .drink = mIdentity.settings.drinkRequestTime,
                        .resit = mIdentity.settings.matchRequestTime});
  guest->SetMaxPatience(patience);
  guest->SetPatience(patience);
  return guest;
}

void TGameLevel::LoadGuestList(const TLuaTable* list) {
  // The counters restart, so loading a second list replaces the totals and does not add to them.
  mFlow.guestsTotal = 0;
  mFlow.guestsDone = 0;
  SetLovesickTimes(mIdentity.settings.matchGameDelay, mIdentity.settings.matchGameLength);
  const std::vector<TGuestEntry> entries = ReadGuestList(list);
  const int count = static_cast<int>(entries.size());
  // Guests fill rows of four, starting from the last entry. With 10 entries, rows is 10/4-1 = 1
  // and y starts at -612-78 = -690. Entries 10 to 7 go at y -690, entries 6 to 3 at -612, and
  // entries 2 and 1 at -534.
  const int rows = std::max(0, count / kRowGuests - 1);
  int x = kFirstX;
  int y = kFrontRowY - kRowHeight * rows;
  int place = 0;
  for (int i = count; i >= 1; --i) {
    const TGuestEntry& entry = entries[static_cast<size_t>(i - 1)];
    int type = entry.type;
    // An out-of-range type would index past the looks' rows, so it is loaded as type 0.
    if (type < 0 || type >= kCharRows) {
      DebugLog("LoadGuestList: guest %d has type %d; it comes as type 0", i, type);
      type = 0;
    }
    // The upgrades' patience bonus is added here, while an endless guest's plan already holds it.
    auto guest = MakeGuest(type, GuestPatience(entry.tolerance, mUpgraded.patienceBonus));
    ++mFlow.guestsTotal;
    guest->SetStepTimes(entry.stepTimes);
    guest->SetChances({.drink = entry.drinkChance,
                       .music = entry.musicChance,
                       .resit = entry.resitChance,
                       .coffee = entry.coffeeChance,
                       .tissue = entry.tissueChance});
    guest->GetLevelState().likedTypes = entry.likes;
    guest->GetLevelState().dislikedTypes = entry.dislikes;
    guest->ClearSeat();

    const TMatchPreference preference =
        DecodeMatchType(entry.matchType, kCharRows, static_cast<int>(mRoom.GetTables().size()));
    TString icon = kAloneIcon;
    int value = preference.value;
    // When the preference names a table, the guest's target becomes that table's colour (or its
    // avoidance) and its icon becomes the table's mark. When it names a row, the icon becomes that
    // character's picture. Otherwise the guest shows the alone icon with the decoded value.
    if (preference.table >= 0) {
      const TFestraTable& table = *mRoom.GetTables()[preference.table];
      value = TargetTableColour(table.GetColorId(), preference.avoid);
      icon = table.GetMarkImage();
    } else if (preference.row >= 0) {
      icon = AnimationPicture(mRoom.GetLooks().images[preference.row][0]);
    }
    guest->SetSeatingPreference(value);
    guest->SetIconImage(icon);

    mRoom.AddGuest(guest);
    guest->SetPosition(static_cast<float>(x), static_cast<float>(y), kStoredAnchor);
    if (place == kRowGuests - 1) {
      y += kRowHeight;
      x = kFirstX;
      place = 0;
    } else {
      x += kPlaceWidth;
      ++place;
    }
  }
}

void TGameLevel::UpdateGuests(int dt) {
  std::vector<std::shared_ptr<TFestraGuest>> leaving;
  int toArrive = 0;
  // A guest's update may change the guest list through the level's answers: walk a copy.
  const std::vector<std::shared_ptr<TFestraGuest>> guests = mRoom.GetGuests();
  for (const auto& guest : guests) {
    TFestraGuest::TLevelState& state = guest->GetLevelState();
    // Leaving guests are only collected here and are taken out of the room after the sweep.
    if (state.leaving) {
      guest->ClearSeat();
      leaving.push_back(guest);
      continue;
    }
    // Hidden guests that are not frozen have yet to arrive, and when none are left the last-guest
    // effect starts below.
    if (!guest->IsVisible() && guest->GetSpecialState() != kSpecialFrozen) ++toArrive;
    // A guest that is done counts down its wait and shows that it is ready in the last 1000 ms. At
    // zero or below it turns to dancing and the timer is set to 5000 ms.
    if (guest->GetDesire() == kDesireDone) {
      if (state.waitTimer <= 0) {
        guest->SetDesire(kDesireDance);
        state.waitTimer = kDanceTimerMs;
      } else {
        if (state.waitTimer < kReadyToDanceMs) guest->ShowReadyToDance();
        state.waitTimer -= dt;
      }
      continue;
    }
    // A held guest, a guest with no parent and a frozen guest get no update this tick.
    if (guest == mHand.GetGuest() || !guest->GetParent() ||
        guest->GetSpecialState() == kSpecialFrozen)
      continue;
    // A partner that wants to dance is handled first. If a match is required, the guest waits.
    // With no partner, the guest dances alone. A partner that does not want to dance falls through
    // to the ordinary update.
    if (guest->GetDesire() == kDesireDance) {
      const auto partner = state.partner.lock();
      if (partner && partner->WantsDance()) {
        HandleDanceRequest(guest.get(), partner.get());
        continue;
      }
      if (mIdentity.settings.needMatchBeforeDance) continue;
      if (!partner) {
        HandleDanceRequest(guest.get(), nullptr);
        continue;
      }
    }
    const bool seated = IsSeatedState(guest->GetState());
    int desire = kGuestNothing;
    int request = kGuestNothing;
    // The tutorial can hold back unseated guests, and can hold back guests in a special animation
    // from making requests.
    if ((seated || !TutorialPausesSeating()) &&
        !(guest->IsInSpecialAnimState() && TutorialPausesRequests())) {
      const int before = guest->GetDesire();
      desire = guest->Update(dt);
      // A seat wait that ends in the update turns the guest to its first wish there: that
      // wish is a new request too.
      request = desire == kGuestNothing && before == kDesireSeatWait ? guest->GetDesire() : desire;
    }
    if (seated) {
      guest->UpdateMoodAnimation(dt);
    } else {
      guest->RefreshIdleState();
    }
    // A wish to move that finds no chair is never shown: the next wish is, and that is the
    // request the lesson hears of (one waiting for a wish to move would point at a guest who
    // wants nothing of the kind, and wait for a move that cannot come).
    if (desire == kDesireResit && !GenerateReseatRequest(guest.get())) {
      desire = guest->AdvanceDesire();
      request = desire;
    }
    if (desire != kGuestNothing) HandleGuestDesire(desire, guest.get());
    // The tutorial hears of a request once the guest shows it, so that an arrow can stand
    // beside it: a story guest's wish to sit once it stands in the waiting line (below).
    const bool arriving = request == kDesireSit && !mIdentity.kind.WaitsInColumns();
    if (request >= kDesireSit && request <= kDesireDance && !arriving)
      PostTutorialEvent("REQUEST_DESIRE", request, guest.get());
  }

  // Each arrival still alive joins the waiting line and is announced as wanting to sit. The list
  // is then cleared so that no arrival is announced twice, and the seated count is refreshed.
  if (!mRoom.GetNewArrivals().empty()) {
    for (const auto& arrival : mRoom.GetNewArrivals()) {
      const auto guest = arrival.lock();
      if (!guest) continue;
      mRoom.AddToWaitingLine(guest);
      PostTutorialEvent("REQUEST_DESIRE", kDesireSit, guest.get());
    }
    mRoom.GetNewArrivals().clear();
    RecountSeatedGuests();
  }
  // The bubble, seat and waiting place are cleared before the guest leaves the room.
  for (const auto& guest : leaving) {
    guest->RemoveBubble();
    guest->ClearSeat();
    guest->Pause(true, -1);
    mRoom.RemoveFromWaitingLine(guest.get());
    mRoom.RemoveGuest(guest.get());
  }
  // This plays once per level, and only for levels with a guest list.
  if (mIdentity.kind.HasGuestList() && toArrive == 0 && !mFlow.lastGuestShown) {
    mFlow.lastGuestShown = true;
    mBackEffects.Load(ResolveAssetName(kLastGuestEffect, TAssetKind::kScript), nullptr);
    mEffects.Load(ResolveAssetName(kLastGuestForeground, TAssetKind::kScript), nullptr);
  }
}

void TGameLevel::RecountSeatedGuests() {
  mFlow.guestsSeated = 0;
  for (const auto& guest : mRoom.GetGuests()) {
    if (guest->GetTable()) ++mFlow.guestsSeated;
  }
}

// Returns false when the guest has no table or no chair qualifies. The guest's own chair is
// occupied, so it is never a candidate.
bool TGameLevel::GenerateReseatRequest(TFestraGuest* guest) {
  const auto table = guest ? guest->GetTable() : nullptr;
  if (!table) return false;
  // kNoNeighbour marks an empty side. A chair qualifies only if it is free and neither of its
  // neighbours is of a type that sits beside the guest now.
  int avoided[2] = {kNoNeighbour, kNoNeighbour};
  for (int side = 0; side < 2; ++side) {
    if (const auto other = mRoom.GuestAtSeat(table.get(), guest->GetSeat() + (side == 0 ? -1 : 1)))
      avoided[side] = other->GetGuestType();
  }
  auto holdsAvoided = [&](const TFestraTable& t, int seat) {
    const auto other = mRoom.GuestAtSeat(&t, seat);
    return other && (other->GetGuestType() == avoided[0] || other->GetGuestType() == avoided[1]);
  };
  std::vector<std::shared_ptr<TFestraChair>> candidates;
  for (const auto& t : mRoom.GetTables()) {
    for (int seat = 0; seat < t->GetChairCount(); ++seat) {
      if (t->IsOccupied(seat) || holdsAvoided(*t, seat - 1) || holdsAvoided(*t, seat + 1)) continue;
      if (auto chair = t->GetChair(seat)) candidates.push_back(chair);
    }
  }
  if (candidates.empty()) return false;
  // The chair is only stored on the guest and shown as a desire icon here; the move itself happens
  // elsewhere.
  guest->GetLevelState().reseatChair =
      candidates[static_cast<size_t>(Random()) % candidates.size()];
  ShowDesireIcon(kDesireResit, guest);
  AddMetricsCount("ReSeatingRequestsGenerated", 1);
  return true;
}

// A type of -1 accepts any type. Only seated guests whose desire lies between the gift and the
// dinner can be chosen.
void TGameLevel::MarkRandomGuest(int type) {
  std::vector<std::shared_ptr<TFestraGuest>> candidates;
  for (const auto& table : mRoom.GetTables()) {
    for (int seat = 0; seat < table->GetChairCount(); ++seat) {
      const auto guest = mRoom.GuestAtSeat(table.get(), seat);
      if (!guest || (type != -1 && guest->GetGuestType() != type)) continue;
      const int desire = guest->GetDesire();
      if (desire >= kDesireGift && desire <= kDesireDinner) candidates.push_back(guest);
    }
  }
  if (candidates.empty()) return;
  const auto& chosen = candidates[static_cast<size_t>(Random()) % candidates.size()];
  // When the chosen guest is lovesick, no guest is marked on this call and none is tried in its
  // place.
  if (!chosen->GetLevelState().lovesick) chosen->SetInterruptRequest(true);
}

// The guest's centre goes to the column's centre, whatever its frames' offset.
void TGameLevel::PlaceInWaitingColumn(TFestraGuest* guest) {
  // When no column is free, the guest stands one row above the spot of column (waiting count %
  // kColumns).
  int column = mRoom.GetWaitingColumns().Take();
  const int waitingBefore = mReception.CountWaiting();
  TPoint spot;
  if (column >= 0) {
    spot = TWaitingColumns::Spot(column);
  } else {
    DebugLog("PlaceInWaitingColumn: every waiting column is taken; the guest waits behind");
    spot = TWaitingColumns::Spot(waitingBefore % TWaitingColumns::kColumns);
    spot.y -= kRowHeight;
  }
  guest->SetPosition(static_cast<float>(spot.x), static_cast<float>(spot.y), kStoredAnchor);
  // The guest is placed once so its bounds can be measured, then moved by the gap between the
  // bounds' centre and the spot. For example, with spot x 300 and bounds spanning 280 to 340, the
  // centre is 310, so the guest is set at 290.
  const TRect bounds = guest->GetLocalBounds(-1);
  const int shift = spot.x - (bounds.left + bounds.right) / 2;
  guest->SetPosition(static_cast<float>(spot.x + shift), static_cast<float>(spot.y), kStoredAnchor);
  // The saved position keeps the shifted point, not the column's spot.
  guest->GetLevelState().savedPosition =
      TVec2(static_cast<float>(spot.x + shift), static_cast<float>(spot.y));
  guest->PlaceBubble(true);
}
