// The debug interface: stack levels, function kinds, lines and names; argument errors built
// on it; tail calls.
#include <gtest/gtest.h>

#include <string>

#include "tests/script/ScriptHelpers.h"

namespace tvs {
namespace {

// where(level): short_src, currentline, what, namewhat, name of that level.
int Where(lua_State* L) {
  lua_Debug ar;
  // The level argument is truncated to an int; a level past the active frames makes lua_getstack
  // return 0, and Where then returns no values, which is why out(where(5)) prints an empty line.
  if (!lua_getstack(L, static_cast<int>(lua_tonumber(L, 1)), &ar)) return 0;
  // The "S" option fills short_src and what, "l" fills currentline, and "n" fills name and
  // namewhat; for the main chunk no name is found, and the expected output shows it as nil.
  lua_getinfo(L, "Sln", &ar);
  lua_pushstring(L, ar.short_src);
  lua_pushnumber(L, ar.currentline);
  lua_pushstring(L, ar.what);
  lua_pushstring(L, ar.namewhat);
  lua_pushstring(L, ar.name);
  return 5;
}

int InfoOfNonFunction(lua_State* L) {
  lua_Debug ar;
  // The '>' option takes the function from the stack top, so the number pushed here makes
  // lua_getinfo raise the "not a function" error that the test checks.
  lua_pushnumber(L, 1);
  lua_getinfo(L, ">S", &ar);
  return 0;
}

TEST(Debug, StackLevelsAndNames) {
  test::ScriptState s;
  lua_register(s.L(), "where", Where);
  lua_register(s.L(), "infoOfNonFunction", InfoOfNonFunction);
  const test::RunResult r = s.Run(
      "function g()\n"
      "  out(where(1))\n"
      "end\n"
      "g()\n"
      "local t = {m = function(self) out(where(1)) end}\n"
      "t:m()\n"
      "local function h() out(where(0)) end\n"
      "h()\n"
      "out(where(1))\n"
      "out(where(5))\n"
      "out(pcall == nil, (towstring(true)))\n");
  // Level 0 inside where is where itself, a C function with currentline -1; level 1 from the chunk
  // body is the chunk, with what "main" and an empty namewhat.
  EXPECT_EQ(r.output,
            "test\t2\tLua\tglobal\tg\n"
            "test\t5\tLua\tmethod\tm\n"
            "[C]\t-1\tC\tglobal\twhere\n"
            "test\t9\tmain\t\tnil\n"
            "\n");
  EXPECT_EQ(r.error, "test:11: bad argument #1 to `towstring' (value expected)");
  const test::RunResult bad = s.Run("infoOfNonFunction()");
  EXPECT_EQ(bad.error, "value for `lua_getinfo' is not a function");
}

// This is a plain global because the hook receives no user data; countsAt resets it before each
// run.
int gCounts = 0;
void CountHook(lua_State*, lua_Debug*) {
  gCounts++;
}

// The count runs down across calls, returns, tail calls, tag methods, native functions and
// errors caught by pcall: a hook every k instructions fires the instruction count over k times.
TEST(Debug, CountHookKeepsCountAcrossFrames) {
  const char* source =
      "local function leaf(x) return x + 1 end\n"
      "local function tail(x) return leaf(x) end\n"
      "local mt = {__add = function(a, b) return leaf(1) end}\n"
      "local total = 0\n"
      "for i = 1, 40 do\n"
      "  total = total + tail(i) + string.len('abc') + (setmetatable({}, mt) + 1)\n"
      "  pcall(function() error('x') end)\n"
      "  if i < 20 then total = total - 1 end\n"
      "end";
  // Each step runs in a fresh state, so neither the count nor the hook carries over between runs.
  auto countsAt = [source](int step) {
    test::ScriptState s;
    EXPECT_EQ(s.Load(source), 0);
    gCounts = 0;
    lua_sethook(s.L(), CountHook, LUA_MASKCOUNT, step);
    EXPECT_EQ(lua_pcall(s.L(), 0, 0, 0), 0);
    return gCounts;
  };
  // With a step of 1 the hook fires once per executed instruction, so this is the instruction
  // count that the larger steps are compared against.
  const int instructions = countsAt(1);
  EXPECT_GT(instructions, 40 * 20);
  // Integer division is expected because a remainder smaller than the step never fires; for
  // example, 1000 instructions at step 64 give 15 hooks.
  for (const int step : {2, 3, 7, 10, 64}) EXPECT_EQ(countsAt(step), instructions / step) << step;
}

}  // namespace
}  // namespace tvs

namespace tvs {
namespace {

std::string gEvents;

void RecordHook(lua_State* L, lua_Debug* ar) {
  // These names are indexed by ar->event, so they rely on the hook event codes running 0 to 4 in
  // this order.
  static const char* const kNames[] = {"call", "return", "line", "count", "tail return"};
  gEvents += kNames[ar->event];
  if (ar->event == LUA_HOOKLINE) gEvents += " " + std::to_string(ar->currentline);
  if (ar->event == LUA_HOOKCALL || ar->event == LUA_HOOKRET) {
    // The kind of function ("main", "Lua" or "C") is recorded only for call and return events.
    lua_getinfo(L, "S", ar);
    gEvents += std::string(" ") + ar->what;
  }
  gEvents += "\n";
}

TEST(Debug, LineHookFollowsLinesAndLoops) {
  test::ScriptState s;
  ASSERT_EQ(s.Load("local a = 0\nfor i = 1, 2 do\n  a = a + i\nend\nlocal b = a"), 0);
  gEvents.clear();
  lua_sethook(s.L(), RecordHook, LUA_MASKLINE, 0);
  ASSERT_EQ(lua_pcall(s.L(), 0, 0, 0), 0);
  lua_sethook(s.L(), nullptr, 0, 0);
  EXPECT_EQ(gEvents, "line 1\nline 2\nline 3\nline 2\nline 3\nline 2\nline 5\n");
}

TEST(Debug, CallReturnAndCountHooks) {
  test::ScriptState s;
  ASSERT_EQ(s.Load("local function f() return 1 end\nlocal function g() return f() end\ng()"), 0);
  gEvents.clear();
  lua_sethook(s.L(), RecordHook, LUA_MASKCALL | LUA_MASKRET, 0);
  ASSERT_EQ(lua_pcall(s.L(), 0, 0, 0), 0);
  // g's return f() is a tail call: f's return is followed by a "tail return" standing for g, and
  // no plain return is recorded for g.
  EXPECT_EQ(gEvents, "call main\ncall Lua\ncall Lua\nreturn Lua\ntail return\nreturn main\n");
  ASSERT_EQ(s.Load("local x = 0 for i = 1, 10 do x = x + i end"), 0);
  gEvents.clear();
  // Setting the count mask here replaces the call and return mask, so the second chunk records
  // only count events.
  lua_sethook(s.L(), RecordHook, LUA_MASKCOUNT, 10);
  ASSERT_EQ(lua_pcall(s.L(), 0, 0, 0), 0);
  lua_sethook(s.L(), nullptr, 0, 0);
  EXPECT_EQ(gEvents, "count\ncount\n");  // 28 instructions, a count every 10
}

}  // namespace
}  // namespace tvs
