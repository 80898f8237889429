// What each particle operator computes, and the table of operator type names.
#include "tvlib/media/ParticleOperators.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

#include "tvlib/media/ParticleRandom.h"

using namespace ProcessArgs;
using ParticleRandom::RandomFloat;
using ParticleRandom::RandomRange;

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Whether a segment from one key to another holds its value: from + 0 * x is from itself, a
// negative zero aside (adding a positive zero makes it positive).
inline bool Still(float from, float to) {
  // A NaN key is never still, since it compares unequal to itself, so it always takes the
  // arithmetic path; negative zero is kept off the shortcut so the result matches what the
  // arithmetic would give (positive zero).
  return to == from && !(from == 0.0f && std::signbit(from));
}
// A colour segment is still only when all four channels are; one moving channel sends the whole
// vector through the interpolation.
inline bool Still(TColorChannels from, TColorChannels to) {
  for (int c = 0; c < 4; ++c)
    if (!Still(from[c], to[c])) return false;
  return true;
}

// Reads a key list {value, duration, value, duration, ..., value} into the segments between
// its keys: a missing or zero duration ends it, and a duration with no key after it starts
// no segment. The vector's room is kept for an operator made again.
template <class Value, class ReadValue>
void ReadKeys(const TProcessArgs& args, ReadValue read, std::vector<TKeySegment<Value>>* segments) {
  // clear keeps the vector's capacity, so a re-Init with a list no longer than before does not
  // allocate.
  segments->clear();
  // With no first key there are no segments, so ValueAtAge finds nothing and the field is left
  // alone.
  if (!Has(args, 1)) return;
  Value from = read(args, 1);
  // Example: args {0, 100, 10, 50, 20} make two segments, {from 0, change 10, 100 ms} and {from
  // 10, change 10, 50 ms}; a trailing duration with no key after it fails Has(args, k + 2) and is
  // dropped.
  for (int k = 1; Has(args, k + 2); k += 2) {
    const int duration = Integer(args, k + 1);
    // Stopping at zero also keeps ValueAtAge from dividing by a zero duration.
    if (duration == 0) break;
    const Value to = read(args, k + 2);
    segments->push_back({from, to - from, duration, Still(from, to)});
    from = to;
  }
}

// The value of a key list at `age`: false after the last key (the field is left as it is).
template <class Value>
inline bool ValueAtAge(const std::vector<TKeySegment<Value>>& segments, int age, Value* value) {
  // Walks the segments, taking each one's duration off the age. Example: durations 100 and 50 at
  // age 120 land 20 ms into the second segment, giving from + change * 0.4; age 150 is past both,
  // so the answer is false.
  int t = age;
  for (const TKeySegment<Value>& s : segments) {
    if (t < s.duration) {
      if (s.still) {
        *value = s.from;
        return true;
      }
      *value = s.from + s.change * (static_cast<float>(t) / static_cast<float>(s.duration));
      return true;
    }
    t -= s.duration;
  }
  return false;
}

// A key colour's channels as floats, converted once when read, in the order of a TColor32's
// bytes from the lowest (blue, green, red, alpha): the fade runs the four as one vector.
TColorChannels ColourChannels(const TProcessArgs& args, int k) {
  const TColor32 c = Colour(args, k);
  return TColorChannels{static_cast<float>(c.GetBlue()), static_cast<float>(c.GetGreen()),
                        static_cast<float>(c.GetRed()), static_cast<float>(c.GetAlpha())};
}

template <class T>
TProcessType Type(std::string_view name) {
  // The captureless lambda converts to the plain factory pointer TProcessType stores.
  return {name, [] { return static_cast<TProcessValue*>(new T()); }, T::GetClassId()};
}

}  // namespace

// --- Vector field ----------------------------------------------------------------------
void TVecConstant::Init(const TProcessArgs& args) {
  mValue = Vector(args, 1);
}
bool TVecConstant::Apply(TParticle& p, int field, const TProcessTime&) {
  ParticleField<TVec3>(p, field) = mValue;
  return true;
}

void TVecRange::Init(const TProcessArgs& args) {
  mLow = Vector(args, 1);
  mSpan = Vector(args, 2) - mLow;
}
bool TVecRange::Apply(TParticle& p, int field, const TProcessTime&) {
  // All three draws happen before the vector is built: the first goes to z and the last to x, so
  // swapping them changes which axis gets which number from the shared generator.
  const float u1 = RandomFloat(), u2 = RandomFloat(), u3 = RandomFloat();
  ParticleField<TVec3>(p, field) = {mLow.x + u3 * mSpan.x, mLow.y + u2 * mSpan.y,
                                    mLow.z + u1 * mSpan.z};
  return true;
}

void TVecRadius::Init(const TProcessArgs& args) {
  mRadius = Number(args, 1);
  mCentre = Vector(args, 2);
}
bool TVecRadius::Apply(TParticle& p, int field, const TProcessTime&) {
  // The angle runs over a full turn; z is always the centre's, so the circle lies in the x-y
  // plane.
  const float a = kTwoPi * RandomFloat();
  ParticleField<TVec3>(p, field) = {mCentre.x + std::cos(a) * mRadius,
                                    mCentre.y + std::sin(a) * mRadius, mCentre.z};
  return true;
}

void TVecNormalizeVelocity::Init(const TProcessArgs& args) {
  mScale = Vector(args, 1);
}
bool TVecNormalizeVelocity::Apply(TParticle& p, int field, const TProcessTime&) {
  // Only x and y count toward the length, so the vertical speed has no effect on the direction.
  const float length = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
  // The negated comparison also leaves the field alone when the length is NaN.
  if (!(length > 0.0f)) return true;  // no direction to take: the field stays
  // z is zero, so mScale.z never reaches the field.
  const TVec3 w(-p.velocity.x / length, -p.velocity.y / length, 0.0f);
  ParticleField<TVec3>(p, field) = {w.x * mScale.x, w.y * mScale.y, w.z * mScale.z};
  return true;
}

void TVecRotate::Init(const TProcessArgs& args) {
  mBase = Number(args, 1);
  const float b = Number(args, 2);
  // A second number of zero means no span, so the speed is the base alone. Example: base 1, second
  // 3 gives span 2; extra1 0.5 then gives 2 turns per second.
  mSpan = b == 0.0f ? 0.0f : b - mBase;
}
bool TVecRotate::Apply(TParticle& p, int field, const TProcessTime& time) {
  const float speed = p.extra1 * mSpan + mBase;
  // Example: 2 turns per second over a 250 ms step gives theta = pi, half a turn.
  const float theta =
      2.0f * speed * std::numbers::pi_v<float> * static_cast<float>(time.ms) / 1000.0f;
  TVec3& v = ParticleField<TVec3>(p, field);
  const float c = std::cos(theta), s = std::sin(theta);
  // This turns (x, y) by theta in the direction that takes +y toward +x; z is left as it was.
  const float x = v.x * c + v.y * s;
  const float y = v.y * c - v.x * s;
  const float length = std::sqrt(x * x + y * y);
  if (!(length > 0.0f)) return true;  // a zero vector has no direction to keep
  v.x = x / length;
  v.y = y / length;
  return true;
}

void TVecOscillate::Init(const TProcessArgs& args) {
  mBase = Vector(args, 1);
  mAmplitude = Vector(args, 2) - mBase;
  mPeriod = Integer(args, 3);
  // Only zero is replaced; a negative period is kept, and Apply then leaves the field alone.
  if (mPeriod == 0) mPeriod = 1;
}
bool TVecOscillate::Apply(TParticle& p, int field, const TProcessTime&) {
  if (mPeriod <= 1) return true;  // the phase would divide by zero: the field stays
  // age % period runs from 0 to period - 1, so t goes from 0 to 1 inclusive. Example: period 5
  // gives t 0, 0.25, 0.5, 0.75, 1 for ages 0 to 4.
  const float t = static_cast<float>(p.age % mPeriod) / static_cast<float>(mPeriod - 1);
  const float c = std::cos(kTwoPi * t);
  TVec3 v(p.up.x * c * mAmplitude.x, p.up.y * c * mAmplitude.y, p.up.z * c);
  v += mBase;
  ParticleField<TVec3>(p, field) = v;
  return true;
}

void TVecAdd::Init(const TProcessArgs& args) {
  mRate = Vector(args, 1);
}
bool TVecAdd::Apply(TParticle& p, int field, const TProcessTime& time) {
  const float seconds = time.seconds;
  // Example: rate y -9.8 over 0.5 s adds -4.9 to y.
  ParticleField<TVec3>(p, field) += TVec3(mRate.x * seconds, mRate.y * seconds, mRate.z * seconds);
  return true;
}

// --- Float field -----------------------------------------------------------------------
void TFloatConstant::Init(const TProcessArgs& args) {
  mValue = Number(args, 1);
}
bool TFloatConstant::Apply(TParticle& p, int field, const TProcessTime&) {
  ParticleField<float>(p, field) = mValue;
  return true;
}

void TFloatRange::Init(const TProcessArgs& args) {
  mLow = Number(args, 1);
  mSpan = Number(args, 2) - mLow;
}
bool TFloatRange::Apply(TParticle& p, int field, const TProcessTime&) {
  ParticleField<float>(p, field) = mSpan * RandomFloat() + mLow;
  return true;
}

void TFloatScale::Init(const TProcessArgs& args) {
  ReadKeys<float>(args, Number, &mSegments);
  // The cache is cleared so that a re-Init cannot hand back a value computed from the old keys.
  mLast = {};
}
bool TFloatScale::Apply(TParticle& p, int field, const TProcessTime&) {
  // The segments are searched again only when p.age differs from the last age asked for; past the
  // last key the pointer is null and the field keeps its value.
  if (const float* value =
          mLast.At(p.age, [&](float* v) { return ValueAtAge(mSegments, p.age, v); }))
    ParticleField<float>(p, field) = *value;
  return true;
}

// --- Integer field ---------------------------------------------------------------------
void TIntConstant::Init(const TProcessArgs& args) {
  mValue = Integer(args, 1);
}
bool TIntConstant::Apply(TParticle& p, int field, const TProcessTime&) {
  ParticleField<int32_t>(p, field) = mValue;
  return true;
}

void TIntAge::Init(const TProcessArgs&) {}
bool TIntAge::Apply(TParticle& p, int field, const TProcessTime& time) {
  int32_t& age = ParticleField<int32_t>(p, field);
  // The addition is done unsigned so that a very old age wraps around instead of causing signed
  // overflow, which would be undefined.
  age = static_cast<int32_t>(static_cast<uint32_t>(age) + static_cast<uint32_t>(time.ms));
  return true;
}

void TIntRange::Init(const TProcessArgs& args) {
  mLow = Integer(args, 1);
  mHigh = Integer(args, 2);
}
bool TIntRange::Apply(TParticle& p, int field, const TProcessTime&) {
  ParticleField<int32_t>(p, field) = RandomRange(mLow, mHigh);
  return true;
}

// --- Colour field ----------------------------------------------------------------------
void TColorConstant::Init(const TProcessArgs& args) {
  mValue = Colour(args, 1);
}
bool TColorConstant::Apply(TParticle& p, int field, const TProcessTime&) {
  ParticleField<TColor32>(p, field) = mValue;
  return true;
}

void TColorRange::Init(const TProcessArgs& args) {
  mLow = Colour(args, 1);
  mHigh = Colour(args, 2);
}
bool TColorRange::Apply(TParticle& p, int field, const TProcessTime&) {
  TColor32 c;
  // The channels are drawn in the order alpha, red, green, blue; changing that order changes which
  // channel gets which draw from the shared generator.
  c.SetAlpha(static_cast<uint8_t>(RandomRange(mLow.GetAlpha(), mHigh.GetAlpha())));
  c.SetRed(static_cast<uint8_t>(RandomRange(mLow.GetRed(), mHigh.GetRed())));
  c.SetGreen(static_cast<uint8_t>(RandomRange(mLow.GetGreen(), mHigh.GetGreen())));
  c.SetBlue(static_cast<uint8_t>(RandomRange(mLow.GetBlue(), mHigh.GetBlue())));
  ParticleField<TColor32>(p, field) = c;
  return true;
}

void TColorSelect::Init(const TProcessArgs& args) {
  mColours.clear();
  // Colours are read from argument 1 up to the first missing argument.
  for (int k = 1; Has(args, k); ++k) mColours.push_back(Colour(args, k));
}
bool TColorSelect::Apply(TParticle& p, int field, const TProcessTime&) {
  if (mColours.empty()) return true;  // nothing to choose from: the field stays
  ParticleField<TColor32>(p, field) =
      mColours[RandomRange(0, static_cast<int>(mColours.size()) - 1)];
  return true;
}

void TColorFade::Init(const TProcessArgs& args) {
  ReadKeys<TColorChannels>(args, ColourChannels, &mSegments);
  // The cache is cleared for the same reason as in TFloatScale::Init.
  mLast = {};
}
bool TColorFade::Apply(TParticle& p, int field, const TProcessTime&) {
  // The cache holds the packed colour, so the truncation and packing also run only once per run of
  // equal ages.
  const TColor32* colour = mLast.At(p.age, [&](TColor32* packed) {
    TColorChannels v;
    if (!ValueAtAge(mSegments, p.age, &v)) return false;
    // Each channel truncated and kept to its low byte, then the four bytes packed in order.
    const __m128i c = _mm_and_si128(_mm_cvttps_epi32(v), _mm_set1_epi32(0xFF));
    const __m128i words = _mm_packs_epi32(c, c);  // 0..255 passes both packs unchanged
    *packed = TColor32(static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words))));
    return true;
  });
  if (colour) ParticleField<TColor32>(p, field) = *colour;
  return true;
}

// --- Whole particle --------------------------------------------------------------------
void TMove::Init(const TProcessArgs&) {}
bool TMove::Apply(TParticle& p, int, const TProcessTime& time) {
  const float seconds = time.seconds;
  p.position += TVec3(p.velocity.x * seconds, p.velocity.y * seconds, p.velocity.z * seconds);
  return true;
}

void TClipY::Init(const TProcessArgs& args) {
  mLimit = Integer(args, 1);
}
bool TClipY::Apply(TParticle& p, int, const TProcessTime&) {
  // Answering false kills the particle. Example: with a limit of 100, y of 100 survives and y of
  // 100.5 dies; a NaN y survives.
  return !(p.position.y > static_cast<float>(mLimit));
}

void TExpire::Init(const TProcessArgs& args) {
  mLimit = Integer(args, 1);
}
bool TExpire::Apply(TParticle& p, int, const TProcessTime&) {
  // A particle whose age equals the limit still lives this update.
  return p.age <= mLimit;
}

// --- Do lists --------------------------------------------------------------------------
namespace {

template <class... Operators>
uint64_t FusedBlock(const TDoEntry* entries, TParticle* records, size_t n, int ms) {
  // The index pack walks the entries in order, casting each entry's operator to its fused type and
  // passing its field offset in the same position.
  return [&]<size_t... I>(std::index_sequence<I...> order) {
    return BlockKills(order, records, n, TProcessTime(ms), {entries[I].second...},
                      static_cast<Operators*>(entries[I].first.get())...);
  }
  (std::index_sequence_for<Operators...>{});
}

struct TFusedList {
  std::vector<TProcessClassId> types;
  TFusedBlock run;
};

template <class... Operators>
TFusedList Fuse() {
  // Pairs the class ids that the list must match with the instantiation that runs it.
  return {{Operators::GetClassId()...}, &FusedBlock<Operators...>};
}

}  // namespace

TFusedBlock FindFusedBlock(const std::vector<TDoEntry>& list) {
  // The do lists of the game's effects (fx/pfx_*.lua): no operator of theirs draws random
  // numbers, so particle by particle or operator by operator comes to the same.
  static const TFusedList lists[] = {
      Fuse<TMove, TVecAdd, TIntAge, TColorFade, TExpire>(),
      Fuse<TMove, TVecAdd, TIntAge, TVecRotate, TColorFade, TExpire>(),
      Fuse<TMove, TIntAge, TFloatScale, TColorFade, TExpire>(),
      Fuse<TMove, TIntAge, TVecOscillate, TColorFade, TExpire>(),
      Fuse<TMove, TIntAge, TColorFade, TVecOscillate, TExpire>(),
      Fuse<TMove, TIntAge, TVecRotate, TVecOscillate, TColorFade, TExpire>(),
      Fuse<TIntAge, TColorFade, TExpire>(),
  };
  // The four-iterator std::equal also requires equal length, so a list that only begins like a
  // fused one does not match; the first match in table order is used.
  for (const TFusedList& fused : lists)
    if (std::equal(fused.types.begin(), fused.types.end(), list.begin(), list.end(),
                   [](TProcessClassId type, const TDoEntry& entry) {
                     return entry.first->TypeId() == type;
                   }))
      return fused.run;
  return nullptr;
}

// --- Registry --------------------------------------------------------------------------
const std::vector<TProcessType>& GetProcessTypes() {
  // A function-local static, built once on its first call.
  static const std::vector<TProcessType> types = {
      Type<TVecConstant>("vConstant"),
      Type<TVecRange>("vRange"),
      Type<TIntConstant>("iConstant"),
      Type<TIntAge>("iAge"),
      Type<TIntRange>("iRange"),
      Type<TColorConstant>("cConstant"),
      Type<TColorRange>("cRange"),
      Type<TColorSelect>("cSelect"),
      Type<TColorFade>("cFade"),
      Type<TFloatConstant>("fConstant"),
      Type<TFloatRange>("fRange"),
      Type<TFloatScale>("fScale"),
      Type<TVecNormalizeVelocity>("vNormalizeVelocity"),
      Type<TVecRadius>("vRadius"),
      Type<TVecOscillate>("vOscillate"),
      Type<TVecAdd>("vAdd"),
      Type<TVecRotate>("vRotate"),
      Type<TMove>("move"),
      Type<TClipY>("clipy"),
      Type<TExpire>("expire"),
  };
  return types;
}
