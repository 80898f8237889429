// Summing the playing buffers into the output format.
#include "tvlib/platform/audio/TAudioMixer.h"

#include <emmintrin.h>

#include <algorithm>

namespace {

constexpr uint64_t kOne = uint64_t(1) << 32;

// Eight samples times a Q16 gain below 65536, shifted down 16 bits: the unsigned high product
// less the gain where the sample is negative is the signed product's arithmetic shift, which
// fits 16 bits.
inline __m128i ScaleQ16(__m128i samples, __m128i gain) {
  return _mm_sub_epi16(_mm_mulhi_epu16(samples, gain),
                       _mm_and_si128(_mm_srai_epi16(samples, 15), gain));
}

// Adds four 16-bit values, sign-extended, to four sums.
inline void AddFour(int32_t* sum, __m128i values) {
  __m128i* at = reinterpret_cast<__m128i*>(sum);
  _mm_storeu_si128(at, _mm_add_epi32(_mm_loadu_si128(at), values));
}

inline void AddEight(int32_t* sum, __m128i v) {
  const __m128i sign = _mm_srai_epi16(v, 15);
  AddFour(sum, _mm_unpacklo_epi16(v, sign));
  AddFour(sum + 4, _mm_unpackhi_epi16(v, sign));
}

// Adds n frames of a buffer at the output's own rate, sample for sample, at Q16 gain: what
// the interpolating loop gives at a whole frame (a zero fraction takes the frame itself).
// Eight samples a step (the optimiser players get leaves the plain loop a sample a step).
void AddStraight(const int16_t* samples, int channels, int32_t gain, int32_t* sum, int n) {
  const bool whole = gain >= 65536;
  const __m128i g = _mm_set1_epi16(int16_t(uint16_t(gain)));
  auto scaled = [&](int k) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + k));
    return whole ? s : ScaleQ16(s, g);
  };
  const int count = channels == 2 ? 2 * n : n;
  int k = 0;
  for (; k + 8 <= count; k += 8) {
    const __m128i v = scaled(k);
    if (channels == 2) {
      AddEight(sum + k, v);
    } else {  // each mono sample to both channels
      AddEight(sum + 2 * k, _mm_unpacklo_epi16(v, v));
      AddEight(sum + 2 * k + 8, _mm_unpackhi_epi16(v, v));
    }
  }
  for (; k < count; ++k) {
    const int32_t v = (int32_t(samples[k]) * gain) >> 16;
    if (channels == 2) {
      sum[k] += v;
    } else {
      sum[2 * k] += v;
      sum[2 * k + 1] += v;
    }
  }
}

// What mixing one buffer reads, taken from it once: its frames, the end of its 32.32
// positions, its channels, its Q16 gain and whether it loops.
struct TMixSource {
  const int16_t* samples;
  uint64_t count;
  uint64_t end;
  int channels;
  int64_t gain;
  bool looping;
};

// Resamples a buffer linearly from `position` (32.32 source frames) by `step` a frame into
// `sum`; answers the position after, which may lie past the end.
uint64_t AddInterpolated(const TMixSource& source, uint64_t step, uint64_t position, int32_t* sum,
                         int frames) {
  const uint64_t count = source.count;
  const int channels = source.channels;
  for (int i = 0; i < frames; ++i) {
    if (position >= source.end) {
      if (!source.looping) break;
      position -= source.end;
    }
    const uint64_t index = position >> 32;
    const int64_t fraction = int64_t(position & (kOne - 1));
    // The next frame: the start again for a loop, the same frame at a one-shot's end.
    const uint64_t next = index + 1 < count ? index + 1 : (source.looping ? 0 : index);
    const int16_t* a = source.samples + index * channels;
    const int16_t* b = source.samples + next * channels;
    int64_t left = a[0] + (((b[0] - a[0]) * fraction) >> 32);
    int64_t right = channels == 2 ? a[1] + (((b[1] - a[1]) * fraction) >> 32) : left;
    sum[2 * i] += int32_t((left * source.gain) >> 16);
    sum[2 * i + 1] += int32_t((right * source.gain) >> 16);
    position += step;
  }
  return position;
}

}  // namespace

std::unique_ptr<TAudioBuffer> TAudioMixer::CreateBuffer(int rate, int channels, int bytes) {
  if (rate < 1000 || rate > 192000 || (channels != 1 && channels != 2) || bytes <= 0 ||
      bytes > 0x0FFFFFFF || bytes % (2 * channels) != 0)
    return nullptr;
  std::unique_ptr<TAudioBuffer> buffer(new TAudioBuffer(this, rate, channels, bytes));
  std::lock_guard<std::mutex> guard(mLock);
  mBuffers.push_back(buffer.get());
  return buffer;
}

void TAudioMixer::Remove(TAudioBuffer* buffer) {
  std::lock_guard<std::mutex> guard(mLock);
  mBuffers.erase(std::remove(mBuffers.begin(), mBuffers.end(), buffer), mBuffers.end());
}

bool TAudioMixer::AnyPlaying() const {
  std::lock_guard<std::mutex> guard(mLock);
  return std::any_of(mBuffers.begin(), mBuffers.end(),
                     [](const TAudioBuffer* buffer) { return buffer->mPlaying; });
}

void TAudioMixer::SetStartHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> guard(mLock);
  mStartHook = std::move(hook);
}

void TAudioMixer::Mix(int16_t* out, int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> guard(mLock);
  mSum.assign(size_t(frames) * kChannels, 0);
  for (TAudioBuffer* buffer : mBuffers) {
    if (buffer->mPlaying) MixBuffer(*buffer, frames);
  }
  for (size_t i = 0; i < mSum.size(); ++i)
    out[i] = int16_t(std::clamp<int32_t>(mSum[i], INT16_MIN, INT16_MAX));
}

void TAudioMixer::MixBuffer(TAudioBuffer& buffer, int frames) {
  const uint64_t count = uint64_t(buffer.FrameCount());
  const TMixSource source{buffer.mSamples.data(), count,        count << 32,
                          buffer.mChannels,       buffer.mGain, buffer.mLooping};
  uint64_t position = buffer.mPosition;
  int32_t* sum = mSum.data();
  if (buffer.mStep == kOne && (position & (kOne - 1)) == 0) {
    // At the output's rate from a whole frame: runs of frames up to the buffer's end.
    uint64_t index = position >> 32;
    for (int i = 0; i < frames;) {
      if (index >= count) {
        if (!source.looping) break;
        index -= count;
      }
      const int n = int(std::min<uint64_t>(uint64_t(frames - i), count - index));
      AddStraight(source.samples + index * source.channels, source.channels, int32_t(source.gain),
                  sum + 2 * i, n);
      i += n;
      index += uint64_t(n);
    }
    position = index << 32;
  } else {
    position = AddInterpolated(source, buffer.mStep, position, sum, frames);
  }
  if (position >= source.end) {
    if (source.looping) {
      position %= source.end;
    } else {
      buffer.mPlaying = false;
      buffer.mRanOff = true;
      position = 0;
    }
  }
  buffer.mPosition = position;
}
