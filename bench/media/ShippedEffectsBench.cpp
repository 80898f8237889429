// The game's particle effects (fx/pfx_*.lua) at their shipped sizes, from the game's package
// with its textures, updated every 20 ms as a level ticks: one round is an effect's whole life
// from its load (untimed) until it says it is done, or three seconds of the effects that run
// for as long as their trouble lasts. Each is compared in interleaved rounds with a plain C++
// loop doing the same work on the same records (births at the effect's rate from the same
// random generator, each particle's operators, deaths), and the rounds' updates are counted
// (updates). With 24 to 300 particles, what an update costs besides the particles' own work
// (the script's Update, the operators it queues, the collector) is what the ratio shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "bench/support/BenchPlatform.h"
#include "bench/support/Interleaved.h"
#include "tvlib/media/ParticleRandom.h"
#include "tvlib/media/TLuaParticleSystem.h"

namespace {

// Each update advances the effects by 20 ms, which is 50 updates a second. Both the script runs
// and the plain runs step by this same amount, so their clocks and ages agree.
constexpr int kStepMs = 20;
constexpr int kRunningEffectMs = 3000;  // the effects without an end: their first three seconds
// A full turn in radians, as a float. OnCircle, Oscillate and the angle in Rotate work in single
// precision with it.
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

using ParticleRandom::RandomFloat;
using ParticleRandom::RandomRange;

// --- The plain loops -----------------------------------------------------------------------
// Initial values as the effects draw them.
TVec3 Between(TVec3 lo, TVec3 hi) {
  // All three draws are taken before any is used, and the third goes to x while the first goes to
  // z. Which axis gets which value therefore depends on the order of the calls to RandomFloat, not
  // on the order of the fields.
  const float u1 = RandomFloat(), u2 = RandomFloat(), u3 = RandomFloat();
  return {lo.x + u3 * (hi.x - lo.x), lo.y + u2 * (hi.y - lo.y), lo.z + u1 * (hi.z - lo.z)};
}
// Takes one draw u and maps it linearly onto lo..hi. For example, lo 0.2, hi 0.45 and u 0.5 give
// 0.325.
float Between(float lo, float hi) {
  return (hi - lo) * RandomFloat() + lo;
}
// Takes one draw for the angle and returns a point on a circle of the given radius in the x-y
// plane, with z zero. With radius 6 and a draw of 0.25, the angle is a quarter turn, giving about
// (0, 6, 0).
TVec3 OnCircle(float radius) {
  const float a = kTwoPi * RandomFloat();
  return {std::cos(a) * radius, std::sin(a) * radius, 0};
}
// A colour channel pair as 0..1 fractions, drawn as bytes in the order alpha, red, green, blue.
TColor32 Between(const float (&lo)[4], const float (&hi)[4]) {
  // Turns a 0..1 fraction into a byte by truncating, not rounding. For example, 0.85 gives 216.75,
  // which becomes 216.
  auto byte = [](float f) { return static_cast<int>(f * 255); };
  // Alpha is drawn first, from index 3, then red, green and blue from indices 0 to 2. The
  // generator is used in that order, even though TColor32 below takes red first.
  const int a = RandomRange(byte(lo[3]), byte(hi[3]));
  const int r = RandomRange(byte(lo[0]), byte(hi[0]));
  const int g = RandomRange(byte(lo[1]), byte(hi[1]));
  const int b = RandomRange(byte(lo[2]), byte(hi[2]));
  return TColor32(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
}
// Builds a colour from four fractions through TColor32's float constructor, with alpha last.
TColor32 Colour(float r, float g, float b, float a) {
  return TColor32(r, g, b, a);
}

// Steps of a particle as the effects' operators take them.
void Move(TParticle& p, float seconds) {
  // Takes a single step: position grows by velocity times the elapsed seconds. A y velocity of -90
  // over a 0.02 s step moves y by -1.8.
  p.position += TVec3(p.velocity.x * seconds, p.velocity.y * seconds, p.velocity.z * seconds);
}
// The colour between two keys: from `from` to `to` over `duration` ms from `start` on.
void Fade(TParticle& p, int start, int duration, TColor32 from, TColor32 to) {
  // f is how far the particle's age has come through the key's span. The callers only call Fade
  // while the age is inside that span, so f stays in 0..1. For example, age 250 with start 0 and
  // duration 1000 gives f = 0.25.
  const float f = float(p.age - start) / float(duration);
  // Each channel is interpolated and truncated. Fading alpha from 255 to 0 at f = 0.25 gives 255 -
  // 63.75 = 191.25, which becomes 191. The mask keeps the value to the low byte.
  auto channel = [f](int a, int b) { return uint8_t(int(float(a) + float(b - a) * f) & 0xFF); };
  p.colour =
      TColor32(channel(from.GetRed(), to.GetRed()), channel(from.GetGreen(), to.GetGreen()),
               channel(from.GetBlue(), to.GetBlue()), channel(from.GetAlpha(), to.GetAlpha()));
}
// The turning rate in turns per second lies between a and b, chosen by extra1. With extra1 0.5, a
// 0.5 and b 2, the rate is 1.25 turns a second. Over 20 ms that gives theta = 2π · 1.25 · 0.02 ≈
// 0.157 rad.
void Rotate(TParticle& p, float a, float b, int ms) {
  const float theta = 2 * (p.extra1 * (b - a) + a) * std::numbers::pi_v<float> * float(ms) / 1000;
  const float c = std::cos(theta), s = std::sin(theta);
  // Rotates the x-y part of up by theta. The z part of up is left as it is.
  const float x = p.up.x * c + p.up.y * s, y = p.up.y * c - p.up.x * s;
  // Rescales x and y to unit length. This keeps repeated small turns from making the vector grow
  // or shrink over many updates.
  const float length = std::sqrt(x * x + y * y);
  p.up.x = x / length;
  p.up.y = y / length;
}
void Oscillate(TParticle& p, TVec3 base, TVec3 swing, int period) {
  // The phase comes from the age modulo the period and is divided by period - 1. For hearts
  // (period 1200) at age 600, the angle is about 2π · 0.5, so c is about -1.
  const float c = std::cos(kTwoPi * float(p.age % period) / float(period - 1));
  // Scales up's x and y by c and by the swing, then adds the base; z is scaled by c only. The
  // result depends on up as it stood before, so any earlier step that changed up feeds into this.
  p.up = TVec3(p.up.x * c * swing.x + base.x, p.up.y * c * swing.y + base.y, p.up.z * c + base.z);
}

// An effect by hand: its pool, its emitter (rate particles a second, for spawnMs, as the
// scripts' generator counts them), each birth and each particle's step, which answers false
// when the particle goes.
struct TPlainEffect {
  // rate is births a second. spawnMs is how long births go on, and 1 << 30 keeps them going for
  // the whole run. doneMs is when Update starts answering false; 0 means Update never answers
  // false.
  int pool, rate, spawnMs, doneMs;  // doneMs 0: runs on
  // Sets the particle's initial values. It runs after the defaults that Update gives every birth.
  std::function<void(TParticle&)> born;
  // Advances one particle by ms and seconds. It answers false when the particle is to be removed.
  std::function<bool(TParticle&, int, float)> step;
};

// Runs a TPlainEffect update by update, keeping its live particles and its emitter's clock and
// birth debt.
class TPlainRun {
 public:
  // The effect is held by reference, so it must outlive the run; the table constants do. Reserving
  // the pool size up front means births never reallocate during the run, because they are capped
  // at the pool.
  explicit TPlainRun(const TPlainEffect& effect) : mEffect(effect) {
    mParticles.reserve(size_t(effect.pool));
  }
  // One update; false once the effect is done.
  bool Update(int ms) {
    // mClock is the time the run has gone on; it decides the spawn window and the end. mOwed is
    // time not yet turned into births.
    mClock += ms;
    mOwed += ms;
    // Births are whole particles owed at rate a second. For fire (rate 45), 20 ms of owed time
    // gives 0.9, so 0 births. At 40 ms it gives 1.8, so 1 birth, and floor(1000 / 45) = 22 ms is
    // paid off, leaving 18.
    int births = int(std::floor(float(mOwed) / 1000 * float(mEffect.rate)));
    if (births > 0) mOwed -= int(std::floor(float(births) * 1000 / float(mEffect.rate)));
    // The window runs one step past spawnMs. With bubbles' 900 ms and 20 ms steps, births happen
    // up to clock 920. The debt above is paid off even outside the window, so births owed there
    // are dropped rather than kept.
    if (mClock <= mEffect.spawnMs + ms) {
      // Births are capped by the free room in the pool. Bubbles would want about 50 × 1.4 = 70
      // live particles, so the cap of 50 is reached.
      births = std::min(births, mEffect.pool - int(mParticles.size()));
      for (int i = 0; i < births; ++i) {
        // Every birth starts from these defaults: scale 1, up pointing to -y, and opaque white.
        // Effects whose born callback leaves the colour alone, such as hearts, confetti and dance
        // notes, keep white.
        TParticle p{};
        p.scale = 1;
        p.up = TVec3(0, -1, 0);
        p.colour = TColor32(0xFFFFFFFFu);
        mEffect.born(p);
        mParticles.push_back(p);
      }
    }
    const float seconds = float(ms) / 1000;
    // A new birth is stepped in the same update it was born in, since births are added before this
    // loop.
    for (size_t i = 0; i < mParticles.size();) {
      if (mEffect.step(mParticles[i], ms, seconds)) {
        ++i;
        continue;
      }
      // A dying particle is replaced by the last one, and i is not advanced. The moved particle is
      // then stepped in this same pass, and particle order is not kept.
      mParticles[i] = mParticles.back();
      mParticles.pop_back();
    }
    // Keeps the compiler from dropping the particle work, since nothing else reads the particles.
    benchmark::DoNotOptimize(mParticles.data());
    // For burst (doneMs 1100), clock 1120 still answers true and clock 1140 is the first to answer
    // false. That is after 57 updates.
    return mEffect.doneMs == 0 || mClock <= mEffect.doneMs + ms;
  }

 private:
  // A reference to the table entry; the run copies nothing from it.
  const TPlainEffect& mEffect;
  std::vector<TParticle> mParticles;
  int mClock = 0, mOwed = 0;
};

// Bubbles' fade ends at 1000 ms, but a bubble lives to 1400 ms. In between it keeps the colour
// from the last fade step.
const TPlainEffect kBubbles{50,
                            50,
                            900,
                            2400,
                            [](TParticle& p) {
                              p.position = Between(TVec3(-20, -4, 0), TVec3(20, 4, 0));
                              p.velocity = Between(TVec3(-10, -90, 0), TVec3(10, -50, 0));
                              p.scale = Between(0.2f, 0.45f);
                              p.colour = Colour(1, 0.93f, 0.66f, 1);
                            },
                            [](TParticle& p, int ms, float s) {
                              Move(p, s);
                              p.age += ms;
                              Oscillate(p, TVec3(0, -1, 0), TVec3(0.6f, 1, 0), 500);
                              if (p.age < 1000)
                                Fade(p, 0, 1000, Colour(1, 0.93f, 0.66f, 1),
                                     Colour(1, 0.93f, 0.66f, 0));
                              return p.age <= 1400;
                            }};

// A short burst: 200 a second for 120 ms, about 24 or 25 particles owed, with a pool of 24.
const TPlainEffect kBurst{24,
                          200,
                          120,
                          1100,
                          [](TParticle& p) {
                            p.position = OnCircle(6);
                            p.velocity = Between(TVec3(-110, -110, 0), TVec3(110, 70, 0));
                            p.scale = Between(0.3f, 0.7f);
                            p.colour = Between({1, 0.85f, 0.45f, 1}, {1, 0.95f, 0.75f, 1});
                          },
                          [](TParticle& p, int ms, float s) {
                            Move(p, s);
                            // Velocity is changed after Move, so the pull of 120 a second affects
                            // the next update's step, not this one's.
                            p.velocity.y += 120 * s;
                            p.age += ms;
                            if (p.age < 500)
                              Fade(p, 0, 500, Colour(1, 0.9f, 0.6f, 1), Colour(1, 0.9f, 0.6f, 0));
                            return p.age <= 800;
                          }};

const TPlainEffect kBurstBig{70,
                             220,
                             300,
                             1800,
                             [](TParticle& p) {
                               p.position = OnCircle(10);
                               p.velocity = Between(TVec3(-170, -240, 0), TVec3(170, -60, 0));
                               // born leaves extra1 as the value-initialised TParticle sets it.
                               // Every particle of this effect therefore turns at the same rate in
                               // Rotate below.
                               p.frame = RandomRange(0, 1);
                               p.scale = Between(0.4f, 0.9f);
                               p.colour = Between({0.91f, 0.71f, 0.3f, 1}, {1, 0.95f, 0.7f, 1});
                             },
                             [](TParticle& p, int ms, float s) {
                               Move(p, s);
                               p.velocity.y += 300 * s;
                               p.age += ms;
                               Rotate(p, 0.5f, 2, ms);
                               // The colour is held at gold until 900 ms, then faded to clear
                               // between 900 and 1300 ms; 1300 ms is also when the particle goes.
                               const TColor32 gold = Colour(1, 0.9f, 0.6f, 1);
                               if (p.age < 900)
                                 p.colour = gold;
                               else if (p.age < 1300)
                                 Fade(p, 900, 400, gold, Colour(1, 0.9f, 0.6f, 0));
                               return p.age <= 1300;
                             }};

const TPlainEffect kConfetti{160,
                             150,
                             900,
                             3400,
                             [](TParticle& p) {
                               p.position = Between(TVec3(-260, -20, 0), TVec3(260, 20, 0));
                               p.velocity = Between(TVec3(-90, -260, 0), TVec3(90, -120, 0));
                               p.frame = RandomRange(0, 1);
                               p.scale = Between(0.4f, 0.8f);
                               // extra1 picks each piece's turning rate between 0.5 and 2 turns a
                               // second in Rotate.
                               p.extra1 = Between(0, 1);
                             },
                             [](TParticle& p, int ms, float s) {
                               Move(p, s);
                               p.velocity.y += 220 * s;
                               p.age += ms;
                               Rotate(p, 0.5f, 2, ms);
                               if (p.age >= 1800 && p.age < 2400)
                                 Fade(p, 1800, 600, Colour(1, 1, 1, 1), Colour(1, 1, 1, 0));
                               return p.age <= 2400;
                             }};

const TPlainEffect kDanceNotes{40,
                               24,
                               700,
                               2400,
                               [](TParticle& p) {
                                 p.position = Between(TVec3(-18, -70, 0), TVec3(18, -50, 0));
                                 p.velocity = Between(TVec3(-25, -90, 0), TVec3(25, -50, 0));
                                 p.frame = RandomRange(0, 1);
                                 p.scale = Between(0.6f, 1.0f);
                               },
                               [](TParticle& p, int ms, float s) {
                                 Move(p, s);
                                 p.age += ms;
                                 if (p.age < 900)
                                   Fade(p, 0, 900, Colour(1, 1, 1, 1), Colour(1, 1, 1, 0));
                                 // Fade runs before Oscillate here, but the two touch different
                                 // fields, so their order does not matter.
                                 Oscillate(p, TVec3(0, -1, 0), TVec3(0.4f, 1, 0), 900);
                                 return p.age <= 900;
                               }};

// spawnMs 1 << 30 with doneMs 0 makes fire emit and run until the benchmark's three-second cutoff.
const TPlainEffect kFire{
    80,
    45,
    1 << 30,
    0,
    [](TParticle& p) {
      p.position = Between(TVec3(-30, -4, 0), TVec3(30, 4, 0));
      p.velocity = Between(TVec3(-12, -80, 0), TVec3(12, -40, 0));
      p.frame = RandomRange(0, 1);
      p.scale = Between(0.8f, 1.4f);
      p.colour = Between({1, 0.55f, 0.15f, 1}, {1, 0.8f, 0.3f, 1});
    },
    [](TParticle& p, int ms, float s) {
      Move(p, s);
      p.age += ms;
      // Scale shrinks from 1.2 to 0.3 over 900 ms; at 450 ms it is 0.75.
      if (p.age < 900) p.scale = 1.2f + (0.3f - 1.2f) * float(p.age) / 900;
      // The fade has two keys: to dark red at 80 % alpha by 500 ms, then to clear grey by 900 ms.
      if (p.age < 500)
        Fade(p, 0, 500, Colour(1, 0.7f, 0.25f, 1), Colour(0.9f, 0.3f, 0.1f, 0.8f));
      else if (p.age < 900)
        Fade(p, 500, 400, Colour(0.9f, 0.3f, 0.1f, 0.8f), Colour(0.5f, 0.4f, 0.4f, 0));
      return p.age <= 900;
    }};

// The largest pool. At 120 a second with 1400 ms lives, about 168 particles are alive at once,
// which stays under 300.
const TPlainEffect kFireworks{
    300,
    120,
    3200,
    5000,
    [](TParticle& p) {
      p.position = Between(TVec3(-320, -180, 0), TVec3(320, 60, 0));
      p.velocity = Between(TVec3(-120, -160, 0), TVec3(120, 40, 0));
      p.frame = RandomRange(0, 1);
      p.scale = Between(0.4f, 1.0f);
      p.colour = Between({0.85f, 0.4f, 0.48f, 1}, {0.9f, 0.95f, 0.55f, 1});
    },
    [](TParticle& p, int ms, float s) {
      Move(p, s);
      p.velocity.y += 160 * s;
      p.age += ms;
      if (p.age < 900)
        p.colour = Colour(1, 1, 1, 1);
      else if (p.age < 1400)
        Fade(p, 900, 500, Colour(1, 1, 1, 1), Colour(1, 1, 1, 0));
      return p.age <= 1400;
    }};

const TPlainEffect kGlints{30,
                           14,
                           1 << 30,
                           0,
                           [](TParticle& p) {
                             p.position = Between(TVec3(-34, -10, 0), TVec3(34, 10, 0));
                             // Though the range is zero, this still takes three draws from the
                             // generator, which shifts every draw that follows.
                             p.velocity = Between(TVec3(0, 0, 0), TVec3(0, 0, 0));
                             p.scale = Between(0.3f, 0.6f);
                             p.colour = Colour(0.7f, 0.9f, 1, 1);
                           },
                           [](TParticle& p, int ms, float) {
                             p.age += ms;
                             const TColor32 clear = Colour(0.7f, 0.9f, 1, 0),
                                            lit = Colour(0.7f, 0.9f, 1, 1);
                             // Glints fade in over 300 ms and out over the next 500 ms.
                             if (p.age < 300)
                               Fade(p, 0, 300, clear, lit);
                             else if (p.age < 800)
                               Fade(p, 300, 500, lit, clear);
                             return p.age <= 800;
                           }};

const TPlainEffect kHearts{24,
                           30,
                           500,
                           2200,
                           [](TParticle& p) {
                             p.position = Between(TVec3(-12, -4, 0), TVec3(12, 4, 0));
                             p.velocity = Between(TVec3(-30, -70, 0), TVec3(30, -40, 0));
                             p.scale = Between(0.5f, 0.9f);
                           },
                           [](TParticle& p, int ms, float s) {
                             Move(p, s);
                             p.age += ms;
                             Oscillate(p, TVec3(0, -1, 0), TVec3(0.5f, 1, 0), 1200);
                             if (p.age < 1000)
                               p.colour = Colour(1, 1, 1, 1);
                             else if (p.age < 1600)
                               Fade(p, 1000, 600, Colour(1, 1, 1, 1), Colour(1, 1, 1, 0));
                             return p.age <= 1600;
                           }};

const TPlainEffect kSmokePlume{48,
                               16,
                               1 << 30,
                               0,
                               [](TParticle& p) {
                                 p.position = Between(TVec3(-12, -4, 0), TVec3(12, 4, 0));
                                 p.velocity = Between(TVec3(-10, -50, 0), TVec3(14, -30, 0));
                                 p.colour = Colour(0.8f, 0.8f, 0.8f, 0.8f);
                               },
                               [](TParticle& p, int ms, float s) {
                                 Move(p, s);
                                 p.age += ms;
                                 if (p.age < 2400) {
                                   // Smoke grows from 0.5 to 2.0 over 2400 ms; at 1200 ms the
                                   // scale is 1.25.
                                   p.scale = 0.5f + 1.5f * float(p.age) / 2400;
                                   Fade(p, 0, 2400, Colour(0.8f, 0.8f, 0.8f, 0.8f),
                                        Colour(0.8f, 0.8f, 0.8f, 0));
                                 }
                                 return p.age <= 2400;
                               }};

const TPlainEffect kSteam{48,
                          30,
                          1200,
                          3000,
                          [](TParticle& p) {
                            p.position = Between(TVec3(-50, -6, 0), TVec3(50, 6, 0));
                            p.velocity = Between(TVec3(-18, -45, 0), TVec3(18, -22, 0));
                            p.colour = Colour(1, 1, 1, 0.85f);
                          },
                          [](TParticle& p, int ms, float s) {
                            Move(p, s);
                            p.age += ms;
                            if (p.age < 1600) {
                              // Steam grows from 0.5 to 1.8 over 1600 ms while it fades out.
                              p.scale = 0.5f + 1.3f * float(p.age) / 1600;
                              Fade(p, 0, 1600, Colour(1, 1, 1, 0.85f), Colour(1, 1, 1, 0));
                            }
                            return p.age <= 1600;
                          }};

const TPlainEffect kTemper{40,
                           90,
                           400,
                           1800,
                           [](TParticle& p) {
                             p.position = OnCircle(10);
                             p.velocity = Between(TVec3(-140, -160, 0), TVec3(140, -40, 0));
                             p.scale = Between(0.4f, 0.8f);
                             p.colour = Between({1, 0.3f, 0.2f, 1}, {1, 0.6f, 0.3f, 1});
                           },
                           [](TParticle& p, int ms, float s) {
                             Move(p, s);
                             p.velocity.y += 260 * s;
                             p.age += ms;
                             if (p.age < 700)
                               Fade(p, 0, 700, Colour(1, 0.45f, 0.3f, 1),
                                    Colour(1, 0.45f, 0.3f, 0));
                             // The fade ends at 700 ms but the particle lives to 1100 ms; in
                             // between it keeps the last faded colour.
                             return p.age <= 1100;
                           }};

const TPlainEffect kWind{40,
                         10,
                         1 << 30,
                         0,
                         [](TParticle& p) {
                           p.position = Between(TVec3(-60, -30, 0), TVec3(-40, 20, 0));
                           p.velocity = Between(TVec3(60, -20, 0), TVec3(110, 10, 0));
                           p.scale = Between(0.5f, 0.8f);
                           p.colour = Colour(1, 0.98f, 0.94f, 1);
                         },
                         [](TParticle& p, int ms, float s) {
                           Move(p, s);
                           p.age += ms;
                           // Rotate runs before Oscillate, so the oscillation scales the up vector
                           // that has just been turned.
                           Rotate(p, 1, 3, ms);
                           Oscillate(p, TVec3(0, 1, 0), TVec3(0, 0.8f - 1, 0), 400);
                           if (p.age < 1200)
                             Fade(p, 0, 1200, Colour(1, 0.98f, 0.94f, 1),
                                  Colour(1, 0.98f, 0.94f, 0));
                           return p.age <= 1600;
                         }};

// Pairs a script path in the package with its hand-written counterpart. The benchmark argument
// picks one pair.
struct TShippedEffect {
  const char* file;
  const TPlainEffect& plain;
};
const TShippedEffect kEffects[] = {
    {"fx/pfx_bubbles.lua", kBubbles},
    {"fx/pfx_burst.lua", kBurst},
    {"fx/pfx_burst_big.lua", kBurstBig},
    {"fx/pfx_confetti.lua", kConfetti},
    {"fx/pfx_dance_notes.lua", kDanceNotes},
    {"fx/pfx_fire.lua", kFire},
    {"fx/pfx_fireworks.lua", kFireworks},
    {"fx/pfx_glints.lua", kGlints},
    {"fx/pfx_hearts.lua", kHearts},
    {"fx/pfx_smoke_plume.lua", kSmokePlume},
    {"fx/pfx_steam.lua", kSteam},
    {"fx/pfx_temper.lua", kTemper},
    {"fx/pfx_wind.lua", kWind},
};

// The game's package mounted, with a display for the effects' textures.
struct TPackageRig : TBenchPlatform {
  TPackageRig() {
    // The package link goes into the rig's assets before Start, so the package is there when the
    // platform starts.
    std::filesystem::create_symlink(std::string(TV_GAME_DIR) + "/assets/festravask.tvp",
                                    dir / "assets/festravask.tvp");
    Start(true);
  }
};

void BM_ShippedEffectAgainstPlainLoop(benchmark::State& state) {
  // Declared first, so the rig is destroyed last, after the systems and runs that use its
  // platform.
  TPackageRig rig;
  // The dense range below gives 0 to 12, one index per entry of kEffects.
  const TShippedEffect& effect = kEffects[state.range(0)];
  state.SetLabel(effect.file);
  // Effects with no doneMs never finish by themselves, so they get a fixed span of updates instead
  // of running until done.
  const bool runsOn = effect.plain.doneMs == 0;
  std::unique_ptr<TLuaParticleSystem> system;
  std::unique_ptr<TPlainRun> plain;
  // A system that lives throughout keeps the random generator, as other effects of a level do.
  TLuaParticleSystem keeper;
  int updates = 0;
  CompareInterleavedRounds(
      state,
      [&] {
        // Each engine round gets a fresh system, so every round starts from a new load. Assigning
        // the pointer destroys the previous round's system.
        system = std::make_unique<TLuaParticleSystem>();
        if (!system->Load(effect.file)) state.SkipWithError("the effect does not load");
      },
      [&] {
        updates = 0;
        // Running effects get 3000 / 20 = 150 updates. The others update until IsDone answers
        // true.
        for (int ms = 0; runsOn ? ms < kRunningEffectMs : !system->IsDone(); ms += kStepMs) {
          system->Update(kStepMs);
          ++updates;
        }
      },
      [&] { plain = std::make_unique<TPlainRun>(effect.plain); },
      [&] {
        bool done = false;
        // The loop ends after the first update that answers false, so that update is made and
        // timed too.
        for (int ms = 0; runsOn ? ms < kRunningEffectMs : !done; ms += kStepMs)
          done = !plain->Update(kStepMs);
      });
  // Only the last engine round's count is reported, because updates is reset at the start of each
  // round.
  state.counters["updates"] = updates;
  state.counters["pool"] = effect.plain.pool;
}
// One benchmark instance per shipped effect, labelled with its script path.
BENCHMARK(BM_ShippedEffectAgainstPlainLoop)
    ->DenseRange(0, std::size(kEffects) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
