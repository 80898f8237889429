// The dialog title's place on its ribbon and its script function.
#include "game/shell/DialogTitle.h"

#include <cmath>
#include <cstring>

#include "tvlib/script/Api.h"
#include "tvlib/script/AuxLib.h"

namespace {

// The room between a ribbon's hearts, in pixels of the 480 x 360 backgrounds, drawn by the
// art tool's dialog(): its top, width and height.
struct TRibbonRoom {
  int y, width, height;
};
constexpr TRibbonRoom kLongRoom{10, 172, 17};
constexpr TRibbonRoom kTallRoom{10, 100, 17};
// The whole ribbons, hearts and outline included, in the same pixels: the long one spans the
// middle half of the background, the tall one the middle half of the tall dialog's panel.
constexpr TDialogTitleBox kLongRibbon{120, 6, 240, 25};
constexpr TDialogTitleBox kTallRibbon{165, 6, 150, 25};

void SetNumber(lua_State* L, const char* key, double value) {
  lua_pushstring(L, key);
  lua_pushnumber(L, value);
  lua_settable(L, -3);
}

// DialogTitleStyle(ribbon, scale): see the header.
int DialogTitleStyle(lua_State* L) {
  const char* name = luaL_optstring(L, 1, "long");
  const bool tall = std::strcmp(name, "tall") == 0;
  if (!tall && std::strcmp(name, "long") != 0)
    luaL_argerror(L, 1, "a ribbon is \"long\" or \"tall\"");
  const float scale = static_cast<float>(luaL_optnumber(L, 2, 1.0));
  const TDialogTitleBox box = PlaceDialogTitle(tall ? TRibbon::kTall : TRibbon::kLong, scale);
  lua_newtable(L);
  SetNumber(L, "y", box.y);
  SetNumber(L, "w", box.width);
  SetNumber(L, "h", box.height);
  SetNumber(L, "flags", kDialogTitleFlags);
  lua_pushstring(L, "font");
  lua_newtable(L);
  lua_pushstring(L, kDialogTitleFont);
  lua_rawseti(L, -2, 1);
  lua_pushnumber(L, box.height);
  lua_rawseti(L, -2, 2);
  lua_newtable(L);
  for (int i = 0; i < 4; ++i) {
    lua_pushnumber(L, kDialogTitleColour[i]);
    lua_rawseti(L, -2, i + 1);
  }
  lua_rawseti(L, -2, 3);
  lua_settable(L, -3);
  return 1;
}

}  // namespace

TDialogTitleBox PlaceDialogTitle(TRibbon ribbon, float scale) {
  const TRibbonRoom& room = ribbon == TRibbon::kTall ? kTallRoom : kLongRoom;
  TDialogTitleBox box;
  box.y = static_cast<int>(static_cast<float>(room.y) * scale);
  box.width = static_cast<int>(static_cast<float>(room.width) * scale);
  box.height = static_cast<int>(static_cast<float>(room.height) * scale);
  // The background itself is drawn a whole number of pixels wide (800 at five thirds).
  const long width = std::lround(static_cast<float>(kDialogBackgroundWidth) * scale);
  box.x = (static_cast<int>(width) - box.width) / 2;
  return box;
}

TDialogTitleBox PlaceDialogRibbon(TRibbon ribbon, float scale) {
  const TDialogTitleBox& r = ribbon == TRibbon::kTall ? kTallRibbon : kLongRibbon;
  const auto scaled = [scale](int v) { return static_cast<int>(static_cast<float>(v) * scale); };
  return TDialogTitleBox{scaled(r.x), scaled(r.y), scaled(r.width), scaled(r.height)};
}

void RegisterDialogTitleStyle(lua_State* L) {
  lua_register(L, "DialogTitleStyle", &DialogTitleStyle);
}
