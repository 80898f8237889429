// The script side of a particle system: its natives, the operator slots, loading an effect
// and the per-update run of the do list.
#include "tvlib/media/TLuaParticleSystem.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/media/ParticleOperators.h"
#include "tvlib/media/ParticleRandom.h"
#include "tvlib/render/TTexture.h"
#include "tvlib/script/Libs.h"
#include "tvlib/script/TScriptCode.h"
#include "tvlib/script/TScriptLimits.h"

// The particle library, precompiled at build time.
extern const unsigned char kParticlesLibrary[];
extern const size_t kParticlesLibrarySize;

namespace {

// Every family an init slot accepts, by slot.
TProcessClassId SlotFamily(int slot) {
  switch (slot) {
    case 0:  // age
    case 4:  // frame
      return TProcessInt::GetClassId();
    case 1:  // up
    case 2:  // velocity
    case 3:  // position
      return TProcessVec::GetClassId();
    case 5:  // scale
    case 6:  // extra1
      return TProcessFloat::GetClassId();
    default:  // colour, specular
      return TProcessColor::GetClassId();
  }
}

constexpr int kSlotField[] = {kFieldAge,      kFieldUp,     kFieldVelocity,
                              kFieldPosition, kFieldFrame,  kFieldScale,
                              kFieldExtra1,   kFieldColour, kFieldSpecular};

// The type Gravity queues.
const TProcessType& VecAddType() {
  static const TProcessType& type =
      *std::find_if(GetProcessTypes().begin(), GetProcessTypes().end(),
                    [](const TProcessType& t) { return t.id == TVecAdd::GetClassId(); });
  return type;
}

// Effect files whose run their limits stopped (a loop without end, a table without bound).
// Every new system of such an effect would spend the whole budget again (about a second of
// a frozen game each time the effect starts), so for the rest of the run none is started.
std::set<std::string>& OverBudgetEffects() {
  static std::set<std::string> names;
  return names;
}

}  // namespace

TLuaParticleSystem::TLuaParticleSystem(lua_State* L) : mScript(L) {
  ParticleRandom::Acquire();
  luaopen_math(mScript.GetState());
  RegisterNatives();
  mScript.DoLuaString(reinterpret_cast<const char*>(kParticlesLibrary),
                      static_cast<int>(kParticlesLibrarySize));
}

TLuaParticleSystem::~TLuaParticleSystem() {
  ParticleRandom::Release();
}

bool TLuaParticleSystem::Load(const TString& name) {
  if (!strstr(name.c_str(), ".lua")) {
    mScript.DoLuaString(name.c_str(), static_cast<int>(name.Length()));
  } else {
    if (!FileExists(name)) return false;
    const char* slash = strrchr(name.c_str(), '/');
    mFolder =
        slash ? TString(name.c_str(), static_cast<int>(slash - name.c_str()) + 1) : TString("");
    mCode.reset();
    // The search path: the effect's own folder, then the assets, then the effects.
    const TString candidates[] = {mFolder + name, TString("assets/") + name,
                                  TString("assets/fx/") + name};
    for (const TString& candidate : candidates) {
      if (!FileExists(candidate)) continue;
      mEffectFile = candidate.c_str();
      if (OverBudgetEffects().count(mEffectFile)) {
        mStopped = mDone = true;
        return false;
      }
      if ((mCode = TScriptCode::Get(candidate))) break;
    }
    if (!mCode) return false;
    mScript.DoLuaString(mCode->GetCode().data(), mCode->GetLength());
  }
  if (StoppedByLimits()) return false;
  mScript.DoLuaString("Init();");
  if (StoppedByLimits()) return false;
  mDone = false;
  return true;
}

bool TLuaParticleSystem::StoppedByLimits() {
  const TScriptStop stop = mScript.GetStop();
  if (stop == TScriptStop::kNone) return false;
  mStopped = mDone = true;  // the effect goes with what its script built
  if (stop != TScriptStop::kTermination && !mEffectFile.empty() &&
      OverBudgetEffects().insert(mEffectFile).second)
    DebugLog("The effect %s is not started again in this run", mEffectFile.c_str());
  return true;
}

void TLuaParticleSystem::Update(int ms) {
  if (mStopped) return;
  mScript.CallGlobal("Update", ms);
  if (StoppedByLimits()) return;
  Process(ms);
}

void TLuaParticleSystem::SetAlpha(float alpha) {
  mAlpha = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha;
  if (alpha != alpha) mAlpha = 0.0f;  // NaN
}

void TLuaParticleSystem::CreateParticles(int n) {
  for (int i = 0; i < n; ++i) {
    TParticle* p = TakeFree();
    if (!p) return;
    for (int slot = 0; slot < kInitSlots; ++slot)
      if (mInit[static_cast<size_t>(slot)])
        mInit[static_cast<size_t>(slot)]->Run(*p, kSlotField[slot], 0);
    AddToLayer(p);
  }
}

void TLuaParticleSystem::Process(int ms) {
  static_assert(kMaxBlock <= 64, "an operator gathers a block's kills in 64 bits");
  if (HasLayers()) {
    const float alpha = mAlpha;
    const bool fading = alpha != 1.0f;  // a factor of one leaves every alpha as it is
    auto fade = [alpha](TParticle& p) {
      p.colour.SetAlpha(static_cast<uint8_t>(static_cast<float>(p.colour.GetAlpha()) * alpha));
    };
    // A do list the game's effects run is one loop over the records as they lie; any other
    // runs each operator over a block of particles at a time in list order, and particle by
    // particle when an operator draws random numbers (all operators on one particle before the
    // next).
    if (const TFusedBlock fused = FindFusedBlock(mDoList)) {
      ForEachLiveRun([&](TParticle* records, size_t n) {
        const uint64_t kills = fused(mDoList.data(), records, n, ms);
        if (fading)
          for (size_t i = 0; i < n; ++i)
            if (!(kills >> i & 1)) fade(records[i]);
        return kills;
      });
    } else {
      const bool drawsRandom = std::any_of(mDoList.begin(), mDoList.end(), [](const auto& entry) {
        return entry.first->DrawsRandom();
      });
      ForEachLiveBlock(drawsRandom ? 1 : kMaxBlock,
                       [&](TParticle* const* particles, uint8_t* dead, size_t n) {
                         bool someDead = false;
                         for (auto& [op, field] : mDoList)
                           someDead = op->ApplyBlock(particles, dead, n, field, ms, someDead);
                         if (fading)
                           for (size_t i = 0; i < n; ++i)
                             if (!dead[i]) fade(*particles[i]);
                         return someDead;
                       });
    }
  }
  // Emptied even without layers, so a script that never sets a texture does not grow it.
  for (TDoEntry& entry : mDoList) Retire(std::move(entry.first));
  mDoList.clear();
}

void TLuaParticleSystem::Retire(std::unique_ptr<TProcessValue> op) {
  if (op && mSpare.size() < kMaxSpare) mSpare.push_back(std::move(op));
}

void TLuaParticleSystem::ScriptSetTexture(TString name, bool add) {
  AddTextureLayer(TTexture::Get(mFolder + name, 0), add);
}

int TLuaParticleSystem::ScriptRandomRange(int lo, int hi) {
  return ParticleRandom::RandomRange(lo, hi);
}

float TLuaParticleSystem::ScriptRandomFloat() {
  return ParticleRandom::RandomFloat();
}

std::string_view TLuaParticleSystem::TypeName(lua_State* L) {
  const char* name = lua_tostring(L, 1);  // a number becomes its text, as strings compare
  return name ? std::string_view(name, lua_strlen(L, 1)) : std::string_view();
}

std::unique_ptr<TProcessValue> TLuaParticleSystem::MakeOperator(lua_State* L, std::string_view type,
                                                                const TProcessArgs& args) {
  // Compared as texts up to a first zero byte, as C strings compare (an operator is made for
  // every queued step of every update).
  type = type.substr(0, type.find('\0'));
  const std::vector<TProcessType>& types = GetProcessTypes();
  const auto found = std::find_if(types.begin(), types.end(), [&](const TProcessType& t) {
    return type.data() && type == t.name;
  });
  if (found == types.end()) {
    ReportUnknownType(LuaToString(L, 1));
    return nullptr;
  }
  std::unique_ptr<TProcessValue> op = TakeOperator(*found);
  op->Init(args);
  return op;
}

std::unique_ptr<TProcessValue> TLuaParticleSystem::TakeOperator(const TProcessType& type) {
  for (size_t i = mSpare.size(); i-- > 0;) {
    if (mSpare[i]->TypeId() != type.id) continue;
    std::unique_ptr<TProcessValue> op = std::move(mSpare[i]);
    mSpare[i] = std::move(mSpare.back());
    mSpare.pop_back();
    return op;
  }
  return std::unique_ptr<TProcessValue>(type.create());
}

void TLuaParticleSystem::SetInit(InitSlot slot, std::unique_ptr<TProcessValue> op) {
  if (!op) return;
  // An operator of another family leaves the slot empty.
  if (!op->IsKindOf(SlotFamily(slot))) {
    Retire(std::move(op));
    op = nullptr;
  }
  Retire(std::exchange(mInit[slot], std::move(op)));
}

void TLuaParticleSystem::QueueDo(std::unique_ptr<TProcessValue> op, int fieldOffset) {
  if (op) mDoList.emplace_back(std::move(op), fieldOffset);
}

int TLuaParticleSystem::ScriptGravity(lua_State* L) {
  // As DoVelocity("vAdd", Vec3(0, amount, 0)) would queue it, without the table.
  const float amount = lua_isnil(L, 1) ? 0.0f : static_cast<float>(lua_tonumber(L, 1));
  std::unique_ptr<TProcessValue> op = TakeOperator(VecAddType());
  static_cast<TVecAdd&>(*op).SetRate(TVec3(0.0f, amount, 0.0f));
  QueueDo(std::move(op), kFieldVelocity);
  return 0;
}

void TLuaParticleSystem::ReportUnknownType(const TString& name) {
  // The name reaches _ALERT as a value, never as script text.
  lua_State* L = mScript.GetState();
  const int top = lua_gettop(L);
  lua_pushstring(L, "_ALERT");
  lua_gettable(L, LUA_GLOBALSINDEX);
  if (lua_isfunction(L, -1)) {
    PushLuaString(L, TString("Type not found: ") + name);
    TScriptLimits::Call(L, 1, 0, 0);
  } else {
    DebugLog("Type not found: %s", name.c_str());
  }
  lua_settop(L, top);
}
