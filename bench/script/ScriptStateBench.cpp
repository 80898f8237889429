// The birth and death of script states on the paths the game takes: an animated sprite's
// fresh script (a state under the asset budget, the animation library loaded and run, the
// nine natives bound, the script before it closed), a bare TScript opened and closed, and a
// state of the runtime alone. The counter bytes_per_script is the C library heap an animation
// script keeps while it lives, measured over 200 sprites.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

#include "tvlib/media/TAnimatedSprite.h"
#include "tvlib/script/TScript.h"
#include "tvlib/script/TScriptLimits.h"

namespace {

// Every iteration gives the sprite a fresh script and deletes the one retired before it, as a
// sprite of the room does at each change of state.
void BM_AnimationScriptRestart(benchmark::State& state) {
  auto sprite = TAnimatedSprite::Create(0);
  sprite->StartAnimationScript();
  for (auto _ : state) sprite->StartAnimationScript();
  constexpr int kKept = 200;
  std::vector<std::shared_ptr<TAnimatedSprite>> sprites;
  const size_t before = mallinfo2().uordblks;
  for (int i = 0; i < kKept; ++i) {
    sprites.push_back(TAnimatedSprite::Create(0));
    sprites.back()->StartAnimationScript();
  }
  state.counters["bytes_per_script"] = static_cast<double>(mallinfo2().uordblks - before) / kKept;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnimationScriptRestart);

void BM_ScriptOpenClose(benchmark::State& state) {
  for (auto _ : state) {
    TScript script;
    benchmark::DoNotOptimize(script.GetState());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScriptOpenClose);

void BM_LimitedStateOpenClose(benchmark::State& state) {
  for (auto _ : state) {
    TScriptLimits limits(kAssetScriptBudget);
    lua_State* L = limits.OpenState();
    benchmark::DoNotOptimize(L);
    lua_close(L);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LimitedStateOpenClose);

}  // namespace
