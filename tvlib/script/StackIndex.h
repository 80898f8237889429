// Where an index of the script interface points: a stack slot of the running function, a slot
// counted from the top, the registry, the globals, a registry entry by integer key (indices
// below -40000, read-only) or an upvalue of the running native function. Shared by the
// interface and the parts of the auxiliary library that read tables directly.
#pragma once

#include "tvlib/script/Api.h"
#include "tvlib/script/State.h"
#include "tvlib/script/Table.h"

namespace tvs {

// The value at an index, or null for an acceptable index beyond the top ("none").
inline TValue* Index2Adr(lua_State* L, int idx) {
  if (idx > 0) {
    TValue* o = L->base + (idx - 1);
    return o < L->top ? o : nullptr;
  }
  if (idx > LUA_REGISTRYINDEX) return L->top + idx;
  if (idx == LUA_REGISTRYINDEX) return &G(L)->registry;
  if (idx == LUA_GLOBALSINDEX) return &L->l_gt;
  if (idx < LUA_REGISTRYREFBASE) {
    // Read-only view of registry[n]; an absent key reads as nil.
    return const_cast<TValue*>(TableGetNum(TableValue(&G(L)->registry), LUA_REGISTRYREFBASE - idx));
  }
  if (L->ci->func->tt != kTFunction) return nullptr;  // no function is running
  TClosure* func = ClosureValue(L->ci->func);
  const int n = LUA_GLOBALSINDEX - idx;
  if (!func->isC || n > func->nupvalues) return nullptr;
  return &static_cast<TCClosure*>(func)->upvalue[n - 1];
}

}  // namespace tvs
