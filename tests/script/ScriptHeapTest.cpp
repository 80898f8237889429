// The memory of a script state: blocks of every size keep their bytes through resizes and
// never overlap, and a state under limits counts exactly the bytes it asked for, whatever its
// heap rounds them to: the memory bound admits its last byte and refuses the next. A closing
// state frees each block with the size it was given, or, under limits, leaves them all to its
// heap and still runs its finalisers. (Under AddressSanitizer the heap poisons what no block
// holds, so a stray byte of these tests is caught there too.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tvlib/script/AuxLib.h"
#include "tvlib/script/Libs.h"
#include "tvlib/script/TScriptHeap.h"
#include "tvlib/script/TScriptLimits.h"

namespace {

// Bytes that tell blocks and places apart.
void Fill(void* block, size_t size, uint8_t seed) {
  auto* bytes = static_cast<uint8_t*>(block);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
}

bool Holds(const void* block, size_t size, uint8_t seed) {
  const auto* bytes = static_cast<const uint8_t*>(block);
  for (size_t i = 0; i < size; ++i)
    if (bytes[i] != static_cast<uint8_t>(seed + i * 7)) return false;
  return true;
}

TEST(ScriptHeap, AResizeKeepsTheBytesWithinAClassAcrossClassesAndToTheCLibrary) {
  struct Case {
    size_t from;
    size_t to;
  };
  const Case cases[] = {
      {0, 1},      {1, 15},      {15, 16},   {16, 17},    {17, 200},
      {200, 48},   {240, 256},   {256, 257}, {257, 1000}, {1000, 100},
      {100, 5000}, {5000, 3000}, {3000, 0},  {48, 0},     {1, 0},
  };
  TScriptHeap heap;
  uint8_t seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    void* block = c.from ? heap.Resize(nullptr, 0, c.from) : nullptr;
    if (c.from) Fill(block, c.from, ++seed);
    void* resized = heap.Resize(block, c.from, c.to);
    if (c.to == 0) {
      EXPECT_EQ(resized, nullptr);
      continue;
    }
    ASSERT_NE(resized, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(resized) % alignof(std::max_align_t), 0u);
    EXPECT_TRUE(Holds(resized, std::min(c.from, c.to), seed));
    Fill(resized, c.to, seed);
    heap.Resize(resized, c.to, 0);
  }
}

TEST(ScriptHeap, LiveBlocksNeverShareAByteWhileOthersComeAndGo) {
  struct TLive {
    void* block;
    size_t size;
    uint8_t seed;
  };
  TScriptHeap heap;
  std::vector<TLive> live;
  uint8_t seed = 0;
  for (int round = 0; round < 6; ++round) {
    // Every size of the pool, and now and then one for the C library.
    for (size_t i = 0; i < 3000; ++i) {
      const size_t size = i % 50 == 0 ? 300 + i : 1 + (i * 37 + round * 11) % 256;
      void* block = heap.Resize(nullptr, 0, size);
      ASSERT_NE(block, nullptr);
      Fill(block, size, ++seed);
      live.push_back({block, size, seed});
    }
    // Every third grows or shrinks, every other one is freed.
    std::vector<TLive> kept;
    for (size_t i = 0; i < live.size(); ++i) {
      TLive& l = live[i];
      ASSERT_TRUE(Holds(l.block, l.size, l.seed)) << "round " << round << ", size " << l.size;
      if (i % 3 == 0) {
        const size_t size = l.size % 2 ? l.size * 2 : l.size / 2 + 1;
        l.block = heap.Resize(l.block, l.size, size);
        ASSERT_NE(l.block, nullptr);
        ASSERT_TRUE(Holds(l.block, std::min(l.size, size), l.seed));
        l.size = size;
        Fill(l.block, l.size, l.seed);
      }
      if (i % 2 == 0)
        heap.Resize(l.block, l.size, 0);
      else
        kept.push_back(l);
    }
    live.swap(kept);
  }
  for (const TLive& l : live) EXPECT_TRUE(Holds(l.block, l.size, l.seed));
  // What is still out, of the pool and of the C library, goes with the heap.
}

// In a run, asks the state's hook for a block that leaves gLeft bytes free under the bound, then
// for blocks of the sizes in gAsks, and notes which it got; then frees them.
size_t gLeft = 0;
std::vector<size_t> gAsks;
std::vector<bool> gGot;
int AskForBlocks(lua_State* L) {
  const TScriptLimits* limits = TScriptLimits::Of(L);
  void* ud = nullptr;
  const lua_Alloc alloc = lua_getallocf(L, &ud);
  std::vector<size_t> sizes{limits->GetBudget().memoryBytes - limits->GetBytesInUse() - gLeft};
  sizes.insert(sizes.end(), gAsks.begin(), gAsks.end());
  std::vector<std::pair<void*, size_t>> blocks;
  gGot.clear();
  for (size_t size : sizes) {
    void* block = alloc(ud, nullptr, 0, size, 0, 0);
    gGot.push_back(block != nullptr);
    if (block) blocks.emplace_back(block, size);
  }
  for (auto [block, size] : blocks) alloc(ud, block, size, 0, 0, 0);
  return 0;
}

TEST(StateMemory, TheBoundAdmitsItsLastByteAndRefusesTheNextWhateverTheHeapRoundsTo) {
  struct Case {
    const char* what;
    size_t left;
    std::vector<size_t> asks;
    std::vector<bool> got;  // the block leaving `left' free, then each of `asks'
  };
  const Case cases[] = {
      {"small blocks to the last byte", 5, {5, 1}, {true, true, false}},
      {"a block the heap rounds up, to the last byte", 17, {17, 1}, {true, true, false}},
      {"a block one byte over what is left, then one that fits", 17, {18, 17}, {true, false, true}},
      {"a large block to the last byte", 4000, {4000, 1}, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptLimits limits({0, 64 * 1024});
    lua_State* L = limits.OpenState();
    ASSERT_NE(L, nullptr);
    gLeft = c.left;
    gAsks = c.asks;
    lua_pushcfunction(L, AskForBlocks);
    EXPECT_EQ(TScriptLimits::Call(L, 0, 0, 0), 0);
    EXPECT_EQ(gGot, c.got);
    EXPECT_EQ(TScriptLimits::StopOf(L), TScriptStop::kMemory);
    lua_close(L);
  }
}

// Strings of every length, tables of every size, closures, coroutines, a large string and
// proxies whose finaliser is Finalised, all still held when the state closes.
constexpr char kHoarder[] =
    "kept = {} local n = 0 local function keep(v) n = n + 1 kept[n] = v end "
    "for i = 1, 600 do keep(string.rep('s', math.mod(i, 300)) .. i) end "
    "for i = 1, 200 do local t = {} for j = 1, math.mod(i, 40) do t[j] = j t['k' .. j] = j end "
    "keep(t) end "
    "for i = 1, 50 do keep(function() return i end) end "
    "for i = 1, 20 do local co = coroutine.create(function() coroutine.yield(i) end) "
    "coroutine.resume(co) keep(co) end "
    "for i = 1, 20 do local p = newproxy(true) getmetatable(p).__gc = Finalised keep(p) end "
    "big = string.rep('b', 100000)";

int gFinalised = 0;
int Finalised(lua_State*) {
  ++gFinalised;
  return 0;
}

void Hoard(lua_State* L) {
  luaopen_all(L);
  lua_register(L, "Finalised", Finalised);
  ASSERT_EQ(luaL_loadbuffer(L, kHoarder, sizeof kHoarder - 1, "=hoarder"), 0);
  ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0) << lua_tostring(L, -1);
}

// A plain hook that counts the bytes the state holds.
void* CountingHook(void* ud, void* block, size_t osize, size_t nsize, int, int) {
  size_t& held = *static_cast<size_t*>(ud);
  held = held - (block ? osize : 0) + nsize;
  if (nsize != 0) return std::realloc(block, nsize);
  std::free(block);
  return nullptr;
}

// What a state's heap relies on: every block is freed with the size it was last given.
TEST(StateMemory, AClosingStateFreesEachBlockWithItsSize) {
  size_t held = 0;
  lua_State* L = lua_newstate(CountingHook, &held);
  ASSERT_NE(L, nullptr);
  Hoard(L);
  EXPECT_GT(held, 100000u);
  gFinalised = 0;
  lua_close(L);
  EXPECT_EQ(gFinalised, 20);
  EXPECT_EQ(held, 0u);
}

// A state under limits leaves its blocks to its heap, which frees them whole with the limits;
// the finalisers still run (under LeakSanitizer a block the heap lost would show).
TEST(StateMemory, AStateUnderLimitsClosesWithItsBlocksHeldAndItsFinalisersRun) {
  gFinalised = 0;
  {
    TScriptLimits limits({0, 0});
    lua_State* L = limits.OpenState();
    ASSERT_NE(L, nullptr);
    Hoard(L);
    EXPECT_GT(limits.GetBytesInUse(), 100000u);
    lua_close(L);
  }
  EXPECT_EQ(gFinalised, 20);
}

}  // namespace
