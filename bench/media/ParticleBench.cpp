// Particle update and vertex cost: 10,000 live particles under four operators (move,
// gravity, colour fade, expire), queued by the effect script every update as games do. The
// update is also compared in interleaved rounds with a plain C++ loop doing the same work on
// the same records (ratio: engine over loop).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/support/Interleaved.h"
#include "tvlib/core/TRandom.h"
#include "tvlib/media/TLuaParticleSystem.h"

namespace {

constexpr int kParticles = 10000;

const char* kEffect =
    "function Init() SetNumParticles(10000) SetTexture('spark') "
    "  InitVelocity('vRange', Vec3(-50, -80, 0), Vec3(50, 0, 0)) "
    "  InitPosition('vRange', Vec3(0, 0, 0), Vec3(800, 600, 0)) end "
    "function Update(ms) Do('move') Gravity(40) "
    "  DoColor('cFade', Color(1, 1, 1, 1), 100000, Color(1, 1, 1, 0)) "
    "  DoAge('iAge') Do('expire', 1000000) end";

void BM_ParticleUpdate(benchmark::State& state) {
  TLuaParticleSystem system;
  system.Load(kEffect);
  system.CreateParticles(kParticles);
  for (auto _ : state) system.Update(20);
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleUpdate);

// The effect's update written out by hand: move, gravity, a fade over the age, ageing, expiry.
void PlainUpdate(std::vector<TParticle>& particles, int ms) {
  const float seconds = float(ms) / 1000.0f;
  auto lerp = [](uint8_t from, uint8_t to, float f) {
    return uint8_t(int(float(from) + (float(to) - float(from)) * f) & 0xFF);
  };
  for (size_t i = 0; i < particles.size();) {
    TParticle& p = particles[i];
    p.position += TVec3(p.velocity.x * seconds, p.velocity.y * seconds, p.velocity.z * seconds);
    p.velocity += TVec3(0, 40 * seconds, 0);
    if (p.age < 100000) {
      const float f = float(p.age) / 100000.0f;
      p.colour.SetRed(lerp(255, 255, f));
      p.colour.SetGreen(lerp(255, 255, f));
      p.colour.SetBlue(lerp(255, 255, f));
      p.colour.SetAlpha(lerp(255, 0, f));
    }
    p.age += ms;
    if (p.age > 1000000) {
      std::swap(p, particles.back());
      particles.pop_back();
      continue;
    }
    ++i;
  }
}

void BM_ParticleUpdateAgainstPlainLoop(benchmark::State& state) {
  TLuaParticleSystem system;
  system.Load(kEffect);
  system.CreateParticles(kParticles);
  std::vector<TParticle> particles(kParticles);
  TRandom r(3);
  for (TParticle& p : particles) {
    p.position = TVec3(float(r.Next() % 800), float(r.Next() % 600), 0);
    p.velocity = TVec3(float(r.Next() % 100) - 50, -float(r.Next() % 80), 0);
  }
  CompareInterleaved(
      state, [&] { system.Update(20); },
      [&] {
        PlainUpdate(particles, 20);
        benchmark::DoNotOptimize(particles.data());
      });
}
BENCHMARK(BM_ParticleUpdateAgainstPlainLoop);

void BM_ParticleVertices(benchmark::State& state) {
  TLuaParticleSystem system;
  system.Load(kEffect);
  system.CreateParticles(kParticles);
  std::vector<TParticleVertex> vertices(4 * kParticles);
  for (auto _ : state) {
    system.BuildVertices(0, TVec2(0, 0), vertices.data());
    benchmark::DoNotOptimize(vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleVertices);

}  // namespace
