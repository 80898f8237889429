// Calls, returns, the value stack and errors of the script runtime. Errors unwind with a
// private C++ exception (TLuaThrow) that only the protected boundaries here catch; nothing
// outside the runtime ever sees it.
#pragma once

#include "tvlib/script/State.h"

namespace tvs {

// Status codes of protected calls.
enum : int { kErrRun = 1, kErrFile = 2, kErrSyntax = 3, kErrMem = 4, kErrErr = 5 };
// Result count meaning "all of them".
constexpr int kMultRet = -1;

struct TLuaThrow {
  int status;
};

[[noreturn]] void Throw(lua_State* L, int status);
// Runs f(L, ud) catching script errors; returns 0 or the error status. The stack and call
// records are not restored (PCall does that).
using ProtectedFn = void (*)(lua_State* L, void* ud);
int RunProtected(lua_State* L, ProtectedFn f, void* ud);
// Runs f protected and, on error, restores the call depth and the stack to `oldtop' with the
// error value on top. `ef' is the stack offset of the error handler (0: none).
int PCall(lua_State* L, ProtectedFn f, void* ud, ptrdiff_t oldtop, ptrdiff_t ef);

// Stack room: at least n free slots above the top.
void ReallocStack(lua_State* L, int newsize);
void GrowStack(lua_State* L, int n);
inline void CheckStack(lua_State* L, int n) {
  if (L->stack_last - L->top <= n) GrowStack(L, n);
}
inline void IncrTop(lua_State* L) {
  CheckStack(L, 1);
  L->top++;
}
void GrowCI(lua_State* L);
// A new call record on top of the thread's.
inline CallInfo* NextCI(lua_State* L) {
  if (L->ci == L->end_ci) GrowCI(L);
  return ++L->ci;
}

// Prepares a call of the value at func with the arguments above it. For a script function it
// pushes a frame and returns kPcrLua (the VM runs it); a native function runs at once and its
// results are moved into place (kPcrC), unless it yielded its coroutine (kPcrYield: its record
// stays until the coroutine is resumed).
enum : int { kPcrLua = 0, kPcrC = 1, kPcrYield = 2 };
int PreCall(lua_State* L, StkId func, int nresults);

// Pushes the call record of script function p called at func, its arguments already in place
// from base up to the top, and clears the rest of its frame (the stack has room for it).
inline void PushScriptRecord(lua_State* L, StkId func, StkId base, const TProto* p, int nresults) {
  CallInfo* ci = NextCI(L);
  ci->func = func;
  L->base = ci->base = base;
  ci->top = base + p->maxstacksize;
  ci->savedpc = p->code;
  ci->tailcalls = 0;
  ci->nresults = nresults;
  ci->yielded = false;
  ci->hookpc = nullptr;
  for (StkId st = L->top; st < ci->top; st++) SetNil(st);
  L->top = ci->top;
}

// The interpreter's usual call, kept in line with it: a script function with fixed parameters,
// no call hook and room on the stack. Pushes its record and returns true; false leaves the
// call to PreCall.
inline bool EnterFixedScriptCall(lua_State* L, StkId func, int nresults) {
  if (func->tt != kTFunction || ClosureValue(func)->isC) return false;
  const TProto* p = static_cast<TLClosure*>(ClosureValue(func))->p;
  if (p->isVararg || (L->hookmask & kMaskCall) || L->stack_last - L->top <= p->maxstacksize)
    return false;
  StkId base = func + 1;
  if (L->top > base + p->numparams) L->top = base + p->numparams;
  PushScriptRecord(L, func, base, p, nresults);
  return true;
}

// Calls the return hook (and one for each tail call lost under the frame); gives back
// firstResult where the stack now holds it.
StkId CallReturnHooks(lua_State* L, StkId firstResult);
// Moves the results starting at firstResult to the frame's function slot and pops the frame.
inline void PosCall(lua_State* L, StkId firstResult) {
  if (L->hookmask & kMaskRet) [[unlikely]]
    firstResult = CallReturnHooks(L, firstResult);
  CallInfo* ci = L->ci;
  StkId res = ci->func;
  int wanted = ci->nresults;
  L->ci--;
  L->base = L->ci->base;
  for (; wanted != 0 && firstResult < L->top; wanted--) *res++ = *firstResult++;
  for (; wanted > 0; wanted--) SetNil(res++);
  L->top = res;
}
// Calls the value at func with the arguments above it; leaves nresults results at func.
void Call(lua_State* L, StkId func, int nresults);

// Calls the debug hook for an event (line: the current line, else -1) unless a hook runs.
void CallHook(lua_State* L, int event, int line);

// Coroutines. Resume starts the function below the nargs arguments on a thread with no
// activation, or continues one suspended by Yield; returns 0 or an error status (the message
// then on the thread's stack). Yield is returned by a native function: return Yield(L, n).
int Resume(lua_State* L, int nargs);
int Yield(lua_State* L, int nresults);

// Pushes the message of an error status (the fixed text for memory errors) at oldtop.
void SetErrorObj(lua_State* L, int status, StkId oldtop);

}  // namespace tvs
