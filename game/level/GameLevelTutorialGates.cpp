// What the guests' and the heroine's rules ask the tutorial, and the gameplay events they
// tell it.
#include "game/level/TGameLevel.h"
#include "game/room/TFestraChair.h"

bool TGameLevel::TutorialPausesSeating() {
  return false;
}

bool TGameLevel::TutorialPausesRequests() {
  return false;
}

bool TGameLevel::TutorialPausesDishBin() {
  return false;
}

bool TGameLevel::TutorialAllowsChair(const TFestraChair& /*chair*/) {
  return true;
}

void TGameLevel::PostTutorialEvent(const char* /*name*/, int /*value*/, TFestraGuest* /*subject*/) {
}
