// The players' integers in the profile service's store.
#include "game/shell/PlayerPrefs.h"

#include <utility>
#include <vector>

#include "game/shell/TGameSettings.h"
#include "tvlib/core/TPrefs.h"

int ReadPlayerInt(const char* key, int defaultValue, int player) {
  TPrefs* prefs = ProfilePrefs();
  return prefs ? prefs->GetInt(key, defaultValue, player) : defaultValue;
}

void WritePlayerInt(const char* key, int value, int player) {
  if (TPrefs* prefs = ProfilePrefs()) prefs->SetInt(key, value, player, true);
}

void WritePlayerInts(std::initializer_list<TPlayerInt> values, int player, bool saveNow) {
  TPrefs* prefs = ProfilePrefs();
  if (!prefs) return;
  // The keys are copied into TString pairs so that the lambda, captured by value, holds its own
  // data rather than pointing into the initializer list.
  std::vector<std::pair<TString, int>> stored;
  for (const TPlayerInt& value : values) stored.emplace_back(value.key, value.value);
  prefs->ChangePlayer(
      player,
      [stored](TPrefs& p, int slot) {
        // Each write passes false and targets the slot that ChangePlayer hands in, not `player`,
        // so all the values go out as one change, saved as `saveNow` says.
        for (const auto& [key, value] : stored) p.SetInt(key, value, slot, false);
      },
      saveNow);
}
