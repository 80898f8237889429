// The player choice: the player buttons filled from the profile service, and the pick.
#include "game/frontend/TChoosePlayer.h"

#include <algorithm>

#include "game/frontend/ScreenParts.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/ui/TButton.h"

namespace {

TString PlayerButtonName(int index) {
  return TString::Format("button%d", index);
}

}  // namespace

TChoosePlayer::TChoosePlayer() {
  BindScriptFunctions();
}

TChoosePlayer::~TChoosePlayer() = default;

void TChoosePlayer::PostCreate() {
  SetPlayerChoices();
}

// The names as the store holds them now: other copies of the game may have added, renamed or
// deleted players since this copy last read or saved it.
void TChoosePlayer::SetPlayerChoices() {
  TGameSettings* settings = TGameSettings::Get();
  if (settings) settings->Refresh();
  const int players = settings ? settings->GetNumUsers() : 0;
  const int shown = std::clamp(players, 0, kMaxPlayers);
  for (int i = 0; i < shown; ++i) {
    ShowChild(this, PlayerButtonName(i), true);
    if (TButton* button = FindChildOf<TButton>(this, PlayerButtonName(i))) {
      button->SetLabelText(LiteralMarkup(settings->GetUserName(i)));
    }
  }
  for (int i = shown; i < kMaxPlayers; ++i) ShowChild(this, PlayerButtonName(i), false);
  // Only the current player's button is checked: a check left on a deleted or hidden player
  // would make Rename, Delete and OK act on someone else.
  const int current = settings ? settings->GetCurrentUserIndex() : -1;
  for (int i = 0; i < kMaxPlayers; ++i) {
    if (TButton* button = FindChildOf<TButton>(this, PlayerButtonName(i))) {
      button->SetChecked(i == current && i < shown);
    }
  }
  for (const char* name : {"delete", "chooseok", "editname"}) ShowChild(this, name, players > 0);
  ShowChild(this, "newplayer", players < kMaxPlayers);
}

int TChoosePlayer::GetCurrentSelectedUser() {
  for (int i = 0; i < kMaxPlayers; ++i) {
    TButton* button = FindChildOf<TButton>(this, PlayerButtonName(i));
    if (button && button->IsChecked()) return i;
  }
  return -1;
}

TString TChoosePlayer::GetSelectedPlayerName() {
  TGameSettings* settings = TGameSettings::Get();
  const int index = GetCurrentSelectedUser();
  return settings && index >= 0 ? settings->GetUserName(index) : TString();
}
