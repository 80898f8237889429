// How the room's clicks reach the characters and what the characters do where they arrive:
// the routing of the object codes, guest clicks (serve, or pick the guest up to seat it),
// choosing the current server, every character's walk and arrival, picking food up at the
// serving table, the kitchen's new dishes and the floating texts and bubbles.
#include "game/level/TGameLevel.h"

#include "game/level/DialogParts.h"
#include "game/level/RoomCasts.h"

#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraTable.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TItemTable.h"
#include "game/room/TMovingParticle.h"
#include "game/room/TRequestItem.h"
#include "game/room/TScoreTable.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/media/TSound.h"

namespace {

constexpr int kRestBesideHeadTableX = 420, kRestBesideHeadTableY = 190;
constexpr int kPlannerIdleMin = 5000;
constexpr int kPlannerIdleSpread = 2001;
constexpr float kDishScale = 1.6666666f;

// Puts the item into the first free hand; false when both are full.
bool TakeInHand(TFestraWaitress& waitress, const std::shared_ptr<TRequestItem>& item) {
  if (!waitress.GetFirstItem()) {
    waitress.SetFirstItem(item);
  } else if (!waitress.GetSecondItem()) {
    waitress.SetSecondItem(item);
  } else {
    return false;
  }
  return true;
}

bool HandsFull(const TFestraWaitress& waitress) {
  return waitress.GetFirstItem() && waitress.GetSecondItem();
}

}  // namespace

// The aunt's tissue or the uncle's coffee: the guest's own problem event, shown.
bool TGameLevel::HasActiveProblemOf(const TFestraGuest& guest) const {
  const TVelkaEvent* event = mVelkaEvents.FindByKey(guest.GetPlannerEventId());
  return event && event->active && (event->code == kEventTissue || event->code == kEventCoffee);
}

int TGameLevel::OnObjectClicked(TSprite* object, int code) {
  switch (code) {
    case kClickGuest:
      if (auto guest = CastTo<TFestraGuest>(object)) OnGuestClicked(guest.get());
      break;
    case kClickGuestBusy:
      if (auto guest = CastTo<TFestraGuest>(object)) OnBusyGuestClicked(guest.get());
      break;
    case kClickCharacter:
      if (auto waitress = CastTo<TFestraWaitress>(object)) OnWaitressSelected(waitress.get());
      break;
    case kClickDrop:
      DropHeldGuest();
      break;
    case kObjectLovePotion:
      ToggleLovePotion();
      break;
    case kObjectMusicTable:
    case kObjectChefStation:
    case kObjectDishBin:
    case kObjectWineTable:
      QueueForServer(CastTo<TFestraObject>(object));
      break;
    case kObjectHeadTable:
      if (mRoom.GetProps().headTable && mRoom.GetProps().headTable->IsLocked() &&
          mIdentity.kind.HeroineCalmsTheCouple()) {
        if (mRoom.GetPlanner() && mHand.GetGuest() == nullptr) {
          mRoom.GetPlanner()->QueueObject(CastTo<TFestraObject>(object));
          mVelkaEvents.SelectByCode(kEventHeadTable);
        }
      } else {
        QueueForServer(CastTo<TFestraObject>(object));
      }
      break;
    case kObjectHeroine:
      if (mFlow.numMoodBoosts > 0) {
        if (mRoom.GetPlanner() && mHand.GetGuest() == nullptr)
          mRoom.GetPlanner()->QueueObject(CastTo<TFestraObject>(object));
      } else {
        PlayOnce(mIdentity.sounds.refuse);
      }
      break;
    default:
      break;  // guest tables and unknown codes: no action; a drop belongs to the seating
  }
  return 1;
}

// The heroine carries nothing for the guests: while she is the current server, a click on a
// server's station is refused, with a note to click a server, instead of sending her there for
// nothing.
void TGameLevel::QueueForServer(const std::shared_ptr<TFestraObject>& object) {
  if (!mFlow.currentServer || mHand.GetGuest() || !object) return;
  if (mFlow.currentServer->GetRole() == TFestraWaitress::kPlanner) {
    RefuseWithoutAServer(TopCentreOf(*object));
    return;
  }
  mFlow.currentServer->QueueObject(object);
}

void TGameLevel::OnGuestClicked(TFestraGuest* guest) {
  if (mHand.GetGuest() || !guest) return;
  std::shared_ptr<TFestraGuest> shared = CastTo<TFestraGuest>(guest);
  const std::shared_ptr<TFestraTable> table = guest->GetTable();
  const int desire = guest->GetDesire();
  if (mFlow.currentServer && table && desire != kDesireResit && desire != kDesireLevelWait) {
    if (guest->GetState() == kAnimProblem && HasActiveProblemOf(*guest)) {
      // The problem's balloon turns to the selected one: the heroine is on her way.
      mVelkaEvents.SelectByKey(guest->GetPlannerEventId());
      if (mRoom.GetPlanner()) mRoom.GetPlanner()->QueueGuest(shared);
    } else if (mFlow.currentServer->GetRole() == TFestraWaitress::kPlanner) {
      RefuseWithoutAServer(GetGuestTopCentre(guest));
    } else if (!IsWaitressPaused() && (desire != kDesireGift || CanServerPickUp(kItemGift))) {
      mFlow.currentServer->QueueGuest(shared);
    } else {
      PlayOnce(mIdentity.sounds.refuse);  // the lesson holds this back: its box says what to do
    }
    return;
  }
  // A guest still waiting for a seat, or one to be matched or moved, is picked up.
  PickUpGuest(shared);
}

void TGameLevel::OnBusyGuestClicked(TFestraGuest* guest) {
  if (!guest) return;
  const bool potion = mRoom.IsLovePotionCarried();
  if (guest == mHand.GetGuest().get() ||
      (guest->GetSpecialState() != kSpecialFrozen && potion && guest->IsInSpecialAnimState())) {
    guest->SetSeat(nullptr, -1);
    if (guest->GetRequestIcon()) guest->GetRequestIcon()->SetVisible(false);
    OnObjectClicked(guest, kClickGuest);
  }
}

void TGameLevel::OnWaitressSelected(TFestraWaitress* waitress) {
  if (mHand.GetGuest() || !waitress) return;
  mTutorial.PostEvent("WAITRESS_SELECTED", waitress->GetRole());
  if (mFlow.currentServer && waitress != mFlow.currentServer.get() &&
      waitress->GetRole() != TFestraWaitress::kPlanner) {
    mFlow.currentServer = CastTo<TFestraWaitress>(waitress);
  }
  if (waitress->GetRole() == TFestraWaitress::kPlanner) StartMatchmaking();
}

void TGameLevel::RestartPlannerIdleTimer() {
  mFlow.plannerIdleTimer = kPlannerIdleMin + mRandom.Next() % kPlannerIdleSpread;
}

void TGameLevel::UpdateWaitresses(int dt) {
  // A character's arrival may change the list's members' tasks, never the list: walk it.
  const std::vector<std::shared_ptr<TFestraWaitress>> waitresses = mRoom.GetWaitresses();
  for (const auto& waitress : waitresses) {
    const bool planner = waitress->GetRole() == TFestraWaitress::kPlanner;
    if (planner) {
      mFlow.plannerIdleTimer -= dt;
      if (mFlow.plannerIdleTimer < 1) {
        RestartPlannerIdleTimer();
        waitress->PickIdleAnimation();
      }
      UpdateTalkBubble(dt);
    } else if (IsWaitressPaused()) {
      continue;
    }
    if (!waitress->HasCurrentTask()) {
      waitress->Update(dt);
      waitress->UpdateReturnTimer(dt);
      continue;
    }
    if (!waitress->Update(dt)) continue;
    if (const std::shared_ptr<TFestraGuest> guest = waitress->GetCurrentGuest()) {
      if (!planner) {
        DeliverToGuest(waitress.get(), guest.get());
        if (guest->GetTable()) waitress->SetRestPointBesideTable(*guest);
      } else {
        guest->SetMarkCount(guest->GetMarkCount() - 1);
        FixGuestProblem(guest.get(), waitress.get());
      }
    } else if (const std::shared_ptr<TFestraObject> object = waitress->GetCurrentObject()) {
      if (!planner) waitress->CancelRestWalk();
      const int type = object->GetObjectType();
      if (planner && type >= kDynamicEventCode) {
        FixDynamicVelkaEvent(type);
        waitress->SetBusy(true);
      } else if (type == kObjectMusicTable) {
        DeliverSongRequests(object.get(), waitress.get());
      } else if (object == mRoom.GetProps().dishBin) {
        DumpFood(waitress.get());
      } else if (mIdentity.useWineTable && object == mRoom.GetProps().wineTable) {
        ServeWineGlass(waitress.get());
      } else if (mFlow.numMoodBoosts > 0 && object == mRoom.GetProps().champagneTable) {
        ServeChampagne(waitress.get());
      } else if (type == kEventCakeTipped) {
        FixCakeTable();
      } else if (type == kEventSpeaker) {
        FixSpeaker();
      } else if (type == kObjectHeadTable) {
        DeliverGifts(waitress.get(), object.get());
        waitress->SetRestPoint(kRestBesideHeadTableX, kRestBesideHeadTableY);
      } else if (type == kObjectChefStation) {
        if (auto table = CastTo<TItemTable>(object.get())) {
          OnServerAtServingTable(table.get(), waitress.get());
        }
      } else if (auto item = CastTo<TRequestItem>(object.get())) {
        OnServerAtItem(item, waitress.get());
      }
    }
    waitress->StartNextTask();
  }
}

void TGameLevel::OnServerAtServingTable(TItemTable* table, TFestraWaitress* waitress) {
  if (!table || !waitress) return;
  if (HandsFull(*waitress) || waitress->GetRole() == TFestraWaitress::kPlanner) {
    table->UnmarkFirstItem();
    return;
  }
  int slotKind = -1;
  const std::shared_ptr<TRequestItem> item = table->TakeNextMarkedItem(slotKind);
  if (!item) return;
  TakeInHand(*waitress, item);
  PlayOnce(mIdentity.sounds.pickupFood);
  if (slotKind > 0) OrderFromKitchen(slotKind + 1);
}

void TGameLevel::OnServerAtItem(const std::shared_ptr<TRequestItem>& item,
                                TFestraWaitress* waitress) {
  if (!item || !waitress) return;
  if (HandsFull(*waitress) || waitress->GetRole() != TFestraWaitress::kServer ||
      !CanServerPickUp(item->GetItemKind()) || !mRoom.GetProps().servingTable) {
    item->SetMarked(false);
    return;
  }
  int slotKind = -1;
  mRoom.GetProps().servingTable->TakeItem(item, slotKind);
  TakeInHand(*waitress, item);
  mTutorial.PostEventAboutItem("ITEM_PICKEDUP", item->GetItemKind(), item);
  PlayOnce(mIdentity.sounds.pickupFood);
  if (slotKind > 0) OrderFromKitchen(slotKind + 1);
}

void TGameLevel::AddFood(int food) {
  if (food < kDesireAppetizer || food > kDesireCake) {
    DebugLog("Invalid food type in AddFood()");
    return;
  }
  if (!mRoom.GetProps().servingTable) return;
  const int kind = food - 1;
  const std::shared_ptr<TRequestItem> item = mRoom.GetProps().servingTable->CreateItem(kind, kind);
  item->SetScale(kDishScale);
  mTutorial.PostEventAboutItem("ITEM_CREATED", kind, item);
}

void TGameLevel::UpdateFloating(int dt) {
  mPopups.Update(dt);
  for (const auto& guest : mRoom.GetGuests()) {
    const std::shared_ptr<TMovingParticle>& bubble = guest->GetBubble();
    if (!bubble) continue;
    if (bubble->UpdateMove(dt)) {
      guest->ShowBubbleInSight();
    } else {
      guest->RemoveBubble();
    }
  }
}
