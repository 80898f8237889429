// The script interface over the runtime's internals. Every push grows the stack when the
// top has reached the end of the current call's room, so native functions never write past
// the stack. Writes through registry-reference indices (below -40000) are refused.
#include "tvlib/script/Api.h"

#include <climits>
#include <cstring>
#include <utility>

#include "tvlib/script/Call.h"
#include "tvlib/script/Chunk.h"
#include "tvlib/script/Collector.h"
#include "tvlib/script/Debug.h"
#include "tvlib/script/Function.h"
#include "tvlib/script/Lexer.h"
#include "tvlib/script/Lister.h"
#include "tvlib/script/Memory.h"
#include "tvlib/script/Parser.h"
#include "tvlib/script/StackIndex.h"
#include "tvlib/script/StringTable.h"
#include "tvlib/script/Table.h"
#include "tvlib/script/TagMethods.h"
#include "tvlib/script/Vm.h"

// The public header spells the hook events as numbers: they must stay the runtime's.
static_assert(LUA_HOOKCALL == tvs::kHookCall && LUA_HOOKRET == tvs::kHookRet &&
              LUA_HOOKLINE == tvs::kHookLine && LUA_HOOKCOUNT == tvs::kHookCount &&
              LUA_HOOKTAILRET == tvs::kHookTailRet);

using namespace tvs;

namespace {

// Stack slots a native function may use at most ("stack overflow" in lua_checkstack).
constexpr int kMaxCStack = 2048;

const TValue kNone = {kTNil, nullptr};

// Readers go through this so that they never dereference null: an index that names no slot reads
// as nil. For example, lua_toboolean on an empty slot gives 0, while lua_type calls Index2Adr
// itself so that it can still report LUA_TNONE.
const TValue* Value(lua_State* L, int idx) {
  const TValue* o = Index2Adr(L, idx);
  return o ? o : &kNone;
}

// A slot that may be written: stack slots, globals and upvalues; null otherwise.
TValue* WritableAdr(lua_State* L, int idx) {
  // Indices below LUA_REGISTRYREFBASE read registry entries by reference, so writes there get
  // null. lua_settable and lua_rawset turn that null into an error, and lua_replace turns it into
  // a plain pop.
  if (idx < LUA_REGISTRYREFBASE) return nullptr;
  return Index2Adr(L, idx);
}

void IncrApiTop(lua_State* L) {
  // The stack grows before top moves: once top has reached stack_last, a push would otherwise
  // write past the current call's room.
  if (L->top >= L->stack_last) GrowStack(L, 1);
  L->top++;
}

void PushObj(lua_State* L, const TValue* o) {
  *L->top = *o;
  IncrApiTop(L);
}

// Carries the input stream, and whether it holds a precompiled chunk, through RunProtected's
// untyped pointer.
struct ParserArgs {
  Zio* z;
  bool bin;
};

void ProtectedParse(lua_State* L, void* ud) {
  ParserArgs* p = static_cast<ParserArgs*>(ud);
  // A collection step may run here, before the prototype and closure are allocated.
  CheckGC(L);
  // Source text that starts with the 16-bit byte-order mark is read as wide text: both mark bytes
  // are consumed and the stream is flagged wide. Precompiled chunks are never checked for the
  // mark.
  if (!p->bin && ZLookWide(p->z) == 0xFEFF) {
    ZGetc(p->z);
    ZGetc(p->z);
    p->z->wide = true;
  }
  // Either way, the prototype is wrapped in a closure with no upvalues and the thread's globals as
  // its environment, and the closure is left on the top for lua_load.
  TProto* tf = p->bin ? LoadChunk(L, p->z) : Parse(L, p->z, NewStr(L, p->z->name));
  TLClosure* cl = NewLClosure(L, 0, &L->l_gt);
  cl->p = tf;
  SetGc(L->top, cl, kTFunction);
  IncrTop(L);
}

struct CallArgs {
  StkId func;
  int nresults;
};

// Runs inside PCall so that an error raised by the call unwinds to PCall and not out of lua_pcall.
void ProtectedCall(lua_State* L, void* ud) {
  CallArgs* c = static_cast<CallArgs*>(ud);
  Call(L, c->func, c->nresults);
}

}  // namespace

lua_State* lua_open() {
  return OpenState(DefaultAlloc, nullptr);
}

lua_State* lua_newstate(lua_Alloc alloc, void* ud) {
  return OpenState(alloc, ud);
}

void lua_close(lua_State* L) {
  CloseState(L);
}

lua_CFunction lua_atpanic(lua_State* L, lua_CFunction panicf) {
  const lua_CFunction old = G(L)->panic;
  G(L)->panic = panicf;
  return old;
}

int lua_gettop(lua_State* L) {
  // Counts the current frame's values, from base up to but not including top.
  return static_cast<int>(L->top - L->base);
}

void lua_settop(lua_State* L, int idx) {
  // A non-negative idx fills every slot between the old top and base+idx with nil, so growing the
  // stack shows no stale values; for example, a top at base+2 with idx 4 sets two slots to nil. A
  // negative idx moves top by idx+1, so -1 changes nothing and -3 drops two values.
  if (idx >= 0) {
    while (L->top < L->base + idx) SetNil(L->top++);
    L->top = L->base + idx;
  } else {
    L->top += idx + 1;
  }
}

void lua_pushvalue(lua_State* L, int idx) {
  PushObj(L, Value(L, idx));
}

void lua_remove(lua_State* L, int idx) {
  StkId p = Index2Adr(L, idx);
  // Only a slot inside the current frame can be removed; pseudo-indices and invalid indices leave
  // the stack as it was.
  if (p == nullptr || p < L->base || p >= L->top) return;
  while (++p < L->top) p[-1] = p[0];
  L->top--;
}

void lua_insert(lua_State* L, int idx) {
  StkId p = Index2Adr(L, idx);
  if (p == nullptr || p < L->base || p >= L->top) return;
  // Every value from p up to top-1 moves up one slot, which puts the old top value into L->top;
  // that value is then copied into p. For example, a b c with p at a becomes c a b.
  for (StkId q = L->top; q > p; q--) q[0] = q[-1];
  *p = *L->top;
}

void lua_replace(lua_State* L, int idx) {
  TValue* o = WritableAdr(L, idx);
  // An index that cannot be written still pops, so the height drops by one either way.
  if (o != nullptr) *o = L->top[-1];
  L->top--;
}

int lua_checkstack(lua_State* L, int size) {
  // Returns 0 when the request alone, or the frame's height plus the request, would pass
  // kMaxCStack; for example, 2000 values in use and a request of 100 gives 0. On success the
  // frame's limit is raised so that the requested pushes stay inside the frame.
  if (size > kMaxCStack || (L->top - L->base + size) > kMaxCStack) return 0;
  CheckStack(L, size);
  if (L->ci->top < L->top + size) L->ci->top = L->top + size;
  return 1;
}

int lua_type(lua_State* L, int idx) {
  const TValue* o = Index2Adr(L, idx);
  return o ? o->tt : LUA_TNONE;
}

const char* lua_typename(lua_State*, int tp) {
  // kTypeNames is indexed directly, so tp must be a real tag or LUA_TNONE.
  return tp == LUA_TNONE ? "no value" : kTypeNames[tp];
}

int lua_isnumber(lua_State* L, int idx) {
  TValue n;
  // The conversion goes into a local, so a numeric string counts as a number while the slot itself
  // keeps its string.
  return ToNumber(Value(L, idx), &n) != nullptr;
}

int lua_isstring(lua_State* L, int idx) {
  const int t = lua_type(L, idx);
  return t == LUA_TSTRING || t == LUA_TNUMBER || t == LUA_TWSTRING;
}

int lua_iscfunction(lua_State* L, int idx) {
  const TValue* o = Value(L, idx);
  return o->tt == kTFunction && ClosureValue(o)->isC;
}

lua_Number lua_tonumber(lua_State* L, int idx) {
  const TValue* v = Value(L, idx);
  // A number is returned directly, and anything ToNumber cannot convert gives 0. Since 0 is also a
  // real value, lua_isnumber is what tells the two cases apart.
  if (v->tt == kTNumber) return v->v.n;
  TValue n;
  const TValue* o = ToNumber(v, &n);
  return o ? o->v.n : 0;
}

int lua_toboolean(lua_State* L, int idx) {
  return !IsFalse(Value(L, idx));
}

const char* lua_tostring(lua_State* L, int idx) {
  StkId o = Index2Adr(L, idx);
  if (o == nullptr) return nullptr;
  if (o->tt == kTString) return StrValue(o)->Data();
  // A number is converted in its own slot, so the value at idx becomes a string.
  // Registry-reference indices are read-only, so they give null instead of being rewritten.
  if (idx < LUA_REGISTRYREFBASE || !ToStringInPlace(L, o)) return nullptr;
  return StrValue(o)->Data();
}

const char16_t* lua_towstring(lua_State* L, int idx) {
  StkId o = Index2Adr(L, idx);
  if (o == nullptr) return nullptr;
  if (o->tt == kTWString) return StrValue(o)->WData();
  // Follows the same rules as lua_tostring, with the conversion producing a wide string in place.
  if (idx < LUA_REGISTRYREFBASE || !ToWStringInPlace(L, o)) return nullptr;
  return StrValue(o)->WData();
}

size_t lua_strlen(lua_State* L, int idx) {
  StkId o = Index2Adr(L, idx);
  if (o == nullptr) return 0;
  // Strings of either width report their stored len; a number is first converted in place, as in
  // lua_tostring, and any other value gives 0.
  if (IsStringLike(o)) return StrValue(o)->len;
  if (idx >= LUA_REGISTRYREFBASE && ToStringInPlace(L, o)) return StrValue(o)->len;
  return 0;
}

void* lua_touserdata(lua_State* L, int idx) {
  const TValue* o = Value(L, idx);
  if (o->tt == kTLightUd) return o->v.p;
  if (o->tt != kTUserdata) return nullptr;
  TUdata* u = UdataValue(o);
  // lua_pushboxedpointer sets len to 1; for such a block the pointer stored inside it is returned,
  // not the block's own address. memcpy reads that pointer whatever the block's alignment.
  if (u->len & 1) {  // a boxed pointer: the block holds it
    void* p;
    memcpy(&p, u->Data(), sizeof p);
    return p;
  }
  return u->Data();
}

const void* lua_topointer(lua_State* L, int idx) {
  const TValue* o = Value(L, idx);
  // Tables, functions and threads give their object address; userdata goes through lua_touserdata,
  // so a boxed pointer gives its stored pointer; every other type gives null.
  switch (o->tt) {
    case kTTable:
    case kTFunction:
    case kTThread:
      return o->v.gc;
    case kTUserdata:
    case kTLightUd:
      return lua_touserdata(L, idx);
    default:
      return nullptr;
  }
}

size_t lua_wstrlen(const char16_t* s) {
  // Counts char16_t units up to the terminating zero; s must not be null.
  size_t n = 0;
  while (s[n]) n++;
  return n;
}

void lua_pushnil(lua_State* L) {
  SetNil(L->top);
  IncrApiTop(L);
}

void lua_pushnumber(lua_State* L, lua_Number n) {
  SetNumber(L->top, n);
  IncrApiTop(L);
}

void lua_pushlstring(lua_State* L, const char* s, size_t len) {
  // A collection step may run before the new string is allocated. The length is passed explicitly,
  // so s needs no terminator.
  CheckGC(L);
  SetGc(L->top, NewStr(L, s, len), kTString);
  IncrApiTop(L);
}

void lua_pushstring(lua_State* L, const char* s) {
  // A null string pushes nil instead of a string.
  if (s == nullptr)
    lua_pushnil(L);
  else
    lua_pushlstring(L, s, strlen(s));
}

void lua_pushwlstring(lua_State* L, const char16_t* s, size_t len) {
  CheckGC(L);
  SetGc(L->top, NewWStr(L, s, len), kTWString);
  IncrApiTop(L);
}

void lua_pushwstring(lua_State* L, const char16_t* s) {
  if (s == nullptr)
    lua_pushnil(L);
  else
    lua_pushwlstring(L, s, lua_wstrlen(s));
}

const char* lua_pushvfstring(lua_State* L, const char* fmt, va_list argp) {
  CheckGC(L);
  // Returns the text of the string it has just pushed.
  return PushVFString(L, fmt, argp);
}

const char* lua_pushfstring(lua_State* L, const char* fmt, ...) {
  va_list argp;
  va_start(argp, fmt);
  const char* s = lua_pushvfstring(L, fmt, argp);
  va_end(argp);
  return s;
}

void lua_pushcclosure(lua_State* L, lua_CFunction fn, int n) {
  // A collection step may run while the n upvalues are still on the stack.
  CheckGC(L);
  TCClosure* cl = NewCClosure(L, n);
  cl->f = fn;
  // The closure keeps the globals that the thread has when it is pushed.
  cl->g = L->l_gt;
  // The top n values become the closure's upvalues in stack order, the lowest as upvalue 1. The
  // closure then takes the first of their slots, so the stack shrinks by n-1; for example, n of 2
  // lowers the height by one.
  L->top -= n;
  for (int i = 0; i < n; i++) cl->upvalue[i] = L->top[i];
  SetGc(L->top, cl, kTFunction);
  IncrApiTop(L);
}

void lua_pushboolean(lua_State* L, int b) {
  SetBool(L->top, b != 0);
  IncrApiTop(L);
}

void lua_pushlightuserdata(lua_State* L, void* p) {
  SetLightUd(L->top, p);
  IncrApiTop(L);
}

void lua_gettable(lua_State* L, int idx) {
  // The key on the top is replaced by the value found, so the stack height is unchanged.
  const TValue t = *Value(L, idx);
  GetTable(L, &t, L->top - 1, L->top - 1);
}

void lua_rawget(lua_State* L, int idx) {
  const TValue* t = Value(L, idx);
  if (t->tt != kTTable) RunError(L, "table expected");
  // Raw access bypasses metamethods: the key on the top is overwritten with the stored value.
  L->top[-1] = *TableGet(TableValue(t), L->top - 1);
}

void lua_rawgeti(lua_State* L, int idx, int n) {
  const TValue* t = Value(L, idx);
  if (t->tt != kTTable) RunError(L, "table expected");
  PushObj(L, TableGetNum(TableValue(t), n));
}

void lua_newtable(lua_State* L) {
  CheckGC(L);
  SetGc(L->top, NewTable(L, 0, 0), kTTable);
  IncrApiTop(L);
}

void lua_settable(lua_State* L, int idx) {
  const TValue* t = WritableAdr(L, idx);
  // A registry-reference index raises an error here instead of the write being skipped silently.
  if (t == nullptr) RunError(L, "invalid index for writing");
  const TValue tv = *t;
  // The key is at top-2 and the value at top-1; both are popped once the store is done.
  SetTable(L, &tv, L->top - 2, L->top - 1);
  L->top -= 2;
}

void lua_rawset(lua_State* L, int idx) {
  const TValue* t = WritableAdr(L, idx);
  if (t == nullptr || t->tt != kTTable) RunError(L, "table expected");
  *TableSet(L, TableValue(t), L->top - 2) = L->top[-1];
  L->top -= 2;
}

void lua_rawseti(lua_State* L, int idx, int n) {
  const TValue* t = WritableAdr(L, idx);
  if (t == nullptr || t->tt != kTTable) RunError(L, "table expected");
  *TableSetNum(L, TableValue(t), n) = L->top[-1];
  L->top--;
}

int lua_next(lua_State* L, int idx) {
  const TValue* t = Value(L, idx);
  if (t->tt != kTTable) RunError(L, "table expected");
  // The key on the top is replaced by the next key and its value is pushed after it, giving 1. At
  // the end the key is popped and 0 is returned, so a walk starts by pushing nil.
  if (TableNext(L, TableValue(t), L->top - 1)) {
    IncrApiTop(L);
    return 1;
  }
  L->top--;
  return 0;
}

int lua_getmetatable(lua_State* L, int idx) {
  TTable* mt = MetatableOf(L, Value(L, idx));
  if (mt == nullptr) return 0;
  SetGc(L->top, mt, kTTable);
  IncrApiTop(L);
  return 1;
}

int lua_setmetatable(lua_State* L, int objindex) {
  const TValue* obj = Value(L, objindex);
  const TValue* mt = L->top - 1;
  // Any non-table on the top, nil included, selects the state's default metatable. The top is
  // popped in every case; for example, a number at objindex returns 0 and still pops.
  TTable* table = mt->tt == kTTable ? TableValue(mt) : G(L)->defaultMeta;
  int done = 1;
  switch (obj->tt) {
    case kTTable:
      TableValue(obj)->metatable = table;
      break;
    case kTUserdata:
      UdataValue(obj)->metatable = table;
      break;
    default:
      done = 0;
      break;
  }
  L->top--;
  return done;
}

void* lua_newuserdata(lua_State* L, size_t size) {
  CheckGC(L);
  TUdata* u = NewUdata(L, size);
  SetGc(L->top, u, kTUserdata);
  IncrApiTop(L);
  return u->Data();
}

void lua_register(lua_State* L, const char* name, lua_CFunction f) {
  // Pushes the name and then the function, and lua_settable pops both, so the stack is left as it
  // was.
  lua_pushstring(L, name);
  lua_pushcfunction(L, f);
  lua_settable(L, LUA_GLOBALSINDEX);
}

void lua_call(lua_State* L, int nargs, int nresults) {
  // The function sits just below its nargs arguments; for example, nargs 2 puts it at top-3.
  StkId func = L->top - (nargs + 1);
  Call(L, func, nresults);
}

int lua_pcall(lua_State* L, int nargs, int nresults, int errfunc) {
  ptrdiff_t ef = 0;
  if (errfunc != 0) {
    // A handler index is used only when it names a live stack slot; otherwise the call runs with
    // no handler.
    const TValue* o = Index2Adr(L, errfunc);
    // The handler's position is stored as an offset from the stack start, not as a pointer.
    if (o != nullptr && o >= L->stack && o < L->top) ef = SaveStack(L, const_cast<TValue*>(o));
  }
  CallArgs c{L->top - (nargs + 1), nresults};
  return PCall(L, ProtectedCall, &c, SaveStack(L, c.func), ef);
}

int lua_load(lua_State* L, lua_Chunkreader reader, void* data, const char* chunkname) {
  Zio z;
  ZInit(&z, L, reader, data, chunkname ? chunkname : "?");
  // The first byte is read and pushed back so that the reader still sees it. A chunk starting with
  // kChunkSignatureByte is loaded as precompiled; everything else, an empty stream included, is
  // parsed as source.
  const int first = ZGetc(&z);
  if (first != kEndOfStream) z.back[z.nback++] = first;
  ParserArgs p{&z, first == kChunkSignatureByte};
  const ptrdiff_t oldtop = SaveStack(L, L->top);
  const int status = RunProtected(L, ProtectedParse, &p);
  // On failure the error object goes into the slot at the saved top, so one value is left on the
  // stack whether loading succeeds or fails.
  if (status != 0) SetErrorObj(L, status, RestoreStack(L, oldtop));
  return status;
}

int lua_dump(lua_State* L, lua_Chunkwriter writer, void* data) {
  const TValue* o = L->top - 1;
  // Native functions and script closures that have upvalues give 0 and write nothing.
  if (o->tt != kTFunction || ClosureValue(o)->isC || ClosureValue(o)->nupvalues != 0) return 0;
  DumpChunk(L, static_cast<TLClosure*>(ClosureValue(o))->p, writer, data);
  return 1;
}

std::string lua_listfunction(lua_State* L, int idx, bool full) {
  const TValue* o = Value(L, idx);
  if (o->tt != kTFunction || ClosureValue(o)->isC) return {};
  return ListFunction(static_cast<TLClosure*>(ClosureValue(o))->p, full);
}

int lua_error(lua_State* L) {
  ErrorMsg(L);
}

void lua_concat(lua_State* L, int n) {
  CheckGC(L);
  if (n >= 2) {
    // Concat receives the index, counted from base, of the last of the n values. The n values
    // collapse into one, so top drops by n-1; n of 1 leaves the value alone, and n of 0 pushes an
    // empty string.
    Concat(L, n, static_cast<int>(L->top - L->base) - 1);
    L->top -= n - 1;
  } else if (n == 0) {
    lua_pushlstring(L, "", 0);
  }
}

int lua_getgccount(lua_State* L) {
  // nblocks counts bytes, and shifting by 10 gives whole kilobytes; for example, 5000 bytes reads
  // as 4.
  return static_cast<int>(G(L)->nblocks >> 10);
}

int lua_getgcthreshold(lua_State* L) {
  const size_t kb = G(L)->gcThreshold >> 10;
  // Clamped so that the "never" threshold, with all bits set, reads as INT32_MAX instead of
  // wrapping.
  return kb > INT32_MAX ? INT32_MAX : static_cast<int>(kb);
}

void lua_setgcthreshold(lua_State* L, int newthreshold) {
  // 4194304 KB or more (the byte count would overflow 32 bits) means "never".
  if (newthreshold >= 4194304)
    G(L)->gcThreshold = static_cast<size_t>(-1);
  else
    G(L)->gcThreshold = static_cast<size_t>(newthreshold < 0 ? 0 : newthreshold) << 10;
  // The new threshold is checked at once; a negative request was stored as 0 above.
  CheckGC(L);
}

int lua_sethook(lua_State* L, lua_Hook func, int mask, int count) {
  // A null hook or a zero mask clears both, so a stored hook always comes with a non-zero mask.
  if (func == nullptr || mask == 0) {
    mask = 0;
    func = nullptr;
  }
  L->hook = func;
  // basehookcount is what lua_gethookcount reports, while hookcount starts from the same value.
  L->basehookcount = count;
  L->hookcount = count;
  L->hookmask = static_cast<uint8_t>(mask);
  return 1;
}

lua_Hook lua_gethook(lua_State* L) {
  return L->hook;
}

int lua_gethookmask(lua_State* L) {
  return L->hookmask;
}

int lua_gethookcount(lua_State* L) {
  return L->basehookcount;
}

lua_Alloc lua_getallocf(lua_State* L, void** ud) {
  if (ud) *ud = G(L)->allocUd;
  return G(L)->alloc;
}

void lua_sethookfreesall(lua_State* L) {
  G(L)->hookFreesAll = true;
}

lua_State* lua_newthread(lua_State* L) {
  CheckGC(L);
  lua_State* L1 = NewThread(L);
  SetGc(L->top, L1, kTThread);
  IncrApiTop(L);
  return L1;
}

lua_State* lua_tothread(lua_State* L, int idx) {
  const TValue* o = Value(L, idx);
  return o->tt == kTThread ? ThreadValue(o) : nullptr;
}

lua_State* lua_mainthread(lua_State* L) {
  return G(L)->mainthread;
}

void lua_xmove(lua_State* from, lua_State* to, int n) {
  // Moving values onto the same thread is skipped. Otherwise the source top drops first, and the
  // values just above it are pushed in their original order.
  if (from == to) return;
  from->top -= n;
  for (int i = 0; i < n; i++) PushObj(to, from->top + i);
}

int lua_resume(lua_State* L, int nargs) {
  return Resume(L, nargs);
}

int lua_yield(lua_State* L, int nresults) {
  return Yield(L, nresults);
}

int lua_isyielded(lua_State* L) {
  // The base record never counts as suspended, so a thread with no calls gives 0.
  return L->ci != L->base_ci && L->ci->yielded;
}

int lua_canyield(lua_State* L) {
  // The running native frame's caller, ci-1, must be a script frame above the base record.
  return L->nCcalls == 0 && L->allowhook && L->ci - 1 > L->base_ci && IsLuaFrame(L->ci - 1);
}

int lua_getstack(lua_State* L, int level, lua_Debug* ar) {
  CallInfo* ci = L->ci;
  // Walks down the call records. Each script frame stepped past also uses up its count of lost
  // tail calls as extra levels.
  for (; level > 0 && ci > L->base_ci; ci--) {
    level--;
    if (IsLuaFrame(ci)) level -= ci->tailcalls;  // tail calls lost below this record
  }
  if (level > 0 || ci == L->base_ci) return 0;
  // A negative level means the wanted level is one of those lost tail calls, so it is recorded as
  // i_ci 0. For example, level 1 stepping past a frame with 2 tail calls ends at -2.
  ar->i_ci = level < 0 ? 0 : static_cast<int>(ci - L->base_ci);
  return 1;
}

namespace {

void FuncInfo(lua_Debug* ar, const TValue* f) {
  // A null f stands for a lost tail call, whose source cannot be known.
  if (f == nullptr) {
    ar->source = "=(tail call)";
    ar->linedefined = -1;
    ar->what = "tail";
  } else if (ClosureValue(f)->isC) {
    ar->source = "=[C]";
    ar->linedefined = -1;
    ar->what = "C";
  } else {
    const TProto* p = static_cast<TLClosure*>(ClosureValue(f))->p;
    ar->source = p->source->Data();
    ar->linedefined = p->lineDefined;
    // A lineDefined of 0 marks the main chunk.
    ar->what = p->lineDefined == 0 ? "main" : "Lua";
  }
  ChunkId(ar->short_src, ar->source, LUA_IDSIZE);
}

// A string key of the globals table holding the function, or null.
const char* GlobalNameOf(lua_State* L, const TValue* f) {
  TTable* g = TableValue(&L->l_gt);
  // Only the node part is searched, the first match in node order wins, and no node is scanned
  // when lsizenode is 0.
  for (int i = 0; i < SizeNode(g) && g->lsizenode > 0; i++) {
    const TNode* n = &g->node[i];
    if (n->key.tt == kTString && RawEqual(&n->val, f)) return StrValue(&n->key)->Data();
  }
  return nullptr;
}

}  // namespace

int lua_getinfo(lua_State* L, const char* what, lua_Debug* ar) {
  CallInfo* ci = nullptr;
  TValue func;
  const TValue* f = nullptr;
  // '>' pops the function into a local copy. With no call record, 'l' gives -1 and 'n' can only
  // fall back to the globals search.
  if (*what == '>') {
    func = L->top[-1];
    if (func.tt != kTFunction) RunError(L, "value for `lua_getinfo' is not a function");
    L->top--;
    f = &func;
    what++;
  } else if (ar->i_ci != 0) {
    ci = L->base_ci + ar->i_ci;
    f = ci->func;
  }
  int status = 1;
  for (; *what; what++) {
    switch (*what) {
      case 'S':
        FuncInfo(ar, f);
        break;
      case 'l':
        ar->currentline = ci ? CurrentLine(ci) : -1;
        break;
      case 'u':
        ar->nups = f ? ClosureValue(f)->nupvalues : 0;
        break;
      case 'n': {
        ar->name = nullptr;
        // The call record's own name is tried first; failing that, a global holding the same
        // function supplies the name, and otherwise namewhat is empty.
        ar->namewhat = ci ? GetFuncName(ci, &ar->name) : nullptr;
        if (ar->namewhat == nullptr) {
          ar->name = f ? GlobalNameOf(L, f) : nullptr;
          ar->namewhat = ar->name ? "global" : "";
        }
        break;
      }
      case 'f':
        // Each 'f' pushes one value, nil for a lost tail call.
        if (f)
          PushObj(L, f);
        else
          lua_pushnil(L);
        break;
      default:
        // An unknown letter sets status to 0, but the letters after it are still filled in.
        status = 0;
    }
  }
  return status;
}

int lua_isuserdata(lua_State* L, int idx) {
  const int t = lua_type(L, idx);
  return t == LUA_TUSERDATA || t == LUA_TLIGHTUSERDATA;
}

lua_CFunction lua_tocfunction(lua_State* L, int idx) {
  const TValue* o = Value(L, idx);
  if (o->tt != kTFunction || !ClosureValue(o)->isC) return nullptr;
  return static_cast<TCClosure*>(ClosureValue(o))->f;
}

int lua_equal(lua_State* L, int index1, int index2) {
  const TValue* o1 = Index2Adr(L, index1);
  const TValue* o2 = Index2Adr(L, index2);
  if (o1 == nullptr || o2 == nullptr) return 0;
  const TValue a = *o1, b = *o2;  // the comparison may move the stack
  return EqualObj(L, &a, &b);
}

int lua_rawequal(lua_State* L, int index1, int index2) {
  const TValue* o1 = Index2Adr(L, index1);
  const TValue* o2 = Index2Adr(L, index2);
  // Compares raw, with no metamethods; an invalid index gives 0.
  return o1 != nullptr && o2 != nullptr && RawEqual(o1, o2);
}

int lua_lessthan(lua_State* L, int index1, int index2) {
  const TValue* o1 = Index2Adr(L, index1);
  const TValue* o2 = Index2Adr(L, index2);
  if (o1 == nullptr || o2 == nullptr) return 0;
  // The values are copied first, as in lua_equal.
  const TValue a = *o1, b = *o2;
  return LessThan(L, &a, &b);
}

void lua_pushboxedpointer(lua_State* L, void* p) {
  CheckGC(L);
  TUdata* u = NewUdata(L, sizeof p);
  memcpy(u->Data(), &p, sizeof p);
  u->len = 1;  // odd: the block holds a pointer, which lua_touserdata gives back
  SetGc(L->top, u, kTUserdata);
  IncrApiTop(L);
}

void lua_gettypemetatable(lua_State* L, int tag) {
  // A tag outside 1 to kTypeSlots-1 pushes nil, so the stack still grows by one.
  if (tag < 1 || tag >= kTypeSlots) {
    lua_pushnil(L);
    return;
  }
  PushObj(L, &G(L)->typeSlots[tag]);
}

void lua_settypemetatable(lua_State* L, int tag) {
  // The table is stored only for a valid tag and only when the top is a table; the top is popped
  // regardless.
  if (tag >= 1 && tag < kTypeSlots && L->top[-1].tt == kTTable) G(L)->typeSlots[tag] = L->top[-1];
  L->top--;
}

void lua_getfenv(lua_State* L, int idx) {
  const TValue* o = Value(L, idx);
  // A function gives its own globals; any other value gives the running thread's globals.
  if (o->tt == kTFunction)
    PushObj(L, &ClosureValue(o)->g);
  else
    PushObj(L, &L->l_gt);
}

int lua_setfenv(lua_State* L, int idx) {
  const TValue* o = Value(L, idx);
  int done = 0;
  // Only a function can take a new environment, and only a table can be that environment; the top
  // is popped in every case.
  if (o->tt == kTFunction && L->top[-1].tt == kTTable) {
    ClosureValue(o)->g = L->top[-1];
    done = 1;
  }
  L->top--;
  return done;
}

const char* lua_version() {
  return "Lua 5.0.2";
}

namespace {

// Carries lua_cpcall's function and user word through PCall's untyped pointer.
struct CCallArgs {
  lua_CFunction func;
  void* ud;
};

void ProtectedCCall(lua_State* L, void* ud) {
  auto* c = static_cast<CCallArgs*>(ud);
  lua_pushcfunction(L, c->func);
  lua_pushlightuserdata(L, c->ud);
  // The function gets ud as a light userdata argument and no results are kept, so the stack ends
  // where PCall started it.
  Call(L, L->top - 2, 0);
}

// The value of local n (1-based) of the frame ar designates, and its name; null when none.
const char* FindLocal(lua_State* L, const lua_Debug* ar, int n, StkId* slot) {
  CallInfo* ci = L->base_ci + ar->i_ci;
  // A lost tail call (i_ci 0) and native frames have no named locals, and n below 1 gives null.
  if (ar->i_ci == 0 || !IsLuaFrame(ci) || n < 1) return nullptr;
  const TProto* p = static_cast<TLClosure*>(ClosureValue(ci->func))->p;
  // The name is looked up at the frame's current instruction, so a local that is out of scope
  // there gives null. Local n sits n-1 slots above the frame base.
  const char* name = GetLocalName(p, n, CurrentPc(ci));
  if (name != nullptr) *slot = ci->base + (n - 1);
  return name;
}

// Upvalue n (1-based) of the function at funcindex and its name ("" for native functions).
const char* AuxUpvalue(lua_State* L, int funcindex, int n, TValue** val) {
  const TValue* fi = Value(L, funcindex);
  if (fi->tt != kTFunction) return nullptr;
  TClosure* f = ClosureValue(fi);
  if (f->isC) {
    // Native closures hold their upvalues directly; those upvalues have no names, so they are
    // reported as the empty string.
    if (n < 1 || n > f->nupvalues) return nullptr;
    *val = &static_cast<TCClosure*>(f)->upvalue[n - 1];
    return "";
  }
  TLClosure* lf = static_cast<TLClosure*>(f);
  const TProto* p = lf->p;
  // The bounds come from the prototype's upvalue count.
  if (n < 1 || n > p->sizeupvalues) return nullptr;
  *val = lf->upvals[n - 1]->v;
  return p->upvalues[n - 1]->Data();
}

}  // namespace

int lua_cpcall(lua_State* L, lua_CFunction func, void* ud) {
  CCallArgs c{func, ud};
  const ptrdiff_t top = SaveStack(L, L->top);
  // On error the stack is restored to this top, and no handler is used.
  return PCall(L, ProtectedCCall, &c, top, 0);
}

int lua_pushupvalues(lua_State* L) {
  // Callable only from a native function, because the running call's function is read as a native
  // closure. Room is made for all its upvalues plus LUA_MINSTACK more.
  TCClosure* func = static_cast<TCClosure*>(ClosureValue(L->ci->func));
  const int n = func->nupvalues;
  CheckStack(L, n + LUA_MINSTACK);
  for (int i = 0; i < n; i++) PushObj(L, &func->upvalue[i]);
  return n;
}

const char* lua_getlocal(lua_State* L, const lua_Debug* ar, int n) {
  StkId slot = nullptr;
  const char* name = FindLocal(L, ar, n, &slot);
  // Pushes only when the local exists, so a null result leaves the stack unchanged.
  if (name != nullptr) PushObj(L, slot);
  return name;
}

const char* lua_setlocal(lua_State* L, const lua_Debug* ar, int n) {
  StkId slot = nullptr;
  const char* name = FindLocal(L, ar, n, &slot);
  if (name != nullptr) *slot = L->top[-1];
  // Pops even when no local matches, so a caller always pushes one value first.
  L->top--;
  return name;
}

const char* lua_getupvalue(lua_State* L, int funcindex, int n) {
  TValue* val = nullptr;
  const char* name = AuxUpvalue(L, funcindex, n, &val);
  if (name != nullptr) PushObj(L, val);
  return name;
}

const char* lua_setupvalue(lua_State* L, int funcindex, int n) {
  TValue* val = nullptr;
  const char* name = AuxUpvalue(L, funcindex, n, &val);
  if (name != nullptr) *val = L->top[-1];
  // Pops even when there is no such upvalue, matching lua_setlocal.
  L->top--;
  return name;
}
