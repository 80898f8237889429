// The shared particle generator, its lifetime count and its seeding.
#include "tvlib/media/ParticleRandom.h"

#include "tvlib/core/Guid.h"

namespace {
// Counts Acquire calls not yet matched by Release; Release never takes it below zero.
int gLiveSystems = 0;
std::optional<uint32_t> gTestSeed;
}  // namespace

namespace ParticleRandom {

std::unique_ptr<TMersenneTwister> gGenerator;

TMersenneTwister& MakeGenerator() {
  gGenerator = std::make_unique<TMersenneTwister>();
  return *gGenerator;
}

void Acquire() {
  // A generator is made only by an Acquire that finds no earlier live system or no generator, so
  // one that Generator() made outside any system's life is replaced here.
  if (gLiveSystems++ > 0 && gGenerator) return;
  MakeGenerator();
  if (gTestSeed) {
    gGenerator->Seed(*gTestSeed);
    return;
  }
  uint8_t guid[16];
  MakeGuid(guid);
  uint32_t words[4];
  // Little-endian words: GUID bytes 4w to 4w+3 become word w, with the first byte lowest.
  for (int w = 0; w < 4; ++w)
    words[w] = static_cast<uint32_t>(guid[4 * w]) | static_cast<uint32_t>(guid[4 * w + 1]) << 8 |
               static_cast<uint32_t>(guid[4 * w + 2]) << 16 |
               static_cast<uint32_t>(guid[4 * w + 3]) << 24;
  gGenerator->SeedArray(words, 4);
}

void Release() {
  if (gLiveSystems > 0 && --gLiveSystems == 0) gGenerator.reset();
}

bool IsAlive() {
  return gGenerator != nullptr;
}

void SetSeedForTests(std::optional<uint32_t> seed) {
  gTestSeed = seed;
}

}  // namespace ParticleRandom
