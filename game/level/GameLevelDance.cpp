// The dance floor: guests that want to dance leave their chairs for a grid of four columns,
// each dance scoring its points. A story level lets every dancer in and hides those beyond the
// fourth row; the endless reception keeps twelve places and sends a dancer home to make room.
// When every guest dances in a story level, the couple dance too, and a couple dancing with
// the goal reached closes the level with its fireworks.
#include "game/level/TGameLevel.h"

#include "game/level/RoomCasts.h"

#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TScoreTable.h"

namespace {

constexpr int kColumns = 4;
constexpr int kHiddenRow = 4;
constexpr int kSpacing = 40;
constexpr int kFloorLeft = -10, kFloorTop = -20;
constexpr int kDancerDrop = 150;
constexpr int kPartnerDrop = 100;
constexpr int kPartnerLeft = -5;
constexpr int kJitter = 6;
constexpr int kAnimDancing = kAnimStanding;  // the dance is the guests' standing state
constexpr int kAnimStill = kAnimImpatient;   // without music the dancers wait

}  // namespace

void TGameLevel::HandleDanceRequest(TFestraGuest* guest, TFestraGuest* partner) {
  if (!guest || !mRoom.GetProps().danceFloor) return;
  mTutorial.PostEventWithValue("REQUEST_DESIRE", kDesireDance, CastTo<TFestraGuest>(guest));
  // The floor has no picture of its own (the room's background paints it): its place is
  // where it stands in the room.
  const TPoint floor = mRoom.GetProps().danceFloor->GetPosition();
  const TPoint origin{floor.x + kFloorLeft, floor.y + kFloorTop};
  bool musicOff = false;
  for (const TVelkaEvent& event : mVelkaEvents.GetEvents())
    musicOff = musicOff || (event.code == kEventSpeaker && event.active);

  // Takes the next place on the floor: the place's row and the spot it stands on.
  const auto takePlace = [&](TFestraGuest* dancer, int drop, int left, int jitter) {
    const int slot = mRoom.TakeDanceSlot(CastTo<TFestraGuest>(dancer),
                                         mIdentity.kind.KeepsDanceSlots(), mRandom);
    if (dancer->GetTable()) --mFlow.guestsAtTables;
    const int row = slot / kColumns;
    const int column = slot % kColumns;
    const int x = origin.x + kSpacing * column + left + jitter;
    const int y = origin.y + kSpacing * row + drop;
    dancer->SetSeat(nullptr, -1);
    dancer->SetSpecialState(kSpecialFrozen);
    if (dancer->GetRequestIcon()) dancer->GetRequestIcon()->SetVisible(false);
    const TPoint p = GetGuestTopCentre(dancer);
    ShowPointsPopup(mUpgraded.points.dance, p.x, p.y, kPopupPoints, nullptr, TString());
    AddScore(mUpgraded.points.dance);
    return std::pair<int, TPoint>{row, TPoint{x, y}};
  };
  const auto place = [&](TFestraGuest* dancer, TPoint at) {
    dancer->PlaceAt(at.x, at.y, kStoredAnchor);
    dancer->SetHighlight(false);
    dancer->RemoveBubble();
  };

  const auto [row, at] = takePlace(guest, kDancerDrop, 0, mRandom.Next() % kJitter);
  if (row >= kHiddenRow) {
    guest->SetVisible(false);
    guest->Pause(true, -1);
  } else {
    guest->LoopState(musicOff ? kAnimStill : kAnimDancing);
  }
  place(guest, at);

  if (partner && partner->GetSpecialState() != kSpecialFrozen) {
    const auto [partnerRow, partnerAt] = takePlace(partner, kPartnerDrop, kPartnerLeft, 0);
    partner->LoopState(kAnimDancing);
    if (partnerRow >= kHiddenRow) partner->SetVisible(false);
    place(partner, partnerAt);
  }

  if (!mIdentity.kind.HasGuestList()) return;
  for (const auto& g : mRoom.GetGuests()) {
    if (g->GetSpecialState() != kSpecialFrozen) return;
  }
  if (mRoom.GetProps().headTable) mRoom.GetProps().headTable->StartDance(mRoom.GetSceneRoot());
  if (mGoals.Passes(GetScore())) PlayEndEffects();
}
