// A particle system run by an effect script. Each system has a script state of its own, in
// which the particle library is loaded first and then the effect (a file under "fx/" or a
// text of script source). The script sets the pool, the textures and the operators: init
// operators fill each new particle's fields, do operators queued during an update run over
// every live particle in the next Process. An update calls the script's Update directly, and
// the operators the last Process ran are made again by the next update's calls (effects queue
// the same ones every update), so an update allocates nothing of its own.
//
// Script globals: SetNumParticles, _SetTexture, CreateParticles, _Init<Field> and _Do<Field>
// (an operator type name and its argument table), _Do, Process, SetDone, ResetDone,
// _SetBlendMode, RandomRange, RandomFloat; and the friendly forms of the operator calls, which
// take their parameters as they come: Init<Field>(type?, ...) (without a leading type name,
// the field's constant), Do<Field>(type, ...), Do(type, ...) and Gravity(amount). The library
// adds the rest (Spawn, Vec3, Color, NewParticleGenerator, NewTimeout ...). UI thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tvlib/media/ParticleOperators.h"
#include "tvlib/media/TParticleSystem.h"
#include "tvlib/media/TProcessValue.h"
#include "tvlib/script/TLuaBindings.h"
#include "tvlib/script/TScript.h"

class TScriptCode;

class TLuaParticleSystem : public TParticleSystem {
 public:
  // Runs the effect in the given state (null: a new one), which the system then owns.
  explicit TLuaParticleSystem(lua_State* L = nullptr);
  ~TLuaParticleSystem() override;

  // A name with ".lua" is an effect file found along the effect search path; any other
  // text is script source. Then runs "Init();" and clears the done flag. A script its limits
  // stop (TScriptLimits.h) leaves the system done for good, and Load false.
  bool Load(const TString& name) override;
  // Runs the script's Update(ms), then Process(ms).
  void Update(int ms) override;

  void SetAlpha(float alpha);
  float GetAlpha() const { return mAlpha; }
  bool IsDone() const { return mDone; }
  TScript& GetScript() { return mScript; }

  // Creates up to n particles from the free list, each filled by the init operators.
  void CreateParticles(int n);
  // Runs the do list over every live particle, scales their alphas by the system alpha and
  // empties the do list.
  void Process(int ms);

 private:
  // The init slots, in the order a new particle's fields are filled.
  enum InitSlot : int {
    kInitAge,
    kInitUp,
    kInitVelocity,
    kInitPosition,
    kInitFrame,
    kInitScale,
    kInitExtra1,
    kInitColour,
    kInitSpecular,
    kInitSlots
  };

  void RegisterNatives();
  // True, leaving the system done for good, when the last run was stopped by its limits.
  bool StoppedByLimits();
  // An operator of the named type made with the parameters (taken from those the last
  // Process ran when one of its type is there); an unknown name is reported (as the value at
  // stack index 1) and answers null.
  std::unique_ptr<TProcessValue> MakeOperator(lua_State* L, std::string_view type,
                                              const TProcessArgs& args);
  // The type name at stack index 1 (empty without data when it is no text).
  static std::string_view TypeName(lua_State* L);
  // One of those the last Process ran, of the type, or a new one.
  std::unique_ptr<TProcessValue> TakeOperator(const TProcessType& type);
  // Keeps an operator no longer used to be made again (up to kMaxSpare of them).
  void Retire(std::unique_ptr<TProcessValue> op);
  void SetInit(InitSlot slot, std::unique_ptr<TProcessValue> op);
  void QueueDo(std::unique_ptr<TProcessValue> op, int fieldOffset);
  // _Init<Field>(type, table) and _Do<Field>(type, table).
  template <InitSlot Slot>
  int ScriptInit(lua_State* L) {
    SetInit(Slot, MakeOperator(L, TypeName(L), TProcessArgs::Table(L, 2)));
    return 0;
  }
  template <int FieldOffset>
  int ScriptDo(lua_State* L) {
    QueueDo(MakeOperator(L, TypeName(L), TProcessArgs::Table(L, 2)), FieldOffset);
    return 0;
  }
  // Init<Field>(type?, ...) and Do<Field>(type, ...).
  template <InitSlot Slot>
  int ScriptInitWith(lua_State* L) {
    const bool named = lua_type(L, 1) == LUA_TSTRING;
    SetInit(Slot, MakeOperator(L, named ? TypeName(L) : kSlotConstant[Slot],
                               TProcessArgs::Stack(L, named ? 2 : 1)));
    return 0;
  }
  template <int FieldOffset>
  int ScriptDoWith(lua_State* L) {
    QueueDo(MakeOperator(L, TypeName(L), TProcessArgs::Stack(L, 2)), FieldOffset);
    return 0;
  }
  int ScriptGravity(lua_State* L);
  void ReportUnknownType(const TString& name);

  // Natives.
  void ScriptSetNumParticles(int n) { SetNumParticles(n); }
  void ScriptSetTexture(TString name, bool add);
  void ScriptCreateParticles(int n) { CreateParticles(n); }
  void ScriptProcess(int ms) { Process(ms); }
  void ScriptSetDone() { mDone = true; }
  void ScriptResetDone() { mDone = false; }
  void ScriptSetBlendMode(int mode, int layer) { SetBlendMode(mode, layer); }
  int ScriptRandomRange(int lo, int hi);
  float ScriptRandomFloat();

  TScript mScript;
  TLuaBindings mBindings;
  std::shared_ptr<TScriptCode> mCode;  // the loaded effect file
  std::string mEffectFile;             // its name along the search path
  TString mFolder;                     // the loaded effect file's folder, ending in "/"
  // The type an init call without a type name makes, by slot.
  static constexpr std::string_view kSlotConstant[kInitSlots] = {
      "iConstant", "vConstant", "vConstant", "vConstant", "iConstant",
      "fConstant", "fConstant", "cConstant", "cConstant"};

  std::array<std::unique_ptr<TProcessValue>, kInitSlots> mInit;
  std::vector<TDoEntry> mDoList;
  // Operators the last Process ran and init operators replaced, to be made again.
  static constexpr size_t kMaxSpare = 64;
  std::vector<std::unique_ptr<TProcessValue>> mSpare;
  float mAlpha = 1.0f;
  bool mDone = false;
  bool mStopped = false;
};
