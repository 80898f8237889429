// The start of a level from the front end.
#include "game/frontend/FrontendParts.h"

#include "game/shell/LevelLaunch.h"

bool StartLevel(bool endless, int venue, int level) {
  if (endless) WritePlayerInt("arcadeLevel", venue, kGlobalPrefs);
  return OpenLevel(endless, venue, level);
}
