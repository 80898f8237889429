// The front-end screens' shared parts.
#include "game/frontend/FrontendParts.h"

#include "game/shell/LevelLaunch.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/core/TPrefs.h"

int ReadPlayerInt(const char* key, int defaultValue, int player) {
  TPrefs* prefs = ProfilePrefs();
  return prefs ? prefs->GetInt(key, defaultValue, player) : defaultValue;
}

void WritePlayerInt(const char* key, int value, int player) {
  if (TPrefs* prefs = ProfilePrefs()) prefs->SetInt(key, value, player, true);
}

bool StartLevel(bool endless, int venue, int level) {
  if (endless) WritePlayerInt("arcadeLevel", venue, kGlobalPrefs);
  return OpenLevelScript(endless ? EndlessLevelScript(venue) : StoryLevelScript(venue, level));
}
