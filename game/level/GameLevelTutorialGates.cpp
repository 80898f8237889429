// What the guests' and the heroine's rules ask the tutorial, and the gameplay events they
// tell it. A chair is known to the tutorial by its seat number at its table.
#include "game/level/RoomRules.h"
#include "game/level/TGameLevel.h"
#include "game/room/GuestCodes.h"
#include "game/room/TFestraChair.h"
#include "game/room/TFestraGuest.h"

// While a lesson keeps the servers still or their hands from the guest's kind of item (or has
// done so since it last left play free), the player is not to answer the guest: it waits
// without losing patience. So does the guest a new lesson box is about, while it is read.
bool TGameLevel::HoldsPatienceOf(const TFestraGuest& guest) {
  if (mTutorial.GivesReadingTime(guest)) return true;
  const int kind = ItemForDesire(guest.GetDesire());
  return kind != 0 && mTutorial.KeepsFromServers(kind);
}

bool TGameLevel::TutorialPausesSeating() {
  return mTutorial.IsSeatingPaused();
}

bool TGameLevel::TutorialPausesRequests() {
  return mTutorial.IsRequestsPaused();
}

bool TGameLevel::TutorialPausesDishBin() {
  return mTutorial.IsDishBinPaused();
}

bool TGameLevel::TutorialAllowsChair(const TFestraChair& chair) {
  return mTutorial.IsChairAllowed(chair.GetSeatIndex());
}

void TGameLevel::PostTutorialEvent(const char* name, int value, TFestraGuest* subject) {
  std::shared_ptr<TFestraGuest> guest;
  for (const auto& g : mRoom.GetGuests()) {
    if (g.get() == subject) guest = g;
  }
  if (guest) {
    mTutorial.PostEventWithValue(name, value, guest);
  } else {
    mTutorial.PostEvent(name, value);
  }
}

int TGameLevel::ShownRequest(const TFestraGuest& guest) const {
  const int desire = guest.GetDesire();
  if (!guest.GetParent() || !guest.IsVisible() || desire < kDesireSit || desire > kDesireDance)
    return kGuestNothing;
  if (desire == kDesireSit) return guest.GetTable() ? kGuestNothing : desire;
  if (guest.GetSpecialState() != kSpecialWaiting) return kGuestNothing;
  switch (desire) {
    case kDesireGift:
    case kDesireMusic: {
      const auto& icon = guest.GetRequestIcon();
      return icon && icon->IsVisible() ? desire : kGuestNothing;
    }
    case kDesireAppetizer:
    case kDesireDinner:
    case kDesireCake:
      return guest.GetState() == kAnimEating ? kGuestNothing : desire;
    default:
      return desire;
  }
}
