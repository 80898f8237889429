// Seating: a guest in the player's hand follows the pointer and is shown over the free chair
// under it; dropped there it is seated and rated against its wish and its new neighbours,
// neighbours waiting for company are settled, and guests that asked for a new seat are rated
// again. Standing guests under the pointer are highlighted.
#include "game/level/LevelAssets.h"
#include "game/level/RoomRules.h"
#include "game/level/SeatingRules.h"
#include "game/level/TGameLevel.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/shell/TMetricsRecorder.h"
#include "tvlib/media/TSound.h"

namespace {

// A seated guest sits this far right of its chair's centre.
constexpr int kSeatedShiftX = 9;
constexpr int kSeatWaitMs = 5000;

int TypeOf(const std::shared_ptr<TFestraGuest>& guest) {
  return guest ? guest->GetGuestType() : kNoNeighbour;
}

}  // namespace

bool TGameLevel::OnMouseMove(TPoint* point) {
  if (!point || (mFlow.state != kServing && mFlow.state != kClosing)) return false;
  const TPoint p = *point;
  // The love potion in the player's hand goes where the pointer goes.
  mRoom.MoveLovePotion(p);
  const auto allows = [this](const TFestraChair& chair) { return TutorialAllowsChair(chair); };
  if (mHand.Follow(p, mRoom, allows))
    PostTutorialEvent("GUEST_OVER_CHAIR", 0, mHand.GetGuest().get());
  if (mHand.GetGuest()) mHand.GetGuest()->PlaceBubble(true);
  mVelkaEvents.UpdateHover(p);
  if (!mHand.GetGuest()) mHand.Hover(p, mRoom.GetGuests());
  return true;
}

void TGameLevel::PickUpGuest(const std::shared_ptr<TFestraGuest>& guest) {
  if (mHand.GetGuest() || !guest) return;
  const TRect bounds = guest->GetLocalBounds(-1);
  const auto table = guest->GetTable();
  const std::shared_ptr<TFestraChair> chair = table ? table->GetChair(guest->GetSeat()) : nullptr;
  if (table) {
    guest->SetSeat(nullptr, -1);
    guest->GetRequestIcon()->SetVisible(false);
    if (mIdentity.kind.HasGuestList()) --mFlow.guestsSeated;
    --mFlow.guestsAtTables;
  }
  mHand.Take(guest, chair);
  if (mIdentity.sounds.pickupGuest) mIdentity.sounds.pickupGuest->Play(false);
  if (mIdentity.kind.WaitsInColumns() && guest->GetDesire() == kDesireSit)
    mRoom.GetWaitingColumns().Free(TWaitingColumns::ColumnOf((bounds.left + bounds.right) / 2));
  mRoom.RemoveFromWaitingLine(guest.get());
  guest->SetLayer(kHeldGuestLayer);
  guest->LoopState(kAnimIdle);
  PostTutorialEvent("GUEST_CLICKED", 0, guest.get());
}

// The guest's centre over the seat's centre (moved right by `shiftX`), its feet at the seat's
// bottom, whatever its frames' offset.
void TGameLevel::PutOnChair(TFestraGuest* guest, TFestraChair& chair, int shiftX) {
  const TRect seat = chair.GetSeatBounds();
  const TPoint at = guest->GetPosition();
  const TRect r = guest->GetLocalBounds(-1);
  const int x = at.x + (seat.left + seat.right) / 2 + shiftX - (r.left + r.right) / 2;
  const int y = at.y + seat.bottom - r.bottom;
  guest->SetPosition(static_cast<float>(x), static_cast<float>(y), kStoredAnchor);
  guest->GetLevelState().savedPosition = TVec2(static_cast<float>(x), static_cast<float>(y));
}

void TGameLevel::DropHeldGuest() {
  const std::shared_ptr<TFestraGuest> guest = mHand.GetGuest();
  const std::shared_ptr<TFestraChair> chair = mHand.GetChairUnder();
  if (!guest || !chair) return;
  if (chair == mHand.GetChairTakenFrom()) {
    PutHeldGuestBack();
    // One waiting for its lovesick partner waits on; the pair keeps where it was in its visit.
    if (guest->GetDesire() == kDesireLevelWait) {
      guest->LoopState(kAnimSeated);
    } else {
      guest->RestoreState();
    }
    guest->PlaceBubble(true);
    return;
  }
  mHand.Empty();
  const std::shared_ptr<TFestraTable> table = TableOfChair(*chair);
  guest->PlayState(kAnimSeated, 1);
  if (mIdentity.kind.WaitsInColumns() && guest->GetDesire() == kDesireSit) mReception.EndWaiting();
  ++mFlow.guestsAtTables;
  if (mIdentity.sounds.seat) mIdentity.sounds.seat->Play(false);
  PutOnChair(guest.get(), *chair, kSeatedShiftX);
  guest->SetSeat(table, chair->GetSeatIndex());
  if (mIdentity.kind.HasGuestList()) ++mFlow.guestsSeated;
  const int desire = guest->GetDesire();
  if (desire == kDesireResit) {
    ReseatGuest(guest.get(), true);
  } else if (desire == kDesireLevelWait) {
    CheckCoupleMatch(guest.get());
  } else {
    SeatGuest(guest.get());
  }
  const int now = guest->GetDesire();
  if (mRoom.IsLovePotionCarried() && now != kDesireDance && now != kDesireSit)
    HandleGuestDesire(now, guest.get());
  SortByDepth(true);
}

void TGameLevel::PutHeldGuestBack() {
  const std::shared_ptr<TFestraGuest> guest = mHand.GetGuest();
  const std::shared_ptr<TFestraChair> chair = mHand.GetChairTakenFrom();
  if (!guest || !chair) return;
  mHand.Empty();
  const TVec2 saved = guest->GetLevelState().savedPosition;
  guest->SetPosition(saved.x, saved.y, kStoredAnchor);
  guest->SetSeat(TableOfChair(*chair), chair->GetSeatIndex());
  if (mIdentity.kind.HasGuestList()) ++mFlow.guestsSeated;
  ++mFlow.guestsAtTables;
  SortByDepth(true);
}

std::shared_ptr<TFestraTable> TGameLevel::TableOfChair(const TFestraChair& chair) const {
  for (const auto& table : mRoom.GetTables()) {
    if (table.get() == chair.GetTable()) return table;
  }
  return nullptr;
}

// Its preference icon leaves the room once its seating is decided.
void TGameLevel::SettleSeatedGuest(TFestraGuest* guest) {
  const auto& icon = guest->GetLevelState().attachedSprite;
  if (icon && icon->GetParent() == mRoom.GetSceneRoot().get())
    mRoom.GetSceneRoot()->RemoveChild(icon.get());
  guest->SetDesireStep(1);
  guest->RemoveBubble();
  // While the tutorial holds requests back, the guest keeps its first wish until they are
  // let go: its own update then raises it, after the step that waits for it has begun.
  if (TutorialPausesRequests()) {
    guest->HoldNextDesire();
    return;
  }
  // The wish a guest turns to once settled is a request like any other: the tutorial hears it.
  const int desire = guest->AdvanceDesire();
  if (desire >= kDesireSit && desire <= kDesireDance)
    PostTutorialEvent("REQUEST_DESIRE", desire, guest);
  HandleGuestDesire(desire, guest);
}

void TGameLevel::SeatGuest(TFestraGuest* guest) {
  const auto table = guest ? guest->GetTable() : nullptr;
  if (!table) return;
  const int seat = guest->GetSeat();
  const auto left = mRoom.GuestAtSeat(table.get(), seat - 1);
  const auto right = mRoom.GuestAtSeat(table.get(), seat + 1);
  guest->SetSpecialState(kSpecialChoose);
  const int neighbours = table->CountNeighbours(seat);
  const int free = table->CountFreeNeighbours(seat);
  const int preference = guest->GetSeatingPreference();
  const int score = SeatScore(preference, table->GetColorId(), TypeOf(left), TypeOf(right));
  if (SeatPenalised(score, free, preference)) {
    guest->DropPatienceThird();
    guest->PlayAngry();
  }
  auto viewOf = [&](const std::shared_ptr<TFestraGuest>& n) {
    return n ? CheckSeatingTarget(n->GetSeatingPreference(), guest->GetGuestType()) : 0;
  };
  const int leftView = viewOf(left);
  const int rightView = viewOf(right);
  if (score > 0) {
    guest->AddPatienceBonus();
    AddMetricsCount("SeatingMatchesMade", 1);
  }
  if (SettlesNow(score, neighbours, free, preference)) {
    SettleSeatedGuest(guest);
    if (score <= 0) {
      mHand.ResetCombo();
    } else {
      mHand.AddToCombo();
      AwardSeatingPoints(mUpgraded.points.seating, guest);
    }
  } else {
    guest->SetDesireStep(TFestraGuest::kSeatWaitStep);
    guest->SetSeatWaitCountdown(kSeatWaitMs);
    HandleGuestDesire(guest->AdvanceDesire(), guest);
  }
  for (const auto& [neighbour, view] : {std::pair{left, leftView}, std::pair{right, rightView}}) {
    if (!neighbour || neighbour->GetDesire() != kDesireSeatWait) continue;
    if (NeighbourSettles(view, neighbour->GetSeatingPreference(),
                         table->CountFreeNeighbours(neighbour->GetSeat())))
      SettleNeighbour(neighbour.get(), view);
  }
  ReseatGuest(left.get(), false);
  ReseatGuest(right.get(), false);
  PostTutorialEvent(score > 0 ? "IS_SEATED_CORRECTLY" : "IS_SEATED_INCORRECTLY", 0, guest);
  PostTutorialEvent("IS_SEATED", 0, guest);
  TMetricsRecorder::Get().AddSeatingCount(score);
}

void TGameLevel::SettleNeighbour(TFestraGuest* neighbour, int view) {
  SettleSeatedGuest(neighbour);
  if (view <= 0) {
    neighbour->DropPatienceThird();
    neighbour->PlayAngry();
    mHand.ResetCombo();
  } else {
    mHand.AddToCombo();
    AwardSeatingPoints(mUpgraded.points.seating * view, neighbour);
  }
  AddMetricsCount("SeatingMatchesMade", 1);
}

void TGameLevel::AwardSeatingMatch(TFestraGuest* guest) {
  mHand.AddToCombo();
  AwardSeatingPoints(mUpgraded.points.seating, guest);
  AddMetricsCount("SeatingMatchesMade", 1);
}

void TGameLevel::ReseatGuest(TFestraGuest* guest, bool neighbours) {
  if (!guest) return;
  const auto table = guest->GetTable();
  int leftType = kNoNeighbour, rightType = kNoNeighbour;
  if (table) {
    const auto left = mRoom.GuestAtSeat(table.get(), guest->GetSeat() - 1);
    const auto right = mRoom.GuestAtSeat(table.get(), guest->GetSeat() + 1);
    leftType = TypeOf(left);
    rightType = TypeOf(right);
    if (neighbours) {
      ReseatGuest(left.get(), false);
      ReseatGuest(right.get(), false);
    }
  }
  if (guest->GetDesire() != kDesireResit) return;
  const bool pleased = ReseatPleased(guest->GetSeatingPreference(), leftType, rightType,
                                     table ? table->GetColorId() : -1);
  if (!pleased && !neighbours) return;
  guest->RestoreState();
  const auto& icon = guest->GetLevelState().attachedSprite;
  if (icon && icon->GetParent() == mRoom.GetSceneRoot().get())
    mRoom.GetSceneRoot()->RemoveChild(icon.get());
  if (pleased) {
    AwardPoints(mUpgraded.points.reseat, GetGuestTopCentre(guest), kPopupPoints, "scoreReseat");
    guest->AddPatienceBonus();
    AddMetricsCount("ReSeatingMatchesMade", 1);
    PostTutorialEvent("IS_RESEATED_CORRECTLY", 0, guest);
  } else {
    guest->PlayAngry();
    PostTutorialEvent("IS_RESEATED_INCORRECTLY", 0, guest);
  }
  PostTutorialEvent("IS_RESEATED", 0, guest);
}
