// The points of seating, reseating, the heroine's problems and the lovesick match: each goes
// to the couple's table and the status panel with its pop-up; seatings in a row make a combo.
#include "game/level/TGameLevel.h"
#include "game/room/TFestraGuest.h"

void TGameLevel::AwardPoints(int points, TPoint at, int kind, const char* label) {
  ShowPointsPopup(points, at.x, at.y, kind, nullptr, label);
  AddScore(points);
}

void TGameLevel::AwardSeatingPoints(int points, TFestraGuest* guest) {
  if (mHand.GetCombo() > 1) {
    AwardSeatingCombo(points, guest);
  } else {
    AwardPoints(points, GetGuestTopCentre(guest), kPopupPoints, "scoreSeating");
  }
}
