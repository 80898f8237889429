// Particle systems driven by effect-script text: the pool and free list, layers, init slots,
// the do list, system alpha, the library's generators and time-outs, and the drawn quads.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempDir.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/media/ParticleRandom.h"
#include "tvlib/media/TLuaParticleSystem.h"
#include "tvlib/script/TScriptLimits.h"

namespace {

class Particles : public ::testing::Test {
 protected:
  void SetUp() override { ParticleRandom::SetSeedForTests(5489u); }
  void TearDown() override { ParticleRandom::SetSeedForTests(std::nullopt); }
  void Run(const char* text) { mSystem.GetScript().DoLuaString(text); }
  double Number(const char* expression) {
    Run((TString("gResult = ") + expression).c_str());
    return mSystem.GetScript().GetGlobalNumber("gResult");
  }
  TLuaParticleSystem mSystem;
};

TEST_F(Particles, TextLoadsRunInitAndClearTheDoneFlag) {
  ASSERT_TRUE(mSystem.Load("function Init() SetNumParticles(8) SetDone() gInit = 1 end"));
  EXPECT_EQ(Number("gInit"), 1);
  EXPECT_EQ(mSystem.GetPoolSize(), 8);
  EXPECT_FALSE(mSystem.IsDone()) << "the flag is cleared after Init";
  EXPECT_FALSE(mSystem.Load("fx/no_such_effect.lua"));
}

// An effect whose script runs away is stopped by its budget and is done for good: the effect
// it was building goes.
TEST(ParticleLimits, ARunawayEffectIsStoppedAndDone) {
  SetAssetScriptBudgetForTests(TScriptBudget{1'000'000, 8u << 20});
  TLuaParticleSystem looping;
  EXPECT_FALSE(looping.Load("function Init() while true do end end"));
  EXPECT_TRUE(looping.IsDone());
  TLuaParticleSystem growing;
  ASSERT_TRUE(
      growing.Load("function Init() SetNumParticles(1) end "
                   "function Update() local t = {} for i = 1, 1e9 do t[i] = i end end"));
  EXPECT_FALSE(growing.IsDone());
  growing.Update(20);
  EXPECT_TRUE(growing.IsDone());
  growing.Update(20);  // nothing runs any more
  EXPECT_TRUE(growing.IsDone());
  SetAssetScriptBudgetForTests(std::nullopt);
}

TEST_F(Particles, ParticlesMoveBetweenTheFreeListAndTheirLayer) {
  mSystem.Load("function Init() SetNumParticles(4) SetTexture('a') end");
  mSystem.CreateParticles(3);
  EXPECT_EQ(mSystem.GetLayerParticleCount(0), 3);
  EXPECT_EQ(mSystem.GetFreeCount(), 1);
  mSystem.CreateParticles(5);  // stops when the pool runs out
  EXPECT_EQ(mSystem.GetLayerParticleCount(0), 4);

  // Age the particles differently, then expire the oldest two: they go to the free list's back.
  const auto live = mSystem.GetLayerParticles(0);
  for (size_t i = 0; i < live.size(); ++i) live[i]->age = static_cast<int>(100 * i);
  TParticle* youngest = live[0];
  Run("Do('expire', 150)");
  mSystem.Process(0);
  EXPECT_EQ(mSystem.GetLayerParticleCount(0), 2);
  EXPECT_EQ(mSystem.GetLayerParticles(0)[0], youngest) << "survivors keep their order";
  EXPECT_EQ(mSystem.GetFreeCount(), 2);

  Run("SetTexture('b', true)");
  EXPECT_EQ(mSystem.GetLayerCount(), 2);
  EXPECT_EQ(mSystem.GetLayerParticleCount(0), 2)
      << "adding a layer keeps the first one's particles";
  EXPECT_EQ(mSystem.GetLayerParticleCount(1), 0);
  EXPECT_EQ(mSystem.GetBlendMode(1), 2);
  Run("SetBlendMode(kBlendNormal, 1) SetBlendMode(kBlendOpaque, 7)");
  EXPECT_EQ(mSystem.GetBlendMode(1), 0);

  Run("SetTexture('c')");  // replaces every layer; their particles return to the pool
  EXPECT_EQ(mSystem.GetLayerCount(), 1);
  EXPECT_EQ(mSystem.GetFreeCount(), 4);

  Run("SetNumParticles(0)");
  mSystem.CreateParticles(3);
  EXPECT_EQ(mSystem.GetLayerParticleCount(0), 0);
}

TEST_F(Particles, InitSlotsFillNewParticlesAndRefuseOtherFamilies) {
  mSystem.Load(
      "function Init() SetNumParticles(4) SetTexture('a') "
      "InitPosition(Vec3(10, 20, 0)) InitColor(Color(1, 0, 0, 1)) InitScale(2) end");
  mSystem.CreateParticles(1);
  const TParticle* p = mSystem.GetLayerParticles(0)[0];
  EXPECT_EQ(p->position.x, 10);
  EXPECT_EQ(p->colour.GetValue(), 0xFFFF0000u);
  EXPECT_EQ(p->scale, 2);
  EXPECT_EQ(p->up.y, -1) << "the library's default up";

  Run("InitScale('vConstant', Vec3(1, 2, 3))");  // a vector operator on a float slot
  mSystem.CreateParticles(1);
  EXPECT_EQ(mSystem.GetLayerParticles(0)[1]->scale, 1) << "the slot was emptied";

  Run("InitFrame(3)");  // no such layer: the particle goes back to the pool
  mSystem.CreateParticles(1);
  EXPECT_EQ(mSystem.GetLayerParticleCount(0), 2);
  EXPECT_EQ(mSystem.GetFreeCount(), 2);
}

TEST_F(Particles, UnknownOperatorsAreReportedAsValues) {
  mSystem.Load("function Init() SetNumParticles(1) end");
  Run("gAlerts = '' function _ALERT(m) gAlerts = gAlerts .. m end");
  Run("Do(\"x'); gHacked = 1; --\") DoColor('nope')");
  Run("gResult = gAlerts");
  EXPECT_STREQ(mSystem.GetScript().GetGlobalString("gResult").c_str(),
               "Type not found: x'); gHacked = 1; --Type not found: nope");
  EXPECT_EQ(Number("gHacked or 0"), 0);
}

// The update runs each operator over blocks of particles: across blocks, an operator after
// the one that kills a particle leaves it as it was, and the survivors keep their order (also
// those of a block where nobody goes, after one where some went).
TEST_F(Particles, OperatorsAfterAKillSkipTheDeadAcrossBlocks) {
  constexpr int kCount = 150;  // more than two blocks of 64
  auto killed = [](int i) { return i % 3 == 0 && (i < 64 || i >= 128); };
  mSystem.Load("function Init() SetNumParticles(150) SetTexture('a') end");
  mSystem.CreateParticles(kCount);
  const std::vector<TParticle*> all(mSystem.GetLayerParticles(0).begin(),
                                    mSystem.GetLayerParticles(0).end());
  int kills = 0;
  for (int i = 0; i < kCount; ++i) {
    all[static_cast<size_t>(i)]->age = killed(i) ? 1000 : i;
    kills += killed(i);
  }
  Run("DoAge('iAge') Do('expire', 1000) DoVelocity('vConstant', Vec3(1, 2, 3))");
  mSystem.Process(10);
  const auto live = mSystem.GetLayerParticles(0);
  ASSERT_EQ(live.size(), static_cast<size_t>(kCount - kills));
  EXPECT_EQ(mSystem.GetFreeCount(), kills);
  size_t next = 0;
  for (int i = 0; i < kCount; ++i) {
    const TParticle* p = all[static_cast<size_t>(i)];
    if (killed(i)) {
      EXPECT_EQ(p->age, 1010) << i;  // aged, then killed: the velocity stays
      EXPECT_EQ(p->velocity.y, 0.0f) << i;
    } else {
      ASSERT_LT(next, live.size());
      EXPECT_EQ(live[next++], p) << "survivors keep their order";
      EXPECT_EQ(p->velocity.y, 2.0f) << i;
    }
  }
}

// The operator lists of the game's effects run over the records as they lie in the pool rather
// than layer by layer: they leave every layer's survivors in the order, and with the values, that
// running the list operator by operator in list order gives, over many updates of births and
// deaths at every place in the lists.
TEST(ParticleOrder, EffectListsLeaveEveryLayerAsTheListOrderDoes) {
  auto run = [](const char* operators) {
    TLuaParticleSystem system;
    system.Load("function Init() SetNumParticles(40) SetTexture('a') SetTexture('b', true) end");
    std::vector<std::vector<std::pair<float, int>>> updates;
    for (int update = 0; update < 60; ++update) {
      // Three births an update, into either layer, at ages that end them in another order.
      for (int birth = 0; birth < 3; ++birth) {
        const int id = 3 * update + birth;
        system.GetScript().DoLuaString(
            TString::Format("InitFrame(%d) InitAge(%d) InitPosition(Vec3(%d, 0, 0))",
                            (id * 7 / 3) % 2, (id * 37) % 90, id)
                .c_str());
        system.CreateParticles(1);
      }
      system.GetScript().DoLuaString(operators);
      system.Process(10);
      std::vector<std::pair<float, int>> layers;
      for (int layer = 0; layer < 2; ++layer) {
        for (const TParticle* p : system.GetLayerParticles(layer))
          layers.emplace_back(p->position.x, p->colour.GetAlpha());
        layers.emplace_back(-1.0f, layer);
      }
      updates.push_back(layers);
    }
    return updates;
  };
  const char* kEffectList =
      "DoAge('iAge') DoColor('cFade', Color(1, 1, 1, 1), 120, Color(1, 1, 1, 0)) "
      "Do('expire', 100)";
  // The same list with a step that changes nothing after it, which no effect queues.
  const std::string kOperatorByOperator =
      std::string(kEffectList) + " DoVelocity('vAdd', Vec3(0, 0, 0))";
  EXPECT_EQ(run(kEffectList), run(kOperatorByOperator.c_str()));
}

// Operators that draw random numbers take them particle by particle, all of a particle's
// before the next particle's: the first particle's values do not depend on how many follow.
// (No other system lives meanwhile, so each one seeds the shared generator afresh.)
TEST(ParticleRandomOrder, RandomOperatorsDrawParticleByParticle) {
  auto firstAfterUpdate = [](int count) {
    ParticleRandom::SetSeedForTests(77u);
    TLuaParticleSystem system;
    system.Load("function Init() SetNumParticles(4) SetTexture('a') end");
    system.CreateParticles(count);
    system.GetScript().DoLuaString(
        "DoVelocity('vRange', Vec3(0, 0, 0), Vec3(100, 100, 100)) "
        "DoColor('cRange', Color(0, 0, 0, 0), Color(1, 1, 1, 1))");
    system.Process(10);
    const TParticle* p = system.GetLayerParticles(0)[0];
    return std::make_pair(p->velocity.x, p->colour.GetValue());
  };
  EXPECT_EQ(firstAfterUpdate(1), firstAfterUpdate(4));
  ParticleRandom::SetSeedForTests(std::nullopt);
}

TEST_F(Particles, ProcessScalesAlphaAndAlwaysEmptiesTheDoList) {
  mSystem.Load("function Init() SetNumParticles(2) SetTexture('a') end");
  mSystem.CreateParticles(1);
  mSystem.SetAlpha(1.5f);
  EXPECT_EQ(mSystem.GetAlpha(), 1.0f);
  mSystem.SetAlpha(0.5f);
  mSystem.Process(10);
  EXPECT_EQ(mSystem.GetLayerParticles(0)[0]->colour.GetAlpha(), 127);
  mSystem.Process(10);
  EXPECT_EQ(mSystem.GetLayerParticles(0)[0]->colour.GetAlpha(), 63);
  mSystem.SetAlpha(-1);
  EXPECT_EQ(mSystem.GetAlpha(), 0.0f);

  // Queued in Update, run by the engine's Process after it, then gone.
  Run("function Update(ms) DoAge('iAge') end");
  mSystem.Update(40);
  EXPECT_EQ(mSystem.GetLayerParticles(0)[0]->age, 40);
  mSystem.Process(40);
  EXPECT_EQ(mSystem.GetLayerParticles(0)[0]->age, 40);
}

// Every update makes its operators again (taking them from those the last one ran): each works
// from its own update's parameters only, whether they come as they are or in a table.
TEST_F(Particles, EachUpdateMakesItsOperatorsWithItsOwnParameters) {
  mSystem.Load(
      "function Init() SetNumParticles(1) SetTexture('a') InitAge(500) end gEnd = 1 "
      "function Update(ms) DoColor('cFade', Color(1, 1, 1, 1), 1000, Color(1, 1, 1, gEnd)) "
      "_DoScale('fScale', {1, 1000, gEnd * 4}) Gravity(gEnd * 100) end");
  mSystem.CreateParticles(1);
  const TParticle* p = mSystem.GetLayerParticles(0)[0];
  mSystem.Update(10);  // no operator ages the particle: it stays halfway through both keys
  EXPECT_EQ(p->colour.GetAlpha(), 255);
  EXPECT_FLOAT_EQ(p->scale, 2.5f);
  EXPECT_FLOAT_EQ(p->velocity.y, 1.0f);
  Run("gEnd = 0");
  mSystem.Update(10);
  EXPECT_EQ(p->colour.GetAlpha(), 127);
  EXPECT_FLOAT_EQ(p->scale, 0.5f);
  EXPECT_FLOAT_EQ(p->velocity.y, 1.0f) << "Gravity(0) adds nothing";
}

TEST_F(Particles, GeneratorsAndTimeouts) {
  Run("g = NewParticleGenerator() t = NewTimeout(100)");
  for (int expected : {0, 0, 0, 1}) EXPECT_EQ(Number("g(10, 30)"), expected);
  for (int expected : {0, 0, 0, 1}) EXPECT_EQ(Number("t(50) and 1 or 0"), expected);
  EXPECT_EQ(Number("ParticlesPerSecond == g and 1 or 0"), 1);
}

TEST_F(Particles, QuadsStandUprightCentredHalfAPixelUpAndLeft) {
  mSystem.Load(
      "function Init() SetNumParticles(1) SetTexture('missing') InitPosition(Vec3(10, 20, 0)) end");
  mSystem.CreateParticles(1);
  TParticleVertex v[4];
  mSystem.BuildVertices(0, TVec2(100, 0), v);
  const float expected[4][4] = {{109, 19, 0, 0}, {110, 19, 1, 0}, {109, 20, 0, 1}, {110, 20, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
    EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
    EXPECT_EQ(v[i].u, expected[i][2]);
    EXPECT_EQ(v[i].v, expected[i][3]);
    EXPECT_EQ(v[i].diffuse, 0xFFFFFFFFu);
  }
}

}  // namespace

namespace {

// The two fixture effects, loaded from files through the effect search path.
class EffectFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ParticleRandom::SetSeedForTests(5489u);
    SetProgramFolder(TV_TEST_DATA "/media/");
    ClearFileIndex();
    MountFileSystem();
  }
  void TearDown() override {
    ParticleRandom::SetSeedForTests(std::nullopt);
    ClearFileIndex();
  }
  TTempDir mDir;
};

TEST_F(EffectFiles, ABurstFallsFadesAndEnds) {
  TLuaParticleSystem burst;
  ASSERT_TRUE(burst.Load("fx/pfx_burst.lua"));
  EXPECT_EQ(burst.GetLayerParticleCount(0), 40);
  burst.Update(500);
  ASSERT_EQ(burst.GetLayerParticleCount(0), 40);
  const TParticle* p = burst.GetLayerParticles(0)[0];
  EXPECT_EQ(p->age, 500);
  EXPECT_EQ(p->colour.GetAlpha(), 127);
  burst.Update(501);
  EXPECT_EQ(burst.GetLayerParticleCount(0), 0) << "every spark expired";
  EXPECT_FALSE(burst.IsDone());
  burst.Update(300);  // the time-out reaches zero here and answers on its next call
  EXPECT_FALSE(burst.IsDone());
  burst.Update(20);
  EXPECT_TRUE(burst.IsDone());
}

// An effect file its budget stopped once costs that budget once: every later start of the
// same effect in the run is refused without running it.
TEST_F(EffectFiles, ARunawayEffectFileRunsOnlyOnce) {
  SetAssetScriptBudgetForTests(TScriptBudget{1'000'000, 8u << 20});
  SetLogDirectory(mDir.Path().c_str());
  for (int start = 0; start < 3; ++start) {
    TLuaParticleSystem runaway;
    EXPECT_FALSE(runaway.Load("fx/pfx_runaway.lua"));
    EXPECT_TRUE(runaway.IsDone());
  }
  TLuaParticleSystem burst;
  EXPECT_TRUE(burst.Load("fx/pfx_burst.lua"));  // other effects still start
  SetAssetScriptBudgetForTests(std::nullopt);
  const std::string log = ReadWholeFile(mDir / "logfile.txt");
  size_t stops = 0;
  for (size_t at = log.find("Script stopped"); at != std::string::npos;
       at = log.find("Script stopped", at + 1))
    ++stops;
  EXPECT_EQ(stops, 1u) << log;
  EXPECT_NE(log.find("is not started again"), std::string::npos);
}

TEST_F(EffectFiles, ASteadyEmitterSpawnsAtItsRateUntilItsTimeout) {
  TLuaParticleSystem steady;
  ASSERT_TRUE(steady.Load("fx/pfx_steady.lua"));
  for (int tick = 0; tick < 50; ++tick) steady.Update(20);  // one second
  EXPECT_EQ(steady.GetLayerParticleCount(0), 20);
  for (int tick = 0; tick < 100; ++tick) steady.Update(20);  // spawning stops at two seconds
  const int afterStop = steady.GetLayerParticleCount(0);
  for (int tick = 0; tick < 100; ++tick) steady.Update(20);
  EXPECT_LT(steady.GetLayerParticleCount(0), afterStop);
  EXPECT_EQ(steady.GetLayerParticleCount(0), 0);
}

}  // namespace
