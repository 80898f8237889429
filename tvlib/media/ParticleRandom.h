// The random source shared by every particle system and operator: one Mersenne Twister,
// made and seeded from a fresh GUID by the first live system and deleted with the last.
// Tests may fix the seed the next generator is made with. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "tvlib/media/TMersenneTwister.h"

namespace ParticleRandom {

// A particle system comes and goes; the generator lives while any system does.
void Acquire();
void Release();
bool IsAlive();

// The seed of the next generator made (instead of a GUID); nullopt restores GUID seeding.
void SetSeedForTests(std::optional<uint32_t> seed);

// The generator draws come from: the live one, or one made for draws outside any system's
// life (it lives until the next Release). Inline, as births draw several numbers each.
extern std::unique_ptr<TMersenneTwister> gGenerator;
TMersenneTwister& MakeGenerator();
inline TMersenneTwister& Generator() {
  return gGenerator ? *gGenerator : MakeGenerator();
}

// The next output scaled by 2^-32 and rounded to a float, so within [0, 1].
inline float RandomFloat() {
  return static_cast<float>(Generator().Next() * (1.0 / 4294967296.0));
}

// lo + truncate(RandomFloat() * (hi - lo + 1)); both bounds inclusive. The rare draw of
// exactly 1.0 is kept at hi, and hi below lo answers lo.
inline int RandomRange(int lo, int hi) {
  if (hi <= lo) return lo;
  const int64_t span = static_cast<int64_t>(hi) - lo + 1;
  const int64_t step =
      static_cast<int64_t>(static_cast<double>(RandomFloat()) * static_cast<double>(span));
  return static_cast<int>(lo + (step < span ? step : span - 1));
}

}  // namespace ParticleRandom
