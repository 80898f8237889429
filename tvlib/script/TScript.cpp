// Scripts as tasks: running files and text, calls while suspended, the coroutine step, and
// the value operations on the stack top and the globals.
#include "tvlib/script/TScript.h"

#include <cstring>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/script/AuxLib.h"
#include "tvlib/script/Libs.h"
#include "tvlib/script/TLuaBindings.h"
#include "tvlib/script/TLuaStackGuard.h"
#include "tvlib/script/TLuaTable.h"
#include "tvlib/script/TScriptCode.h"
#include "tvlib/script/TScriptFiles.h"
#include "tvlib/script/TScriptRandom.h"

namespace {

// The text of a value for a log line: its text, or its type for values without one.
TString TextForLog(lua_State* L, int idx) {
  // lua_isstring also accepts numbers, so they are logged as text. Wide strings are excluded and
  // reported by their type name instead.
  if (lua_isstring(L, idx) && lua_type(L, idx) != LUA_TWSTRING) return LuaToString(L, idx);
  return TString::Format("(a %s value)", lua_typename(L, lua_type(L, idx)));
}

int LuaAlert(lua_State* L) {
  DebugLog("Lua error: %s", TextForLog(L, 1).c_str());
  return 0;
}

void DiscardText(TString) {}

// Logs each pair of the table argument. Texts are taken from copies, which turn numbers into
// strings; types from the pair itself, whatever order the arguments are evaluated in.
int LuaDumpTable(lua_State* L) {
  if (!lua_istable(L, 1)) return 0;
  // Extra arguments are dropped, so the key that lua_next needs sits at index 2, just above the
  // table.
  lua_settop(L, 1);
  lua_pushnil(L);
  while (lua_next(L, 1)) {
    // The stack holds table, key, value, key copy and value copy. Converting the copies keeps a
    // number key that lua_next still needs from being turned into a string in place.
    lua_pushvalue(L, -2);
    lua_pushvalue(L, -2);
    DebugLog("%s[%s] - %s[%s]", LuaToString(L, -2).c_str(), lua_typename(L, lua_type(L, -4)),
             LuaToString(L, -1).c_str(), lua_typename(L, lua_type(L, -3)));
    // Pops both copies and the value, leaving the key for the next lua_next.
    lua_pop(L, 3);
  }
  return 0;
}

// Passes on every argument, nils included.
constexpr char kGetClosure[] =
    "function GetClosure(f, ...) return function() return f(unpack(arg)) end end";

void PushGlobal(lua_State* L, const char* name) {
  lua_pushstring(L, name);
  lua_gettable(L, LUA_GLOBALSINDEX);
}

}  // namespace

// mLimits is declared before mL, so it is built first, and OpenState can be called on it while mL
// is being initialised.
TScript::TScript(lua_State* L)
    : mLimits(L != nullptr ? nullptr : std::make_unique<TScriptLimits>(AssetScriptBudget())),
      mL(L != nullptr ? L : mLimits->OpenState()) {
  Suspend();
  UseEngineFilesForScripts();
  UseEngineRandomForScripts();
  OpenLibraries();
}

TScript::~TScript() {
  // Pending objects are deleted while the state they may refer to is still open. The state is
  // closed even when the caller supplied it.
  DeletePending();
  lua_close(mL);
}

void TScript::OpenLibraries() {
  luaopen_base(mL);
  luaopen_string(mL);
  luaopen_table(mL);
  lua_register(mL, "_ALERT", LuaAlert);
  BindFunction(mL, "DebugOut", DiscardText);
  lua_register(mL, "DumpTable", LuaDumpTable);
  lua_pushstring(mL, "_SCRIPT");
  // Scripts and bound functions can find this TScript again through the light userdata.
  lua_pushlightuserdata(mL, this);
  lua_settable(mL, LUA_GLOBALSINDEX);
}

void TScript::DeletePending() {
  std::vector<TLuaObjectWrapper*> pending;
  // Swapping first means a deletion that queues further objects adds them to a fresh mPending
  // instead of the vector being iterated.
  pending.swap(mPending);
  for (TLuaObjectWrapper* object : pending) delete object;
}

void TScript::Alert() {
  PushGlobal(mL, "_ALERT");
  // When there is no handler, the non-function is popped so the message is back on top, and it is
  // logged directly.
  if (!lua_isfunction(mL, -1)) {
    lua_pop(mL, 1);
    DebugLog("Lua error: %s", TextForLog(mL, -1).c_str());
    lua_pop(mL, 1);
    return;
  }
  // Puts the handler below the message, so the message becomes its single argument.
  lua_insert(mL, -2);
  if (TScriptLimits::Call(mL, 1, 0, 0) != 0)
    lua_pop(mL, 1);  // a failing handler must not end the program
}

bool TScript::RunScript(const TString& fileName) {
  if (fileName.Length() == 0 || !FileExists(fileName)) return false;
  // The stack is restored afterwards only if the script did not yield, because a suspended
  // coroutine keeps its values on the stack.
  const int top = lua_gettop(mL);
  bool ok = false;
  const std::shared_ptr<TScriptCode> code = TScriptCode::Get(fileName);
  if (!code) {
    ++mErrorCount;
    DebugLog("Lua error: cannot compile %s", fileName.c_str());
  } else if (luaL_loadbuffer(mL, code->GetCode().data(), code->GetCode().size(),
                             fileName.c_str()) != 0) {
    ++mErrorCount;
    Alert();
  } else {
    // Asking for one result lets a function returned by the chunk become the coroutine (see
    // RunFunction).
    const int status = RunFunction(0, 1);
    ok = status == 0;
    if (!ok) DebugLog("Failed to run script %s: %d", fileName.c_str(), status);
  }
  if (!IsYielded()) lua_settop(mL, top);
  return ok;
}

void TScript::DoLuaString(const char* code, int length) {
  const size_t size = length < 0 ? std::strlen(code) : static_cast<size_t>(length);
  const std::string text(code, size);
  // A compiled chunk's bytes are neither a name nor something to write into the log.
  const bool binary = size > 0 && static_cast<unsigned char>(code[0]) == LUA_SIGNATURE_BYTE;
  const int start = lua_gettop(mL);
  const char* stage = "parsing";
  int status =
      luaL_loadbuffer(mL, text.data(), text.size(), binary ? "=(binary chunk)" : text.c_str());
  if (status == 0) {
    stage = "running";
    status = RunFunction(0, 1);
    if (status == 0) {
      if (!IsYielded()) lua_settop(mL, start);  // the result is not wanted
      return;
    }
  }
  // stage says whether loading or running failed. The error message is on the stack top for
  // ReportRunError.
  ReportRunError(stage, binary ? TString("(binary chunk)") : TString(text.c_str()), start);
}

void TScript::CallGlobal(const char* name, int number) {
  const int start = lua_gettop(mL);
  PushGlobal(mL, name);
  lua_pushnumber(mL, number);
  if (RunFunction(1, 0) != 0) {
    ReportRunError("running", TString::Format("%s(%d);", name, number), start);
    return;
  }
  if (!IsYielded()) lua_settop(mL, start);
}

void TScript::ReportRunError(const char* stage, const TString& what, int start) {
  const int top = lua_gettop(mL);
  // The message is built from the error value on the stack top.
  const TString message =
      TString::Format("Lua Error: %s\n\twhen %s", TextForLog(mL, -1).c_str(), stage);
  DebugLog("DoLuaString %s %s", message.c_str(), what.c_str());
  PushGlobal(mL, "LuaErrorMessage");
  if (!lua_isnil(mL, -1)) {
    PushLuaString(mL, message);
    TScriptLimits::Call(mL, 1, 0, 0);
  }
  // top was taken before LuaErrorMessage was pushed, so the global, any error from the handler and
  // the original error are all dropped, but never below start. For example, with start 3 and the
  // error at 4, the stack ends at 3.
  lua_settop(mL, top - 1 < start ? start : top - 1);
}

void TScript::MakeClosure(int nargs) {
  PushGlobal(mL, "_ALERT");
  // _ALERT goes to index 1 and acts as the error handler of the call below, which passes 1 as its
  // handler index.
  lua_insert(mL, 1);
  PushGlobal(mL, "GetClosure");
  if (lua_isnil(mL, -1)) {
    lua_pop(mL, 1);
    // GetClosure is defined only once per state, the first time it is needed.
    luaL_loadbuffer(mL, kGetClosure, sizeof kGetClosure - 1, "=GetClosure");
    TScriptLimits::Call(mL, 0, 0, 0);
    PushGlobal(mL, "GetClosure");
  }
  // Places GetClosure below the function and its nargs arguments, so all nargs + 1 values become
  // its arguments.
  lua_insert(mL, -(nargs + 2));
  TScriptLimits::Call(mL, nargs + 1, 1, 1);
  // Removes the handler, leaving the closure on top.
  lua_remove(mL, 1);
}

int TScript::RunFunction(int nargs, int nresults) {
  DeletePending();
  mLastStop = TScriptStop::kNone;
  if (IsYielded() && nresults <= 1) {
    // A call made while suspended is wrapped into a closure. If OfferClosure declines it, the
    // closure is pushed again and called now with no arguments.
    MakeClosure(nargs);
    TLuaFunction closure(mL);
    closure.Push();
    if (OfferClosure()) return 0;
    closure.Push();
    nargs = 0;
  }
  PushGlobal(mL, "_ALERT");
  lua_insert(mL, 1);
  // _ALERT at index 1 handles errors, so they are reported through it before the status is
  // returned.
  const int status = TScriptLimits::Call(mL, nargs, nresults, 1);
  mLastStop = TScriptLimits::StopOf(mL);
  lua_remove(mL, 1);
  if (status != 0) {
    ++mErrorCount;
    if (nresults >= 2) {
      DebugLog("TScript::RunFunction failure. Too many return results? (%d, FAILURE CODE %d)",
               nresults, status);
    }
    return status;
  }
  if (!IsYielded() && nresults == 1 && lua_isfunction(mL, -1)) {
    // The result becomes the script's coroutine, started at once.
    if (GetTimePastDue() == -1) SetPeriod(0, false, true, false);
    // mCoroutineBase is the stack top below the function, so everything the coroutine leaves above
    // it can be dropped when it ends.
    mCoroutineBase = lua_gettop(mL) - 1;
    // The coroutine's first run happens here, right after it is returned.
    const int started = TScriptLimits::Resume(mL, 0);
    if (TScriptLimits::StopOf(mL) != TScriptStop::kNone) mLastStop = TScriptLimits::StopOf(mL);
    if (started != 0) {
      ++mErrorCount;
      DebugLog("lua_resume error: %s", TextForLog(mL, -1).c_str());
      lua_pop(mL, 1);
      NoteCoroutineStopped();
    }
    if (!IsYielded()) {  // it ended (or failed) on its first run: nothing is left to resume
      Suspend();
      if (lua_gettop(mL) > mCoroutineBase) lua_settop(mL, mCoroutineBase);
    }
  }
  return 0;
}

int TScript::Resume(int nargs) {
  DeletePending();
  // mLastStop is refreshed on every resume, so GetStop reports only the latest run.
  const int status = TScriptLimits::Resume(mL, nargs);
  mLastStop = TScriptLimits::StopOf(mL);
  if (status != 0) {
    ++mErrorCount;
    DebugLog("lua_resume ERROR: %s", TextForLog(mL, -1).c_str());
    lua_pop(mL, 1);
    NoteCoroutineStopped();
  }
  return status;
}

void TScript::NoteCoroutineStopped() {
  // Stopped because the program is ending, it has not failed: the quit follows.
  if (mLastStop == TScriptStop::kTermination)
    mCoroutineEndedWithTheProgram = true;
  else
    mCoroutineFailed = true;
}

bool TScript::Animate() {
  // A failed resume suspends the task. Animate always returns true.
  if (Resume(0) != 0) Suspend();
  if (!IsYielded()) {
    Suspend();
    if (lua_gettop(mL) > mCoroutineBase) lua_settop(mL, mCoroutineBase);  // its results
  }
  return true;
}

bool TScript::OfferClosure() {
  // Declining pops the closure, as the contract requires of every override.
  lua_pop(mL, 1);
  return false;
}

double TScript::PopNumber() {
  const double n = lua_tonumber(mL, -1);
  lua_pop(mL, 1);
  return n;
}

TString TScript::PopString() {
  TString s = LuaToString(mL, -1);
  lua_pop(mL, 1);
  return s;
}

bool TScript::PopBool() {
  bool result = false;
  switch (lua_type(mL, -1)) {
    case LUA_TNIL:
      break;
    case LUA_TBOOLEAN:
      result = lua_toboolean(mL, -1) != 0;
      break;
    case LUA_TNUMBER:
      result = lua_tonumber(mL, -1) != 0;
      break;
    case LUA_TSTRING:
      DebugLog("PopBool used on lua string %s", LuaToString(mL, -1).c_str());
      break;
    // Unexpected types are logged and left on the stack, unlike every other case.
    default:
      DebugLog("PopBool used on a type that isn't a number, a boolean, or nil. (type: %d)",
               lua_type(mL, -1));
      return false;
  }
  lua_pop(mL, 1);
  return result;
}

bool TScript::PushTableItem(int n) {
  if (!lua_istable(mL, -1)) return false;
  // lua_rawgeti ignores any __index metamethod of the table.
  lua_rawgeti(mL, -1, n);
  if (!lua_isnil(mL, -1)) return true;
  lua_pop(mL, 1);
  return false;
}

TString TScript::GetGlobalString(const char* name) {
  TLuaStackGuard guard(mL);
  PushGlobal(mL, name);
  // The value is converted before the guard restores the stack.
  return LuaToString(mL, -1);
}

void TScript::SetGlobalString(const char* name, const TString& text) {
  lua_pushstring(mL, name);
  PushLuaString(mL, text);
  lua_settable(mL, LUA_GLOBALSINDEX);
}

TLuaTable* TScript::GetGlobalTable(const char* name) {
  TLuaStackGuard guard(mL);
  PushGlobal(mL, name);
  // The TLuaTable is built while the table is on top and is allocated with new. The result is null
  // when the global is not a table.
  return lua_istable(mL, -1) ? new TLuaTable(mL) : nullptr;
}

double TScript::GetGlobalNumber(const char* name) {
  TLuaStackGuard guard(mL);
  PushGlobal(mL, name);
  // Gives 0 when the global is not a number or a numeric string.
  return lua_tonumber(mL, -1);
}
