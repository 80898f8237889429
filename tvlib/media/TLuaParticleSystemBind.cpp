// The particle system's script functions, globals of its own script: the count, texture and
// blend mode, the creation of particles, the initialisers and operators (_Init..., _Do...
// with an argument table, Init..., Do... and Gravity with their parameters as they come), the
// processing step, the done flag and random numbers.
#include "tvlib/media/TLuaParticleSystem.h"

// Registers each script function in kFunctions by name as a global of this system's own script.
// Each name calls its paired member function on this instance.
void TLuaParticleSystem::RegisterNatives() {
  // This is the state of mScript, so the names are added to this system's script and to no other.
  lua_State* L = mScript.GetState();
  using S = TLuaParticleSystem;
  // The table is built once for all instances because it holds only names and member pointers. The
  // Init names instantiate their template with a kInit constant, and the Do names with a field
  // offset from TParticleField. "_Do" and "_DoPosition" bind the same instance, as do "Do" and
  // "DoPosition", so an operator named without a field works on the position. The script names
  // spell Color where the constants spell Colour.
  static constexpr TLuaMemberReg<S> kFunctions[] = {
      {"SetNumParticles", BindMember<&S::ScriptSetNumParticles>},
      {"_SetTexture", BindMember<&S::ScriptSetTexture>},
      {"CreateParticles", BindMember<&S::ScriptCreateParticles>},
      {"_InitAge", BindMember<&S::ScriptInit<kInitAge>>},
      {"_InitUp", BindMember<&S::ScriptInit<kInitUp>>},
      {"_InitVelocity", BindMember<&S::ScriptInit<kInitVelocity>>},
      {"_InitPosition", BindMember<&S::ScriptInit<kInitPosition>>},
      {"_InitFrame", BindMember<&S::ScriptInit<kInitFrame>>},
      {"_InitScale", BindMember<&S::ScriptInit<kInitScale>>},
      {"_InitExtra1", BindMember<&S::ScriptInit<kInitExtra1>>},
      {"_InitColor", BindMember<&S::ScriptInit<kInitColour>>},
      {"_InitSpecular", BindMember<&S::ScriptInit<kInitSpecular>>},
      {"_Do", BindMember<&S::ScriptDo<kFieldPosition>>},
      {"_DoAge", BindMember<&S::ScriptDo<kFieldAge>>},
      {"_DoUp", BindMember<&S::ScriptDo<kFieldUp>>},
      {"_DoVelocity", BindMember<&S::ScriptDo<kFieldVelocity>>},
      {"_DoPosition", BindMember<&S::ScriptDo<kFieldPosition>>},
      {"_DoFrame", BindMember<&S::ScriptDo<kFieldFrame>>},
      {"_DoScale", BindMember<&S::ScriptDo<kFieldScale>>},
      {"_DoColor", BindMember<&S::ScriptDo<kFieldColour>>},
      {"_DoSpecular", BindMember<&S::ScriptDo<kFieldSpecular>>},
      {"Process", BindMember<&S::ScriptProcess>},
      {"SetDone", BindMember<&S::ScriptSetDone>},
      {"ResetDone", BindMember<&S::ScriptResetDone>},
      {"_SetBlendMode", BindMember<&S::ScriptSetBlendMode>},
      {"RandomRange", BindMember<&S::ScriptRandomRange>},
      {"RandomFloat", BindMember<&S::ScriptRandomFloat>},
      {"InitAge", BindMember<&S::ScriptInitWith<kInitAge>>},
      {"InitFrame", BindMember<&S::ScriptInitWith<kInitFrame>>},
      {"InitUp", BindMember<&S::ScriptInitWith<kInitUp>>},
      {"InitVelocity", BindMember<&S::ScriptInitWith<kInitVelocity>>},
      {"InitPosition", BindMember<&S::ScriptInitWith<kInitPosition>>},
      {"InitScale", BindMember<&S::ScriptInitWith<kInitScale>>},
      {"InitExtra1", BindMember<&S::ScriptInitWith<kInitExtra1>>},
      {"InitColor", BindMember<&S::ScriptInitWith<kInitColour>>},
      {"InitSpecular", BindMember<&S::ScriptInitWith<kInitSpecular>>},
      {"Do", BindMember<&S::ScriptDoWith<kFieldPosition>>},
      {"DoAge", BindMember<&S::ScriptDoWith<kFieldAge>>},
      {"DoUp", BindMember<&S::ScriptDoWith<kFieldUp>>},
      {"DoVelocity", BindMember<&S::ScriptDoWith<kFieldVelocity>>},
      {"DoPosition", BindMember<&S::ScriptDoWith<kFieldPosition>>},
      {"DoFrame", BindMember<&S::ScriptDoWith<kFieldFrame>>},
      {"DoScale", BindMember<&S::ScriptDoWith<kFieldScale>>},
      {"DoColor", BindMember<&S::ScriptDoWith<kFieldColour>>},
      {"DoSpecular", BindMember<&S::ScriptDoWith<kFieldSpecular>>},
      {"Gravity", BindMember<&S::ScriptGravity>},
  };
  // The instance is passed here, alongside a table that names none.
  mBindings.Bind(L, this, kFunctions);
}
