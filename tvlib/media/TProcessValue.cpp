// The operator base's identity and the readers of operator parameters.
#include "tvlib/media/TProcessValue.h"

#include <array>

#include "tvlib/script/NumberConversion.h"
#include "tvlib/script/TLuaStackGuard.h"
#include "tvlib/script/TLuaTable.h"

TProcessClassId TProcessValue::GetClassId() {
  static const char tag = 0;
  return &tag;
}

namespace ProcessArgs {

float Number(const TLuaTable& args, int k) {
  return static_cast<float>(args.GetNumberAt(k, 0.0));
}

int Integer(const TLuaTable& args, int k) {
  return tvs::NumberToInt(args.GetNumberAt(k, 0.0));
}

namespace {

// Reads items 1 to count of the table at position k as Number reads them (anything missing
// reads 0), with the table on the stack rather than anchored: scripts make these tables for
// every operator of every update. Nothing is read when there is no table there.
template <size_t Count>
std::array<float, Count> Components(const TLuaTable& args, int k) {
  std::array<float, Count> values{};
  lua_State* L = args.GetState();
  const TLuaStackGuard guard(L);
  args.PushItem(k);
  if (!lua_istable(L, -1)) return values;
  for (size_t i = 0; i < Count; ++i) {
    lua_pushnumber(L, static_cast<lua_Number>(i + 1));
    lua_gettable(L, -2);
    values[i] = lua_isnil(L, -1) ? 0.0f : static_cast<float>(lua_tonumber(L, -1));
    lua_settop(L, -2);
  }
  return values;
}

}  // namespace

TVec3 Vector(const TLuaTable& args, int k) {
  const std::array<float, 3> v = Components<3>(args, k);
  return {v[0], v[1], v[2]};
}

TColor32 Colour(const TLuaTable& args, int k) {
  const std::array<float, 4> c = Components<4>(args, k);
  return TColor32(c[0], c[1], c[2], c[3]);
}

bool Has(const TLuaTable& args, int k) {
  lua_State* L = args.GetState();
  args.PushItem(k);
  const bool present = !lua_isnil(L, -1);
  lua_settop(L, -2);
  return present;
}

}  // namespace ProcessArgs
