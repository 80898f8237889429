// The players' integers in the profile service's store.
#include "game/shell/PlayerPrefs.h"

#include "game/shell/TGameSettings.h"
#include "tvlib/core/TPrefs.h"

int ReadPlayerInt(const char* key, int defaultValue, int player) {
  TPrefs* prefs = ProfilePrefs();
  return prefs ? prefs->GetInt(key, defaultValue, player) : defaultValue;
}

void WritePlayerInt(const char* key, int value, int player) {
  if (TPrefs* prefs = ProfilePrefs()) prefs->SetInt(key, value, player, true);
}
