// Tag-method names and lookup.
#include "tvlib/script/TagMethods.h"

#include "tvlib/script/StringTable.h"
#include "tvlib/script/Table.h"

namespace tvs {

namespace {

// Indexed by TMS, so the order must match that enum: InitTagMethods interns name i as tmname[i],
// letting lookups compare names by identity.
const char* const kEventNames[TM_N] = {"__index", "__newindex", "__gc",  "__mode",   "__eq",
                                       "__add",   "__sub",      "__mul", "__div",    "__pow",
                                       "__unm",   "__lt",       "__le",  "__concat", "__call"};

}  // namespace

void InitTagMethods(lua_State* L) {
  for (int i = 0; i < TM_N; i++) {
    G(L)->tmname[i] = NewStr(L, kEventNames[i]);
    G(L)->tmname[i]->fixed = 1;
  }
}

const TValue* GetTM(TTable* events, TMS event, TStr* ename) {
  const TValue* tm = TableGetStr(events, ename);
  if (tm->tt == kTNil) {
    // An absent method of one of the first five events sets its bit in flags, e.g. a missing
    // "__eq" (index 4) sets 16; writes through SetTable clear flags.
    if (event <= TM_EQ) events->flags |= static_cast<uint8_t>(1u << event);
    return nullptr;
  }
  return tm;
}

const TValue* GetTMByObj(lua_State* L, const TValue* o, TMS event) {
  TTable* mt;
  switch (o->tt) {
    case kTTable:
      mt = TableValue(o)->metatable;
      break;
    case kTUserdata:
      mt = UdataValue(o)->metatable;
      break;
    default:
      // Other types have no metatable: their per-type slot itself is returned as the method,
      // whatever the event.
      return &G(L)->typeSlots[o->tt];
  }
  // Callers test tt without checking for null.
  static const TValue kNil = {kTNil, nullptr};
  if (mt == nullptr) return &kNil;
  return TableGetStr(mt, G(L)->tmname[event]);
}

TTable* MetatableOf(lua_State* L, const TValue* o) {
  switch (o->tt) {
    case kTTable:
      return TableValue(o)->metatable;
    case kTUserdata:
      return UdataValue(o)->metatable;
    default: {
      const TValue* slot = &G(L)->typeSlots[o->tt];
      // The per-type slot counts as a metatable only when it holds a table.
      return slot->tt == kTTable ? TableValue(slot) : nullptr;
    }
  }
}

}  // namespace tvs
