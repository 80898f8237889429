// The operator base's identity and the readers of operator parameters.
#include "tvlib/media/TProcessValue.h"

#include <array>

#include "tvlib/script/NumberConversion.h"
#include "tvlib/script/TLuaStackGuard.h"

TProcessClassId TProcessValue::GetClassId() {
  static const char tag = 0;
  return &tag;
}

void TProcessArgs::Push(int k) const {
  if (mTable != 0) {
    lua_pushnumber(mL, k);
    lua_gettable(mL, mTable);
  } else if (mFirst + k - 1 <= lua_gettop(mL)) {
    lua_pushvalue(mL, mFirst + k - 1);
  } else {
    lua_pushnil(mL);
  }
}

namespace ProcessArgs {

namespace {

// Parameter k as a number: 0 when it is nil.
double NumberAt(const TProcessArgs& args, int k) {
  lua_State* L = args.GetState();
  args.Push(k);
  const double n = lua_isnil(L, -1) ? 0.0 : lua_tonumber(L, -1);
  lua_settop(L, -2);
  return n;
}

// Items 1 to Count of the table that is parameter k, as Number reads them (anything missing
// reads 0); nothing is read when there is no table there.
template <size_t Count>
std::array<float, Count> Components(const TProcessArgs& args, int k) {
  std::array<float, Count> values{};
  lua_State* L = args.GetState();
  const TLuaStackGuard guard(L);
  args.Push(k);
  if (!lua_istable(L, -1)) return values;
  for (size_t i = 0; i < Count; ++i) {
    // Read raw first (the item is there); only a missing one asks the table's __index.
    lua_rawgeti(L, -1, static_cast<int>(i + 1));
    if (lua_isnil(L, -1)) {
      lua_settop(L, -2);
      lua_pushnumber(L, static_cast<lua_Number>(i + 1));
      lua_gettable(L, -2);
    }
    values[i] = lua_isnil(L, -1) ? 0.0f : static_cast<float>(lua_tonumber(L, -1));
    lua_settop(L, -2);
  }
  return values;
}

}  // namespace

float Number(const TProcessArgs& args, int k) {
  return static_cast<float>(NumberAt(args, k));
}

int Integer(const TProcessArgs& args, int k) {
  return tvs::NumberToInt(NumberAt(args, k));
}

TVec3 Vector(const TProcessArgs& args, int k) {
  const std::array<float, 3> v = Components<3>(args, k);
  return {v[0], v[1], v[2]};
}

TColor32 Colour(const TProcessArgs& args, int k) {
  const std::array<float, 4> c = Components<4>(args, k);
  return TColor32(c[0], c[1], c[2], c[3]);
}

bool Has(const TProcessArgs& args, int k) {
  lua_State* L = args.GetState();
  args.Push(k);
  const bool present = !lua_isnil(L, -1);
  lua_settop(L, -2);
  return present;
}

}  // namespace ProcessArgs
