// The profile's anonymous mode as the hiscore screen and its submit dialog read it: 0 (scores
// go under the player's account) while no settings are loaded.
#pragma once

#include "game/shell/TGameSettings.h"

inline int AnonymousMode() {
  TGameSettings* settings = TGameSettings::Get();
  return settings ? settings->GetAnonymousMode() : 0;
}
