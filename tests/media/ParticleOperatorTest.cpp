// Particle operators: what each computes for given parameters (one seeded table over every
// operator), the key walks, the guards on degenerate parameters, and the shared generator
// against its published sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "tvlib/media/ParticleOperators.h"
#include "tvlib/media/ParticleRandom.h"
#include "tvlib/media/TMersenneTwister.h"
#include "tvlib/script/TScript.h"

namespace {

// Operators made the way scripts make them: a type name and an argument table in Lua.
class Operators : public ::testing::Test {
 protected:
  std::unique_ptr<TProcessValue> Make(const char* type, const char* args) {
    for (const TProcessType& t : GetProcessTypes()) {
      if (t.name == type) {
        std::unique_ptr<TProcessValue> op(t.create());
        mScript.DoLuaString((TString("gArgs = ") + args).c_str());
        lua_State* L = mScript.GetState();
        lua_pushstring(L, "gArgs");
        lua_gettable(L, LUA_GLOBALSINDEX);
        op->Init(TProcessArgs::Table(L, lua_gettop(L)));
        lua_pop(L, 1);
        return op;
      }
    }
    ADD_FAILURE() << "no operator " << type;
    return nullptr;
  }
  TScript mScript;
};

TParticle ParticleAged(int age) {
  TParticle p{};
  p.age = age;
  p.scale = 1;
  return p;
}

TEST_F(Operators, KeyWalksInterpolateAndHoldAfterTheLastKey) {
  auto scale = Make("fScale", "{1, 1000, 3}");
  TParticle p = ParticleAged(250);
  scale->Run(p, kFieldScale, 0);
  EXPECT_FLOAT_EQ(p.scale, 1.5f);
  p = ParticleAged(1000);
  p.scale = 7;
  scale->Run(p, kFieldScale, 0);
  EXPECT_FLOAT_EQ(p.scale, 7) << "after the last key the field is left alone";

  auto stopped = Make("fScale", "{1, 1000, 3, 0, 9}");  // a zero duration ends the list at 3
  p = ParticleAged(1500);
  p.scale = 7;
  stopped->Run(p, kFieldScale, 0);
  EXPECT_FLOAT_EQ(p.scale, 7);

  auto fade = Make("cFade", "{{1, 1, 1, 1}, 1000, {0, 0, 0, 0}}");
  p = ParticleAged(500);
  fade->Run(p, kFieldColour, 0);
  EXPECT_EQ(p.colour.GetAlpha(), 127);
  EXPECT_EQ(p.colour.GetRed(), 127);
  // Each channel between its own keys (255, 127, 0, 255 to 0, 255, 255, 51), a quarter in.
  auto channels = Make("cFade", "{{1, 0.5, 0, 1}, 1000, {0, 1, 1, 0.2}}");
  p = ParticleAged(250);
  channels->Run(p, kFieldColour, 0);
  EXPECT_EQ(p.colour.GetValue(),
            TColor32(uint8_t{191}, uint8_t{159}, uint8_t{63}, uint8_t{204}).GetValue());
}

// Key lists against the straightforward formula at every age, across segment boundaries and
// past the last key: from + (to - from) * (t / duration) in floats, a colour channel then
// truncated to its low byte. Channels rise and fall at different rates.
TEST_F(Operators, KeyListsFollowTheFormulaAtEveryAge) {
  struct Key {
    float value;
    uint8_t red, green, blue, alpha;
    int duration;  // to the next key
  };
  const Key keys[] = {
      {0.3f, 255, 127, 0, 63, 1000}, {2.7f, 0, 191, 255, 255, 37}, {-1.1f, 127, 0, 63, 0, 0}};
  auto scale = Make("fScale", "{0.3, 1000, 2.7, 37, -1.1}");
  auto fade = Make("cFade", "{{1, 0.5, 0, 0.25}, 1000, {0, 0.75, 1, 1}, 37, {0.5, 0, 0.25, 0}}");
  auto channel = [](uint8_t from, uint8_t to, float f) {
    return uint8_t(int(float(from) + (float(to) - float(from)) * f) & 0xFF);
  };
  for (int age = 0; age < 1100; ++age) {
    TParticle p = ParticleAged(age);
    p.scale = 9;
    p.colour = TColor32(0x12345678u);
    float expectedScale = 9;
    TColor32 expectedColour(0x12345678u);
    int t = age;
    for (size_t k = 0; k + 1 < std::size(keys); t -= keys[k].duration, ++k) {
      if (t >= keys[k].duration) continue;
      const Key& a = keys[k];
      const Key& b = keys[k + 1];
      const float f = float(t) / float(a.duration);
      expectedScale = a.value + (b.value - a.value) * f;
      expectedColour = TColor32(channel(a.red, b.red, f), channel(a.green, b.green, f),
                                channel(a.blue, b.blue, f), channel(a.alpha, b.alpha, f));
      break;
    }
    scale->Run(p, kFieldScale, 0);
    fade->Run(p, kFieldColour, 0);
    ASSERT_EQ(p.scale, expectedScale) << "age " << age;
    ASSERT_EQ(p.colour.GetValue(), expectedColour.GetValue()) << "age " << age;
  }
}

// A stretch between equal keys holds the key's value (a negative zero turns positive, as the
// formula makes it), and particles of the same age, one after another or not, get the same.
TEST_F(Operators, KeysThatHoldAndAgesThatRepeat) {
  const char* negativeZero = "(function() local z = 0 return -z end)()";
  auto scale = Make(
      "fScale",
      (TString("{2, 100, 2, 50, ") + negativeZero + ", 30, " + negativeZero + ", 20, 5}").c_str());
  auto fade = Make("cFade", "{{1, 0.5, 0, 0.25}, 100, {1, 0.5, 0, 0.25}, 50, {0, 1, 1, 1}}");
  auto formula = [](int age) {
    if (age < 100) return 2.0f;
    if (age < 150) return 2.0f + (-0.0f - 2.0f) * (float(age - 100) / 50.0f);
    if (age < 180) return -0.0f + 0.0f * (float(age - 150) / 30.0f);
    return -0.0f + 5.0f * (float(age - 180) / 20.0f);
  };
  for (int age : {0, 0, 99, 50, 50, 100, 149, 150, 150, 165, 179, 180, 199, 50, 199}) {
    TParticle p = ParticleAged(age);
    scale->Run(p, kFieldScale, 0);
    fade->Run(p, kFieldColour, 0);
    EXPECT_EQ(p.scale, formula(age)) << age;
    EXPECT_FALSE(std::signbit(p.scale)) << age;
    if (age < 100) {
      EXPECT_EQ(p.colour.GetValue(), TColor32(1.0f, 0.5f, 0.0f, 0.25f).GetValue()) << age;
    }
  }
}

TEST_F(Operators, WholeParticleJudgements) {
  struct Case {
    const char* type;
    const char* args;
    int age;
    float y;
    bool lives;
  } cases[] = {
      {"expire", "{1000}", 1000, 0, true},
      {"expire", "{1000}", 1001, 0, false},
      {"clipy", "{600}", 0, 600.0f, true},
      {"clipy", "{600}", 0, 600.5f, false},
  };
  for (const Case& c : cases) {
    auto op = Make(c.type, c.args);
    TParticle p = ParticleAged(c.age);
    p.position.y = c.y;
    EXPECT_EQ(op->Run(p, kFieldPosition, 0), c.lives) << c.type << " age " << c.age << " y " << c.y;
  }
}

TEST_F(Operators, MotionAndRotation) {
  auto move = Make("move", "{}");
  TParticle p = ParticleAged(0);
  p.velocity = TVec3(100, -50, 0);
  move->Run(p, kFieldPosition, 500);
  EXPECT_FLOAT_EQ(p.position.x, 50);
  EXPECT_FLOAT_EQ(p.position.y, -25);

  auto gravity = Make("vAdd", "{{0, 200, 0}}");
  gravity->Run(p, kFieldVelocity, 250);
  EXPECT_FLOAT_EQ(p.velocity.y, 0);

  // b = 0: extra1 plays no part; a quarter turn in 250 ms at one turn a second.
  auto rotate = Make("vRotate", "{1, 0}");
  p.extra1 = 5;
  p.up = TVec3(0, -1, 0);
  rotate->Run(p, kFieldUp, 250);
  EXPECT_NEAR(p.up.x, -1, 1e-6);
  EXPECT_NEAR(p.up.y, 0, 1e-6);
}

TEST_F(Operators, DegenerateParametersLeaveTheFieldUnchanged) {
  TParticle p = ParticleAged(3);
  p.up = TVec3(0.5f, 0.25f, 0);
  Make("vOscillate", "{{1, 1, 1}, {2, 2, 2}, 1}")->Run(p, kFieldUp, 0);
  EXPECT_EQ(p.up.x, 0.5f);
  Make("vNormalizeVelocity", "{{1, 1, 1}}")->Run(p, kFieldUp, 0);  // velocity is zero
  EXPECT_EQ(p.up.y, 0.25f);
  p.colour = TColor32(0x11223344u);
  Make("cSelect", "{}")->Run(p, kFieldColour, 0);
  EXPECT_EQ(p.colour.GetValue(), 0x11223344u);
  p.up = TVec3(0, 0, 0);
  Make("vRotate", "{1, 2}")->Run(p, kFieldUp, 100);
  EXPECT_EQ(p.up.x, 0.0f);
  EXPECT_EQ(p.up.y, 0.0f);
}

TEST_F(Operators, RangesStayInsideTheirBounds) {
  ParticleRandom::Acquire();
  auto range = Make("iRange", "{1, 3}");
  bool seen[4] = {};
  for (int i = 0; i < 300; ++i) {
    TParticle p = ParticleAged(0);
    range->Run(p, kFieldFrame, 0);
    ASSERT_GE(p.frame, 1);
    ASSERT_LE(p.frame, 3);
    seen[p.frame] = true;
  }
  EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
  EXPECT_EQ(ParticleRandom::RandomRange(5, 5), 5);
  EXPECT_EQ(ParticleRandom::RandomRange(9, 2), 9) << "a high bound below the low one answers low";
  ParticleRandom::Release();
}

// A field of a particle as numbers: a vector's x, y, z; a colour's alpha, red, green, blue.
std::vector<double> FieldValues(const TParticle& p, TParticleField field) {
  auto vec = [](const TVec3& v) { return std::vector<double>{v.x, v.y, v.z}; };
  switch (field) {
    case kFieldPosition:
      return vec(p.position);
    case kFieldVelocity:
      return vec(p.velocity);
    case kFieldUp:
      return vec(p.up);
    case kFieldColour:
      return {double(p.colour.GetAlpha()), double(p.colour.GetRed()), double(p.colour.GetGreen()),
              double(p.colour.GetBlue())};
    case kFieldScale:
      return {p.scale};
    case kFieldAge:
      return {double(p.age)};
    case kFieldFrame:
      return {double(p.frame)};
    default:
      return {};
  }
}

// Every operator's formula on a seeded generator: u[0], u[1] ... are its draws in order.
TEST_F(Operators, EachOperatorComputesItsFormula) {
  constexpr uint32_t kSeed = 5489u;
  TMersenneTwister reference(kSeed);
  std::vector<double> u;
  for (int i = 0; i < 4; ++i) u.push_back(static_cast<float>(reference.Next() * 0x1p-32));
  const double pi = 3.14159265358979323846;
  struct Case {
    const char* type;
    const char* args;
    TParticleField field;
    int ms;
    std::function<void(TParticle&)> setUp;
    std::vector<double> expected;
  };
  const auto none = [](TParticle&) {};
  const Case cases[] = {
      {"vConstant", "{{1, 2, 3}}", kFieldPosition, 0, none, {1, 2, 3}},
      {"vRange",
       "{{0, 0, 5}, {10, 20, 35}}",
       kFieldPosition,
       0,
       none,
       {10 * u[2], 20 * u[1], 5 + 30 * u[0]}},
      {"iConstant", "{7}", kFieldFrame, 0, none, {7}},
      {"iAge", "{}", kFieldAge, 40, [](TParticle& p) { p.age = 100; }, {140}},
      {"iRange", "{1, 3}", kFieldFrame, 0, none, {1 + std::trunc(u[0] * 3)}},
      {"cConstant", "{{1, 0.5, 0, 0.25}}", kFieldColour, 0, none, {63, 255, 127, 0}},
      {"cRange",
       "{{0, 0, 0, 0}, {1, 1, 1, 1}}",
       kFieldColour,
       0,
       none,
       {std::trunc(u[0] * 256), std::trunc(u[1] * 256), std::trunc(u[2] * 256),
        std::trunc(u[3] * 256)}},
      // u[0] is 0.81...: the third colour.
      {"cSelect",
       "{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}",
       kFieldColour,
       0,
       none,
       {255, 0, 0, 255}},
      {"fConstant", "{2.5}", kFieldScale, 0, none, {2.5}},
      {"fRange", "{1, 3}", kFieldScale, 0, none, {1 + 2 * u[0]}},
      {"vNormalizeVelocity",
       "{{2, 3, 4}}",
       kFieldUp,
       0,
       [](TParticle& p) { p.velocity = TVec3(3, -4, 9); },
       {-1.2, 2.4, 0}},
      {"vRadius",
       "{5, {10, 20, 30}}",
       kFieldPosition,
       0,
       none,
       {10 + 5 * std::cos(2 * pi * u[0]), 20 + 5 * std::sin(2 * pi * u[0]), 30}},
      {"vOscillate",
       "{{1, 1, 1}, {3, 5, 7}, 101}",
       kFieldUp,
       0,
       [](TParticle& p) {
         p.up = TVec3(0.5f, 1, 2);
         p.age = 151;  // (151 mod 101) / 100 = half a period: cos = -1
       },
       {1 - 0.5 * 2, 1 - 1 * 4, 1 - 2}},
      {"vAdd",
       "{{10, -20, 0}}",
       kFieldVelocity,
       500,
       [](TParticle& p) { p.velocity = TVec3(1, 1, 1); },
       {6, -9, 1}},
      {"vRotate",
       "{1, 3}",
       kFieldUp,
       125,
       [](TParticle& p) {
         p.extra1 = 0.5f;  // 0.5 x (3 - 1) + 1 = 2 turns a second: a quarter in 125 ms
         p.up = TVec3(2, 0, 7);
       },
       {0, -1, 7}},
      {"move",
       "{}",
       kFieldPosition,
       100,
       [](TParticle& p) {
         p.position = TVec3(1, 2, 3);
         p.velocity = TVec3(10, 20, 30);
       },
       {2, 4, 6}},
      {"fScale", "{0, 100, 10, 100, 20}", kFieldScale, 0, [](TParticle& p) { p.age = 150; }, {15}},
      {"cFade",
       "{{1, 1, 1, 1}, 1000, {0, 0, 0, 0}, 1000, {1, 0, 0.5, 1}}",
       kFieldColour,
       0,
       [](TParticle& p) { p.age = 1500; },
       {127, 127, 0, 63}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ParticleRandom::SetSeedForTests(kSeed);
    ParticleRandom::Acquire();
    auto op = Make(c.type, c.args);
    TParticle p = ParticleAged(0);
    c.setUp(p);
    EXPECT_TRUE(op->Run(p, c.field, c.ms));
    const std::vector<double> got = FieldValues(p, c.field);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4) << i;
    ParticleRandom::Release();
  }
  ParticleRandom::SetSeedForTests(std::nullopt);
}

// The do lists the game's effects queue run as one loop; it leaves every record and every mark
// as running the operators over the block one after another does: particles killed by the
// expiry, ages inside and past every key, and runs of equal ages among lone ones.
TEST_F(Operators, FusedDoListsMatchTheOperatorsOneByOne) {
  struct Step {
    const char* type;
    const char* args;
    TParticleField field;
  };
  const Step move{"move", "{}", kFieldPosition}, gravity{"vAdd", "{{0, 160, 0}}", kFieldVelocity},
      age{"iAge", "{}", kFieldAge}, expire{"expire", "{1400}", kFieldPosition},
      fade{"cFade", "{{1, 1, 1, 1}, 900, {1, 1, 1, 1}, 500, {0.2, 0.4, 1, 0}}", kFieldColour},
      scale{"fScale", "{0.5, 700, 1.5, 300, 0.25}", kFieldScale},
      rotate{"vRotate", "{-0.5, 0.5}", kFieldUp},
      oscillate{"vOscillate", "{{0, -1, 0}, {0.3, -1, 0}, 400}", kFieldUp};
  const std::vector<std::vector<Step>> lists = {
      {move, gravity, age, fade, expire},
      {move, gravity, age, rotate, fade, expire},
      {move, age, scale, fade, expire},
      {move, age, oscillate, fade, expire},
      {move, age, fade, oscillate, expire},
      {move, age, rotate, oscillate, fade, expire},
      {age, fade, expire},
  };
  constexpr size_t kCount = 150;  // two full blocks and part of a third
  std::mt19937 random(7);
  auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  std::vector<TParticle> records(kCount);
  for (size_t i = 0; i < kCount; ++i) {
    TParticle& p = records[i];
    p.position = TVec3(uniform(-300, 300), uniform(-200, 200), 0);
    p.velocity = TVec3(uniform(-120, 120), uniform(-160, 40), 0);
    p.up = TVec3(uniform(-1, 1), uniform(-1, 1), 0);
    p.extra1 = uniform(0, 1);
    p.scale = 1;
    p.colour = TColor32(0x80ff8040u);
    // Runs of equal ages as births make them, with lone ones among them and some past the end.
    p.age = i % 7 == 0 ? static_cast<int>(random() % 1600) : static_cast<int>(i / 10) * 100;
  }
  for (const std::vector<Step>& steps : lists) {
    std::vector<TDoEntry> list;
    for (const Step& step : steps) list.emplace_back(Make(step.type, step.args), step.field);
    const TFusedBlock fused = FindFusedBlock(list);
    ASSERT_NE(fused, nullptr) << steps.size() << " steps from " << steps[0].type;
    std::vector<TParticle> byOperator = records, together = records;
    for (size_t start = 0; start < kCount; start += 64) {
      const size_t n = std::min<size_t>(64, kCount - start);
      std::vector<TParticle*> a;
      for (size_t i = start; i < start + n; ++i) a.push_back(&byOperator[i]);
      uint8_t deadA[64] = {};
      bool someDead = false;
      for (auto& [op, field] : list)
        someDead = op->ApplyBlock(a.data(), deadA, n, field, 20, someDead);
      const uint64_t kills = fused(list.data(), together.data() + start, n, 20);
      EXPECT_EQ(kills != 0, someDead);
      for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(kills >> i & 1, deadA[i]) << "particle " << start + i;
    }
    EXPECT_EQ(std::memcmp(byOperator.data(), together.data(), kCount * sizeof(TParticle)), 0)
        << steps.size() << " steps from " << steps[0].type;
  }
  // A list that draws random numbers, or one in another order, runs operator by operator.
  std::vector<TDoEntry> drawing, reordered;
  drawing.emplace_back(Make("move", "{}"), kFieldPosition);
  drawing.emplace_back(Make("vRange", "{{0, 0, 0}, {1, 1, 1}}"), kFieldVelocity);
  reordered.emplace_back(Make("expire", "{1400}"), kFieldPosition);
  reordered.emplace_back(Make("iAge", "{}"), kFieldAge);
  EXPECT_EQ(FindFusedBlock(drawing), nullptr);
  EXPECT_EQ(FindFusedBlock(reordered), nullptr);
}

TEST(MersenneTwister, MatchesThePublishedSequences) {
  TMersenneTwister bySeed(5489u);
  for (uint32_t expected : {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u})
    EXPECT_EQ(bySeed.Next(), expected);
  TMersenneTwister byArray;
  const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
  byArray.SeedArray(key, 4);
  for (uint32_t expected : {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u})
    EXPECT_EQ(byArray.Next(), expected);
}

// Every word of several refills, against the standard library's generator of the same
// definition (its 10,000th output from the default seed is 4123659995).
TEST(MersenneTwister, MatchesTheStandardGeneratorAcrossRefills) {
  for (uint32_t seed : {5489u, 1u, 0xdeadbeefu}) {
    TMersenneTwister ours(seed);
    std::mt19937 standard(seed);
    uint32_t last = 0;
    for (int i = 0; i < 10000; ++i) {
      last = ours.Next();
      ASSERT_EQ(last, standard()) << "seed " << seed << ", output " << i;
    }
    if (seed == 5489u) {
      EXPECT_EQ(last, 4123659995u);
    }
  }
}

}  // namespace
