// The particle operators effect scripts name, and the registry of their type names.
//
// Value operators write the field at the offset they are given (vector, float, colour or
// integer); task operators judge the whole particle. Random draws come from the shared
// particle generator. Durations and ages are milliseconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "tvlib/media/TProcessValue.h"

// --- Vector field ----------------------------------------------------------------------
class TVecConstant final : public TProcessVec {
  TV_PROCESS_OPERATOR(TVecConstant, TProcessVec)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  TVec3 mValue;
};

class TVecRange final : public TProcessVec {
  TV_PROCESS_OPERATOR(TVecRange, TProcessVec)
  bool DrawsRandom() const override { return true; }
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  TVec3 mLow, mSpan;
};

// A random point on a circle around a centre.
class TVecRadius final : public TProcessVec {
  TV_PROCESS_OPERATOR(TVecRadius, TProcessVec)
  bool DrawsRandom() const override { return true; }
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  float mRadius = 0;
  TVec3 mCentre;
};

// The reversed direction of travel in the plane, scaled per axis.
class TVecNormalizeVelocity final : public TProcessVec {
  TV_PROCESS_OPERATOR(TVecNormalizeVelocity, TProcessVec)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  TVec3 mScale;
};

// Turns the field's (x, y) at a rate of turns per second set by extra1, then normalises it.
class TVecRotate final : public TProcessVec {
  TV_PROCESS_OPERATOR(TVecRotate, TProcessVec)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  float mBase = 0, mSpan = 0;
};

// The up vector swung by a cosine of the particle's age around a base.
class TVecOscillate final : public TProcessVec {
  TV_PROCESS_OPERATOR(TVecOscillate, TProcessVec)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  TVec3 mBase, mAmplitude;
  int mPeriod = 1;
};

// Adds a rate per second (gravity on the velocity).
class TVecAdd final : public TProcessVec {
  TV_PROCESS_OPERATOR(TVecAdd, TProcessVec)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  // The rate a parameter table {x, y, z} would give.
  void SetRate(const TVec3& rate) { mRate = rate; }
  TVec3 mRate;
};

// --- Key lists -------------------------------------------------------------------------
// The stretch of a key list between two keys: the first key's value, the change to the
// next one's, and its length in milliseconds (the value at t into it is from + change * t /
// duration).
template <class Value>
struct TKeySegment {
  Value from;
  Value change;
  int duration;
  bool still;  // from and the next key are the same: the value holds without arithmetic
};

// The value a key list gave at the last age asked for. Particles made in the same update share
// their age ever after, and lie side by side in their list, so a run of them asks for the same
// age: the value is worked out once for the run.
template <class Value>
class TLastAtAge {
 public:
  // The value at `age`, from compute(&value) (false: none, the field stays) when the age is
  // not the last one asked for; null when there is none.
  template <class Compute>
  const Value* At(int age, Compute compute) {
    if (age != mAge) {
      mAge = age;
      mFound = compute(&mValue);
    }
    return mFound ? &mValue : nullptr;
  }

 private:
  int64_t mAge = INT64_MIN;  // below every age: nothing asked yet
  bool mFound = false;
  Value mValue{};
};

// --- Float field -----------------------------------------------------------------------
class TFloatConstant final : public TProcessFloat {
  TV_PROCESS_OPERATOR(TFloatConstant, TProcessFloat)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  float mValue = 0;
};

class TFloatRange final : public TProcessFloat {
  TV_PROCESS_OPERATOR(TFloatRange, TProcessFloat)
  bool DrawsRandom() const override { return true; }
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  float mLow = 0, mSpan = 0;
};

// Key values over the particle's age, interpolated linearly.
class TFloatScale final : public TProcessFloat {
  TV_PROCESS_OPERATOR(TFloatScale, TProcessFloat)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  std::vector<TKeySegment<float>> mSegments;
  TLastAtAge<float> mLast;
};

// --- Integer field ---------------------------------------------------------------------
class TIntConstant final : public TProcessInt {
  TV_PROCESS_OPERATOR(TIntConstant, TProcessInt)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  int mValue = 0;
};

// Adds the elapsed time (the age counter).
class TIntAge final : public TProcessInt {
  TV_PROCESS_OPERATOR(TIntAge, TProcessInt)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
};

class TIntRange final : public TProcessInt {
  TV_PROCESS_OPERATOR(TIntRange, TProcessInt)
  bool DrawsRandom() const override { return true; }
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  int mLow = 0, mHigh = 0;
};

// --- Colour field ----------------------------------------------------------------------
// Four colour channels as floats (a GCC vector: the arithmetic runs on all four at once).
using TColorChannels = float __attribute__((vector_size(16)));

class TColorConstant final : public TProcessColor {
  TV_PROCESS_OPERATOR(TColorConstant, TProcessColor)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  TColor32 mValue;
};

class TColorRange final : public TProcessColor {
  TV_PROCESS_OPERATOR(TColorRange, TProcessColor)
  bool DrawsRandom() const override { return true; }
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  TColor32 mLow, mHigh;
};

class TColorSelect final : public TProcessColor {
  TV_PROCESS_OPERATOR(TColorSelect, TProcessColor)
  bool DrawsRandom() const override { return true; }
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  std::vector<TColor32> mColours;
};

// Key colours over the particle's age, each channel interpolated linearly.
class TColorFade final : public TProcessColor {
  TV_PROCESS_OPERATOR(TColorFade, TProcessColor)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  std::vector<TKeySegment<TColorChannels>> mSegments;  // channels blue, green, red, alpha
  TLastAtAge<TColor32> mLast;
};

// --- Whole particle --------------------------------------------------------------------
// Moves the particle by its velocity.
class TMove final : public TProcessTask {
  TV_PROCESS_OPERATOR(TMove, TProcessTask)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
};

// Kills a particle below a line.
class TClipY final : public TProcessTask {
  TV_PROCESS_OPERATOR(TClipY, TProcessTask)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  int mLimit = 0;
};

// Kills a particle older than its life.
class TExpire final : public TProcessTask {
  TV_PROCESS_OPERATOR(TExpire, TProcessTask)
  void Init(const TProcessArgs& args) override;
  bool Apply(TParticle& p, int field, const TProcessTime& time) override;
  int mLimit = 0;
};

// --- Do lists --------------------------------------------------------------------------
// An operator of a do list and the field offset it is given.
using TDoEntry = std::pair<std::unique_ptr<TProcessValue>, int>;

// A whole do list run on records side by side as one loop: each particle takes the operators
// in order, and the first that answers false kills it and skips the rest; the answer has bit i
// set when records[i] died.
using TFusedBlock = uint64_t (*)(const TDoEntry* entries, TParticle* records, size_t n, int ms);

// The loop for a list of the operator types, in their order, that the game's effects queue
// every update; null for any other list, which then runs operator by operator. (None of them
// draws random numbers, so the particles may take the list in any order.)
TFusedBlock FindFusedBlock(const std::vector<TDoEntry>& list);

// --- Registry --------------------------------------------------------------------------
using TProcessFactory = TProcessValue* (*)();

struct TProcessType {
  std::string_view name;
  TProcessFactory create;
  TProcessClassId id;  // the type's GetClassId
};

// The operator types scripts can name, in registration order.
const std::vector<TProcessType>& GetProcessTypes();
