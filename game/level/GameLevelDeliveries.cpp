// What servers and the heroine hand over where they arrive, and what it scores: food and
// drinks to guests (food and gifts share one delivery combo, drinks stand apart), gifts and
// song lists picked up from guests, songs at the music table, gifts at the head table, food
// thrown away, the heroine's two fixes; and the kitchen's orders and the love potion.
#include "game/level/TGameLevel.h"

#include "game/level/DialogParts.h"
#include "game/level/RoomRules.h"
#include "game/level/TutorialMatch.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/TCakeTable.h"
#include "game/room/TDishBin.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraStateAnim.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TGuestBook.h"
#include "game/room/TRequestItem.h"
#include "game/room/TScoreTable.h"
#include "game/room/TSpeaker.h"
#include "game/shell/TMetricsRecorder.h"
#include "tvlib/media/TSound.h"

namespace {

// Points per item carried when food is dumped; two items cost -100.
constexpr int kDumpPoints = -50;
constexpr int kFixPoints = 200;
// The wait given to a guest once its last request is served.
constexpr int kDoneStepMs = 5000;
constexpr const char* kGiftItem = "assets/images/food/item_gift";
constexpr const char* kListItem = "assets/images/food/item_list";
// The point the speaker wire is moved to once it is fixed.
constexpr int kHiddenX = 900, kHiddenY = 600;

// Relies on the kinds from the appetizer to the cake being consecutive values.
bool IsFood(int kind) {
  return kind >= kItemAppetizer && kind <= kItemCake;
}

// The point above the middle of a room sprite's bounds.
template <class T>
TPoint TopCentre(T& sprite) {
  const TRect b = sprite.GetLocalBounds(-1);
  return TPoint{b.left + (b.right - b.left) / 2, b.top};
}

// Returns null for an empty hand or for a sprite that is not a request item, so callers can test
// both hands the same way.
std::shared_ptr<TRequestItem> AsItem(const std::shared_ptr<TFestraSprite>& sprite) {
  if (!sprite || !sprite->IsKindOf(TRequestItem::GetClassId())) return nullptr;
  return std::static_pointer_cast<TRequestItem>(sprite);
}

// Gives 0 for an empty hand or a sprite that is not an item.
int KindIn(const std::shared_ptr<TFestraSprite>& hand) {
  const std::shared_ptr<TRequestItem> item = AsItem(hand);
  return item ? item->GetItemKind() : 0;
}

void EmptyHand(TFestraWaitress& character, int hand) {
  if (hand == 0) {
    character.ClearFirstItem();
  } else {
    character.ClearSecondItem();
  }
}

void LowerMarkCount(TFestraObject* object) {
  if (object) object->SetMarkCount(object->GetMarkCount() - 1);
}

// The score labels of a delivered kind: the single award's and the combo's.
struct TDeliveryLabels {
  const char* score;
  const char* combo;
};
TDeliveryLabels LabelsOf(int kind) {
  switch (kind) {
    case 1:
      return {"scoreAppetizer", "appetizerCombo"};
    case 2:
      return {"scoreDinner", "dinnerCombo"};
    case 3:
      return {"scoreCake", "cakeCombo"};
    default:
      return {"scoreDrink", ""};
  }
}

}  // namespace

void TGameLevel::DeliverToGuest(TFestraWaitress* server, TFestraGuest* guest) {
  if (!server || !guest) return;
  bool delivered = false;
  // The loop stops after the first delivery, so a visit serves at most one item.
  for (int hand = 0; hand < 2 && !delivered; ++hand) {
    const std::shared_ptr<TRequestItem> item =
        AsItem(hand == 0 ? server->GetFirstItem() : server->GetSecondItem());
    // Gifts are never handed to a guest here; DeliverGifts takes them at the head table.
    if (!item || item->GetItemKind() == kItemGift) continue;
    // A guest in this special state takes nothing from either hand.
    if (guest->GetSpecialState() == kSpecialLevel18) break;
    const int kind = item->GetItemKind();
    const int desire = guest->GetDesire();
    // If the item does not match the desire, or the guest is eating, the other hand is tried.
    if (!ItemMatchesDesire(desire, kind) || guest->GetState() == kAnimEating) continue;

    guest->ShowRequestIcon(desire, false);
    delivered = true;
    // Drinks are delivered without the delivery sound.
    if (kind != kItemDrink) PlayOnce(mIdentity.sounds.deliver);
    guest->AddPatienceBonus();
    if (IsFood(kind)) guest->LoopState(kAnimEating);
    guest->RemoveBubble();
    // Serving the settings' last request finishes the guest: its wait timer is set to 5000 ms and
    // it is counted in guestsDone.
    if (desire == mIdentity.settings.lastRequest) {
      guest->SetSpecialState(kSpecialLevel12);
      guest->GetLevelState().waitTimer = kDoneStepMs;
      guest->SetDesire(kDesireDone);
      ++mFlow.guestsDone;
    } else if (desire == kDesireCoffee || desire == kDesireTissue) {
      guest->StartAnimationScript();
      guest->PlayState(kAnimSeated, 1);
    }
    if (IsFood(kind)) {
      guest->SetServedFlag(kind, true);
      if (mRoom.GetProps().guestBook)
        mRoom.GetProps().guestBook->ShowGuest(mRoom.GetProps().guestBook->GetGuest());
    }
    // Points are awarded only while the guest has a parent; the rest of the delivery happens
    // either way.
    if (guest->GetParent()) {
      const TDeliveryLabels labels = LabelsOf(kind);
      const int base = kind == 1   ? mUpgraded.points.appetizer
                       : kind == 2 ? mUpgraded.points.dinner
                       : kind == 3 ? mUpgraded.points.cake
                                   : mUpgraded.points.drink;
      // Drinks leave lastDeliveredKind and the combo as they are. Any other kind extends the run
      // when it repeats the last kind and restarts it at 1 otherwise. Example: dinner, drink,
      // dinner gives a combo of 2.
      if (kind != kItemDrink) {
        if (kind == mFlow.lastDeliveredKind) {
          ++mFlow.deliveryCombo;
        } else {
          mFlow.lastDeliveredKind = kind;
          mFlow.deliveryCombo = 1;
        }
      }
      const TPoint p = GetGuestTopCentre(guest);
      int points = base;
      // A combo shows two pop-ups: the combo count with its label, then the multiplied points
      // without one. Example: a third dinner in a row scores 3 times the dinner points.
      if (kind != kItemDrink && mFlow.deliveryCombo > 1) {
        ShowPointsPopup(mFlow.deliveryCombo, p.x, p.y, kPopupCombo, nullptr, labels.combo);
        points = base * mFlow.deliveryCombo;
        ShowPointsPopup(points, p.x, p.y, kPopupPoints, nullptr, TString());
      } else {
        ShowPointsPopup(points, p.x, p.y, kPopupPoints, nullptr, labels.score);
      }
      AddScore(points);
    }
    // The local item keeps the sprite alive through the tutorial event, even though the hand is
    // emptied just after.
    mTutorial.PostEventAboutItem("ITEM_DELIVERED", kind, item);
    EmptyHand(*server, hand);
  }
  bool pickedUp = false;
  // Both pick-ups depend on CanServerPickUp(kItemGift), the song list's as well as the gift's.
  if (!delivered && CanServerPickUp(kItemGift)) {
    const auto pickUp = [&](int wanted, int kind, const char* image) {
      if (guest->GetDesire() != wanted) return;
      const std::shared_ptr<TFestraSprite>& icon = guest->GetRequestIcon();
      if (!icon || !icon->IsVisible()) return;
      // The item goes into the first free hand. When both hands are full, nothing is picked up and
      // the icon stays visible.
      const bool first = !server->GetFirstItem();
      if (!first && server->GetSecondItem()) return;
      icon->SetVisible(false);
      auto item = TRequestItem::Create(0);
      item->SetImage(image, false);
      item->SetItemKind(kind);
      if (kind == kItemGift) PlayOnce(mIdentity.sounds.pickupFood);
      mTutorial.PostEventAboutItem("ITEM_PICKEDUP", kind, item);
      if (first) {
        server->SetFirstItem(item);
      } else {
        server->SetSecondItem(item);
      }
      guest->AddPatienceBonus();
      if (kind == kItemSong) guest->RemoveBubble();
      pickedUp = true;
    };
    // A guest's desire can match only one of these, so at most one item is picked up per visit.
    pickUp(kDesireGift, kItemGift, kGiftItem);
    pickUp(kDesireMusic, kItemSong, kListItem);
  }
  // The guest's mark count is lowered on every visit, whatever happened.
  guest->SetMarkCount(guest->GetMarkCount() - 1);
  // A visit that came to nothing drops the clicks queued after it; one that took a gift or a
  // song list goes on with them (the couple's table, the music table), as one that served does.
  if (!delivered && !pickedUp) server->ClearQueue();
}

void TGameLevel::DeliverSongRequests(TFestraObject* musicTable, TFestraWaitress* server) {
  LowerMarkCount(musicTable);
  if (!server) return;
  const TPoint anchor = TopCentre(*server);
  // When both hands hold song lists, the pop-ups are moved apart: the first down and to the left,
  // the second up and to the right.
  const bool both =
      KindIn(server->GetFirstItem()) == kItemSong && KindIn(server->GetSecondItem()) == kItemSong;
  bool delivered = false;
  for (int hand = 0; hand < 2; ++hand) {
    const std::shared_ptr<TRequestItem> item =
        AsItem(hand == 0 ? server->GetFirstItem() : server->GetSecondItem());
    if (!item || item->GetItemKind() != kItemSong) continue;
    delivered = true;
    TPoint p = anchor;
    if (both) p = hand == 0 ? TPoint{p.x - 55, p.y + 28} : TPoint{p.x + 10, p.y - 10};
    ShowPointsPopup(mUpgraded.points.song, p.x, p.y, kPopupPoints, nullptr, "scoreRequest");
    AddScore(mUpgraded.points.song);
    mTutorial.PostEventAboutItem("ITEM_DELIVERED", kItemSong, item);
    EmptyHand(*server, hand);
  }
  // A server that brought no song list drops its queued clicks.
  if (!delivered) server->ClearQueue();
}

void TGameLevel::DeliverGifts(TFestraWaitress* character, TFestraObject* giftTable) {
  if (!character) return;
  // The planner arriving at a locked head table becomes busy and resets the table's happiness
  // before any gift is counted.
  if (character == mRoom.GetPlanner().get() && mRoom.GetProps().headTable &&
      mRoom.GetProps().headTable->IsLocked()) {
    mRoom.GetPlanner()->SetBusy(true);
    mRoom.GetProps().headTable->ResetHappiness();
  }
  TPoint anchor = TopCentre(*character);
  anchor.y += 5;
  const bool both = KindIn(character->GetFirstItem()) == kItemGift &&
                    KindIn(character->GetSecondItem()) == kItemGift;
  for (int hand = 0; hand < 2; ++hand) {
    const std::shared_ptr<TRequestItem> item =
        AsItem(hand == 0 ? character->GetFirstItem() : character->GetSecondItem());
    if (!item || item->GetItemKind() != kItemGift) continue;
    // Gifts continue a run only after gifts. Picking a gift up does not touch the run, so a gift
    // delivered after a dinner starts again at 1.
    if (mFlow.lastDeliveredKind == kItemGift) {
      ++mFlow.deliveryCombo;
    } else {
      mFlow.lastDeliveredKind = kItemGift;
      mFlow.deliveryCombo = 1;
    }
    mTutorial.PostEventAboutItem("ITEM_DELIVERED", kItemGift, item);
    EmptyHand(*character, hand);
    TPoint p = anchor;
    if (both) p = hand == 0 ? TPoint{p.x - 30, p.y} : TPoint{p.x + 30, p.y + 15};
    int points = mUpgraded.points.gift;
    if (mFlow.deliveryCombo > 1) {
      ShowPointsPopup(mFlow.deliveryCombo, p.x, p.y, kPopupCombo, nullptr, "giftCombo");
      points = mUpgraded.points.gift * mFlow.deliveryCombo;
      ShowPointsPopup(points, p.x, p.y, kPopupPoints, nullptr, TString());
    } else {
      // With two gifts the single-award pop-up is raised by 10.
      ShowPointsPopup(points, p.x, both ? p.y - 10 : p.y, kPopupPoints, nullptr, "scoreGift");
    }
    PlayOnce(mIdentity.sounds.deliver);
    AddScore(points);
  }
  LowerMarkCount(giftTable);
}

void TGameLevel::DumpFood(TFestraWaitress* character) {
  // The bin's mark count is lowered even when no character arrives.
  LowerMarkCount(mRoom.GetProps().dishBin.get());
  if (!character) return;
  const int carried = (character->GetFirstItem() ? 1 : 0) + (character->GetSecondItem() ? 1 : 0);
  // The planner, or anyone empty-handed, loses nothing; only the queue is cleared.
  if (character == mRoom.GetPlanner().get() || carried == 0) {
    character->ClearQueue();
    return;
  }
  character->ClearFirstItem();
  character->ClearSecondItem();
  const int points = kDumpPoints * carried;
  AddScore(points);
  const TRect b = character->GetLocalBounds(-1);
  // The pop-up is shifted by half the bin's width, or stays at the character's left edge when
  // there is no bin.
  const int x = b.left + (mRoom.GetProps().dishBin ? mRoom.GetProps().dishBin->GetWidth() / 2 : 0);
  ShowPointsPopup(points, x, b.top, kPopupPoints, nullptr,
                  carried == 1 ? "dumpedFoodSingular" : "dumpedFoodPlural");
}

void TGameLevel::FixCakeTable() {
  if (!mRoom.GetProps().cakeTable) return;
  mRoom.GetProps().cakeTable->OnProblemFixed();
  if (mRoom.GetPlanner()) mRoom.GetPlanner()->SetBusy(true);
  const TPoint p = TopCentre(*mRoom.GetProps().cakeTable);
  ShowPointsPopup(kFixPoints, p.x, p.y, kPopupBonus, nullptr, "scoreFix");
  AddScore(kFixPoints);
  TMetricsRecorder::Get().EndEventTimerSolved();
  mTutorial.PostEvent("VELKA_EVENT_SOLVED", kLessonCakeTipping);
}

void TGameLevel::FixSpeaker() {
  // The speaker event is removed first. With it gone, HandleDanceRequest no longer sees the music
  // as off.
  mVelkaEvents.RemoveEvent(kEventSpeaker);
  if (mRoom.GetPlanner()) mRoom.GetPlanner()->SetBusy(true);
  if (mRoom.GetProps().speaker) mRoom.GetProps().speaker->LoopState(0);
  if (mRoom.GetProps().speakerWire) {
    const TPoint p = TopCentre(*mRoom.GetProps().speakerWire);
    ShowPointsPopup(kFixPoints, p.x, p.y, kPopupBonus, nullptr, "scoreFix");
    mRoom.GetProps().speakerWire->PlaceAt(kHiddenX, kHiddenY, kStoredAnchor);
  }
  AddScore(kFixPoints);
  // The dancers dance again to the music.
  for (const auto& guest : mRoom.GetGuests()) {
    if (guest->GetSpecialState() == kSpecialFrozen && guest->IsVisible())
      guest->LoopState(kAnimStanding);
  }
}

void TGameLevel::UpdateKitchen(int dt) {
  // Only the front order counts down; the orders behind it wait their turn.
  if (mTutorial.IsCookPaused()) return;
  mRoom.AnimateChef(!mFlow.kitchenOrders.empty());
  if (mFlow.kitchenOrders.empty()) return;
  TKitchenOrder& order = mFlow.kitchenOrders.front();
  order.delay -= dt;
  // An order becomes ready only once its delay goes below 0, so a delay of exactly 0 waits one
  // more tick.
  if (order.delay >= 0) return;
  const int food = order.food;
  // The order is taken off the queue before the food is added.
  mFlow.kitchenOrders.erase(mFlow.kitchenOrders.begin());
  PlayOnce(mIdentity.sounds.gameClick);
  AddFood(food);
}

void TGameLevel::ToggleLovePotion() {
  ShowLovePotion(!mRoom.IsLovePotionCarried());
}

// The player's hand holds a guest or the potion, never both.
void TGameLevel::ShowLovePotion(bool show) {
  // Asking to show the potion while the hand holds a guest does nothing.
  if (!show) {
    mRoom.PutAwayLovePotion();
  } else if (!mHand.GetGuest()) {
    mRoom.TakeUpLovePotion();
  }
}
