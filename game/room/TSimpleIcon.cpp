// The level's one-action icon: its click reports the icon's code.
#include "game/room/TSimpleIcon.h"

bool TSimpleIcon::OnClick(TPoint /*point*/) {
  if (TRoomLevel* level = GetOwner()) level->OnObjectClicked(nullptr, mCode);
  return true;
}
