// The array sizes of the auxiliary library (luaL_getn, luaL_setn): a table's `n' field when it
// holds a non-negative number, else the size luaL_setn last gave the table, else the count of
// values before the first nil. The size given is kept in the table itself, so it lives and dies
// with it as an entry of a weak-keyed table of sizes would; the field is looked up by the name
// the state fixed when it opened. So neither interns a string nor looks in a second table:
// table.insert, which asks for the size and sets it on every call, costs a few reads.
#include "tvlib/script/AuxLib.h"
#include "tvlib/script/NumberConversion.h"
#include "tvlib/script/StackIndex.h"

namespace {

using namespace tvs;

TTable* CheckedTable(lua_State* L, int t) {
  luaL_checktype(L, t, LUA_TTABLE);
  return TableValue(Index2Adr(L, t));
}

// The `n' field's slot and its size when it holds a non-negative number; else null.
TValue* FieldN(lua_State* L, TTable* h, int* n) {
  TValue* field = const_cast<TValue*>(TableGetStr(h, G(L)->sizeField));
  if (field->tt != kTNumber) return nullptr;
  *n = NumberToInt(field->v.n);
  return *n >= 0 ? field : nullptr;
}

// Raw reads t[1], t[2], ... up to the first nil.
int CountBeforeNil(TTable* h) {
  int n = 0;
  while (n < h->sizearray && h->array[n].tt != kTNil) n++;
  if (n < h->sizearray) return n;
  while (n < INT32_MAX && TableGetNum(h, n + 1)->tt != kTNil) n++;
  return n;
}

}  // namespace

int luaL_getn(lua_State* L, int t) {
  TTable* h = CheckedTable(L, t);
  int n;
  if (FieldN(L, h, &n)) return n;
  return h->hasSizeSet ? h->sizeSet : CountBeforeNil(h);
}

void luaL_setn(lua_State* L, int t, int n) {
  TTable* h = CheckedTable(L, t);
  int old;
  // The field exists, so writing its slot is what a raw set of it would do.
  if (TValue* field = FieldN(L, h, &old)) {
    SetNumber(field, n);
    return;
  }
  h->sizeSet = n;
  h->hasSizeSet = true;
}
