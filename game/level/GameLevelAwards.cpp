// The points of seating, reseating, the heroine's problems and the lovesick match: each goes
// to the couple's table and the status panel with its pop-up.
#include "game/level/TGameLevel.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TScoreTable.h"
#include "game/room/TStatusWidget.h"

void TGameLevel::AwardPoints(int points, TPoint /*at*/, int /*kind*/, const char* /*label*/) {
  if (mHeadTable) mHeadTable->AddScore(points);
  if (mStatusWidget) mStatusWidget->AddScore(points);
}

void TGameLevel::AwardSeatingPoints(int points, TFestraGuest* guest) {
  AwardPoints(points, guest->GetEffectPoint(), 2, "scoreSeating");
}
