// Particle operators: objects that set or change one field of a particle record, or judge a
// whole particle. An effect script names an operator type and gives its parameters as an
// argument table; the particle system uses it once per new particle (init) or on every live
// particle each update (do), where an answer of false kills the particle.
//
// Five families share the base: operators on a vector, float, colour or integer field (the
// offset names it) and operators on the whole particle (which ignore the offset). A family's
// class identity lets the particle system check that an init slot gets an operator of the
// field's type.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "tvlib/media/TParticle.h"
#include "tvlib/script/Api.h"

// The parameters an operator is made with, by position from 1: the items of an argument table
// (what _InitColor, _DoScale ... take), or the values on the script's stack from an index to
// the top (what InitColor, DoScale ... take, as they came: no table is built for them). Stack
// indices are absolute.
class TProcessArgs {
 public:
  // The items of the value at stack index `table`, read as the script reads a table's items.
  static TProcessArgs Table(lua_State* L, int table) { return TProcessArgs(L, table, 0); }
  // The values from stack index `first` on; those past the top read as nil.
  static TProcessArgs Stack(lua_State* L, int first) { return TProcessArgs(L, 0, first); }
  lua_State* GetState() const { return mL; }
  // Pushes parameter k.
  void Push(int k) const;

 private:
  TProcessArgs(lua_State* L, int table, int first) : mL(L), mTable(table), mFirst(first) {}
  lua_State* mL;
  int mTable, mFirst;
};

// A class's identity: the address of a tag private to the class.
using TProcessClassId = const void*;

// The time one step covers, in the forms operators take it: worked out once per block rather
// than once per particle.
struct TProcessTime {
  explicit TProcessTime(int ms_) : ms(ms_), seconds(static_cast<float>(ms_) / 1000.0f) {}
  int ms;
  float seconds;
};

class TProcessValue {
 public:
  static TProcessClassId GetClassId();
  virtual bool IsKindOf(TProcessClassId id) const { return id == GetClassId(); }
  virtual ~TProcessValue() = default;
  // The step on one particle over `ms` milliseconds (0 when a new particle is filled); false
  // kills the particle.
  bool Run(TParticle& p, int fieldOffset, int ms) {
    return Apply(p, fieldOffset, TProcessTime(ms));
  }
  // Reads the parameters, every one (an operator is made again this way for the next update).
  virtual void Init(const TProcessArgs& args) = 0;
  virtual bool Apply(TParticle& p, int fieldOffset, const TProcessTime& time) = 0;
  // Apply on each particle of a block (at most 64) that is not dead yet, marking those it
  // kills; someDead tells whether any is dead already, and the answer whether any is dead now.
  // Every operator type's loop comes from TV_PROCESS_OPERATOR, which calls its Apply directly.
  virtual bool ApplyBlock(TParticle* const* particles, uint8_t* dead, size_t n, int fieldOffset,
                          int ms, bool someDead) = 0;
  // The identity of the operator's own type (its class's GetClassId).
  virtual TProcessClassId TypeId() const = 0;
  // Whether Apply draws from the shared random generator: then the order in which particles
  // run it decides which draw each one gets.
  virtual bool DrawsRandom() const { return false; }
};

// Declares a class's identity and its IsKindOf over its base's.
#define TV_PROCESS_CLASS(Class, Base)                       \
 public:                                                    \
  static TProcessClassId GetClassId() {                     \
    static const char tag = 0;                              \
    return &tag;                                            \
  }                                                         \
  bool IsKindOf(TProcessClassId id) const override {        \
    return id == Class::GetClassId() || Base::IsKindOf(id); \
  }

// A block's particle i: through a list of pointers, or records side by side.
inline TParticle& ParticleAt(TParticle* const* particles, size_t i) {
  return *particles[i];
}
inline TParticle& ParticleAt(TParticle* records, size_t i) {
  return records[i];
}

// The loop over a block of particles of one operator or of a whole do list: the operators
// taken one after another on each particle, the first that kills it ending its turn; the kills
// gather in a register (bit i for particle i, so n is at most 64). The operators come as
// restrict pointers, as nothing else reaches them while the loop runs: their parameters stay in
// registers while the particles' fields are stored.
template <class Particles, class... Operators, size_t... I>
[[gnu::noinline, gnu::flatten]] uint64_t BlockKills(std::index_sequence<I...>, Particles particles,
                                                    size_t n, const TProcessTime time,
                                                    const std::array<int, sizeof...(I)> fields,
                                                    Operators* __restrict... ops) {
  uint64_t kills = 0;
  for (size_t i = 0; i < n; ++i) {
    TParticle& p = ParticleAt(particles, i);
    kills |= uint64_t{!(ops->Operators::Apply(p, fields[I], time) && ...)} << i;
  }
  return kills;
}

// Sets the marks of the kills BlockKills gathered; answers whether there were any.
inline bool MarkKills(uint64_t kills, uint8_t* dead) {
  for (uint64_t k = kills; k != 0; k &= k - 1) dead[__builtin_ctzll(k)] = 1;
  return kills != 0;
}

// An operator type: its identity, and its block loop over its own Apply, compiled with Apply
// and what it calls inlined (flatten), so that each block runs as one plain loop. Once a
// particle of the block is dead, each is tested before it runs.
#define TV_PROCESS_OPERATOR(Class, Base)                                                        \
  TV_PROCESS_CLASS(Class, Base)                                                                 \
  TProcessClassId TypeId() const override {                                                     \
    return Class::GetClassId();                                                                 \
  }                                                                                             \
  [[gnu::flatten]] bool ApplyBlock(TParticle* const* particles, uint8_t* dead, size_t n,        \
                                   int fieldOffset, int ms, bool someDead) override {           \
    const TProcessTime time(ms);                                                                \
    if (!someDead)                                                                              \
      return MarkKills(                                                                         \
          BlockKills(std::index_sequence<0>{}, particles, n, time, {fieldOffset}, this), dead); \
    for (size_t i = 0; i < n; ++i)                                                              \
      if (!dead[i] && !Class::Apply(*particles[i], fieldOffset, time)) dead[i] = 1;             \
    return true;                                                                                \
  }

class TProcessVec : public TProcessValue {
  TV_PROCESS_CLASS(TProcessVec, TProcessValue)
};

class TProcessFloat : public TProcessValue {
  TV_PROCESS_CLASS(TProcessFloat, TProcessValue)
};

class TProcessColor : public TProcessValue {
  TV_PROCESS_CLASS(TProcessColor, TProcessValue)
};

class TProcessInt : public TProcessValue {
  TV_PROCESS_CLASS(TProcessInt, TProcessValue)
};

// Operators on the whole particle: the field offset plays no part.
class TProcessTask : public TProcessValue {
  TV_PROCESS_CLASS(TProcessTask, TProcessValue)
};

// Parameter readers (positions from 1; anything missing reads 0).
namespace ProcessArgs {
float Number(const TProcessArgs& args, int k);
int Integer(const TProcessArgs& args, int k);
TVec3 Vector(const TProcessArgs& args, int k);
// Components 0..1 scaled by 255 and truncated (outside 0..1 clamped).
TColor32 Colour(const TProcessArgs& args, int k);
bool Has(const TProcessArgs& args, int k);
}  // namespace ProcessArgs
