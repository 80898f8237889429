// How the reception's guests look, as the level script names them: each guest type's
// animations (a row a type, a column a state), the part of its picture a click hits, the
// head icons and the highlight pictures. The loader fills it; the room holds it
// (TReceptionRoom::GetLooks).
#pragma once

#include <array>
#include <vector>

#include "game/level/LevelTables.h"
#include "tvlib/core/TString.h"

struct TGuestLooks {
  std::array<std::array<TString, kCharacterNames>, kCharacterRows> images;
  std::array<std::array<int, 4>, kCharacterRows> clickAreas{};
  std::vector<TString> headIcons;
  std::vector<TString> highlightImages;
};
