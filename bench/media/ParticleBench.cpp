// Particle update and vertex cost, as the game's effects make particles: the operators of the
// game's fireworks (positions, velocities, scales and colours drawn at birth; move, gravity,
// age, a three-key fade, expiry at 1.4 s), with an emitter making 6,000 particles a second into
// a pool of 10,000, so that about 8,400 live and every update has births and deaths. The update
// is also compared in interleaved rounds with a plain C++ loop doing the same work on the same
// records (ratio: engine over loop), both first run to their steady number of particles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "bench/support/Interleaved.h"
#include "tvlib/core/TRandom.h"
#include "tvlib/media/TLuaParticleSystem.h"

namespace {

constexpr int kParticles = 10000, kRate = 6000, kLife = 1400, kStep = 20;

const char* kEffect =
    "Emit = NewParticleGenerator() "
    "function Init() SetNumParticles(10000) SetTexture('sparkle') end "
    "function Update(ms) "
    "  InitPosition('vRange', Vec3(-320, -180, 0), Vec3(320, 60, 0)) "
    "  InitVelocity('vRange', Vec3(-120, -160, 0), Vec3(120, 40, 0)) "
    "  InitScale('fRange', 0.4, 1.0) "
    "  InitColor('cRange', Color(0.85, 0.4, 0.48, 1), Color(0.9, 0.95, 0.55, 1)) "
    "  CreateParticles(Emit(6000, ms)) "
    "  Do('move') Gravity(160) DoAge('iAge') "
    "  DoColor('cFade', Color(1, 1, 1, 1), 900, Color(1, 1, 1, 1), 500, Color(1, 1, 1, 0)) "
    "  Do('expire', 1400) end";

// The effect loaded and run until births and deaths balance.
void StartEffect(TLuaParticleSystem& system) {
  system.Load(kEffect);
  for (int ms = 0; ms < 2 * kLife; ms += kStep) system.Update(kStep);
}

void BM_ParticleUpdate(benchmark::State& state) {
  TLuaParticleSystem system;
  StartEffect(system);
  for (auto _ : state) system.Update(kStep);
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleUpdate);

// The effect's update written out by hand: births at the emitter's rate (fields drawn from
// their ranges), then move, gravity, age, the fade between its keys and expiry.
struct TPlainEffect {
  std::vector<TParticle> particles;
  TRandom random{3};
  int owed = 0;  // particles a second times milliseconds not yet made

  TPlainEffect() { particles.reserve(kParticles); }
  float Between(float low, float high) {
    return low + (high - low) * float(random.Next() % 10000) / 10000.0f;
  }
  void Update(int ms) {
    owed += kRate * ms;
    int births = owed / 1000;
    owed -= births * 1000;
    births = std::min<int>(births, kParticles - int(particles.size()));
    for (int i = 0; i < births; ++i) {
      TParticle p{};
      p.position = TVec3(Between(-320, 320), Between(-180, 60), 0);
      p.velocity = TVec3(Between(-120, 120), Between(-160, 40), 0);
      p.scale = Between(0.4f, 1.0f);
      p.colour = TColor32(uint8_t(Between(217, 230)), uint8_t(Between(102, 242)),
                          uint8_t(Between(122, 140)), 255);
      particles.push_back(p);
    }
    const float seconds = float(ms) / 1000.0f;
    for (size_t i = 0; i < particles.size();) {
      TParticle& p = particles[i];
      p.position += TVec3(p.velocity.x * seconds, p.velocity.y * seconds, p.velocity.z * seconds);
      p.velocity += TVec3(0, 160 * seconds, 0);
      p.age += ms;
      // White throughout; the alpha holds for 900 ms, then falls to 0 over 500.
      if (p.age <= 1400) {
        const float f = p.age <= 900 ? 0.0f : float(p.age - 900) / 500.0f;
        p.colour = TColor32(255, 255, 255, uint8_t(int(255 - 255 * f) & 0xFF));
      }
      if (p.age > kLife) {
        std::swap(p, particles.back());
        particles.pop_back();
        continue;
      }
      ++i;
    }
  }
};

void BM_ParticleUpdateAgainstPlainLoop(benchmark::State& state) {
  TLuaParticleSystem system;
  StartEffect(system);
  TPlainEffect plain;
  for (int ms = 0; ms < 2 * kLife; ms += kStep) plain.Update(kStep);
  CompareInterleaved(
      state, [&] { system.Update(kStep); },
      [&] {
        plain.Update(kStep);
        benchmark::DoNotOptimize(plain.particles.data());
      });
  state.counters["live"] = double(plain.particles.size());
}
BENCHMARK(BM_ParticleUpdateAgainstPlainLoop);

void BM_ParticleVertices(benchmark::State& state) {
  TLuaParticleSystem system;
  StartEffect(system);
  std::vector<TParticleVertex> vertices(4 * kParticles);
  for (auto _ : state) {
    system.BuildVertices(0, TVec2(0, 0), vertices.data());
    benchmark::DoNotOptimize(vertices.data());
  }
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticleVertices);

}  // namespace
