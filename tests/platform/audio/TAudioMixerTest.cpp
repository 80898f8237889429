// The audio device's buffers and mixer: locking, the cursor rules, one-shot and looping
// play, resampling, mono to stereo, gain and saturation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tvlib/platform/audio/TAudioDevice.h"
#include "tvlib/platform/audio/TManualAudioOutput.h"

namespace {

// Each test gets a fresh device over a manual output with capture on, so the mixer runs only when
// a test advances the output by hand and the test reads back what was mixed.
class AudioDevice : public ::testing::Test {
 protected:
  AudioDevice() {
    auto output = std::make_unique<TManualAudioOutput>();
    // The raw pointer is read before the unique_ptr is moved into Open, because the moved-from
    // pointer is null afterwards.
    mOutput = output.get();
    mOutput->SetCapture(true);
    mDevice = TAudioDevice::Open(std::move(output));
  }

  // A buffer holding `samples` (interleaved).
  std::unique_ptr<TAudioBuffer> Buffer(int rate, int channels,
                                       const std::vector<int16_t>& samples) {
    // The size is in bytes, two per 16-bit sample, so six samples make a 12-byte buffer. Only the
    // first region is filled, on the expectation that a whole-buffer lock from offset 0 does not
    // wrap.
    auto buffer = mDevice->CreateBuffer(rate, channels, int(samples.size() * 2));
    void* first;
    void* second;
    int firstBytes, secondBytes;
    EXPECT_TRUE(buffer->Lock(0, buffer->GetSize(), &first, &firstBytes, &second, &secondBytes));
    std::memcpy(first, samples.data(), size_t(firstBytes));
    buffer->Unlock();
    return buffer;
  }

  std::vector<int16_t> Mix(int frames) {
    // Clearing first makes the result hold only this call's frames: stereo and interleaved, so 2 *
    // frames samples.
    mOutput->ClearCaptured();
    mOutput->Advance(frames);
    return mOutput->GetCaptured();
  }

  TManualAudioOutput* mOutput = nullptr;
  std::unique_ptr<TAudioDevice> mDevice;
};

TEST_F(AudioDevice, RefusesBuffersItCannotPlay) {
  struct {
    int rate, channels, bytes;
  } bad[] = {{44100, 3, 600}, {44100, 0, 600}, {999, 2, 600},         {192001, 1, 600},
             {44100, 2, 0},   {44100, 2, 6},   {44100, 1, 0x10000000}};
  // Rejected rows: 3 and 0 channels, rates 999 and 192001, zero bytes, 6 bytes (one and a half
  // stereo frames), and a very large size. Two bytes of mono at 22050 Hz is accepted.
  for (auto row : bad) EXPECT_FALSE(mDevice->CreateBuffer(row.rate, row.channels, row.bytes));
  EXPECT_TRUE(mDevice->CreateBuffer(22050, 1, 2));
}

TEST_F(AudioDevice, LockWrapsIntoASecondRegionAndChecksItsRange) {
  auto buffer = mDevice->CreateBuffer(44100, 2, 400);
  void* first;
  void* second;
  int firstBytes, secondBytes;
  // 400 - 320 = 80 bytes run to the end. The other 80 come from the start of the buffer.
  ASSERT_TRUE(buffer->Lock(320, 160, &first, &firstBytes, &second, &secondBytes));
  EXPECT_EQ(firstBytes, 80);
  EXPECT_EQ(secondBytes, 80);
  ASSERT_NE(second, nullptr);
  // A second lock before the first is given back is refused.
  EXPECT_FALSE(buffer->Lock(0, 4, &first, &firstBytes, &second, &secondBytes));
  buffer->Unlock();
  // Refused: an offset at the size, a negative offset, a length past the end, and offset 2, which
  // is not on a 4-byte stereo frame.
  EXPECT_FALSE(buffer->Lock(400, 4, &first, &firstBytes, &second, &secondBytes));
  EXPECT_FALSE(buffer->Lock(-4, 4, &first, &firstBytes, &second, &secondBytes));
  EXPECT_FALSE(buffer->Lock(0, 404, &first, &firstBytes, &second, &secondBytes));
  EXPECT_FALSE(buffer->Lock(2, 4, &first, &firstBytes, &second, &secondBytes));
}

TEST_F(AudioDevice, CursorsFollowTheRulesAOneShotEndsAtZero) {
  // One second of mono at 44100 Hz: the lead is 441 frames (882 bytes).
  auto buffer = Buffer(44100, 1, std::vector<int16_t>(44100, 1000));
  int play = -1, write = -1;
  buffer->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 0);
  // 441 frames of 16-bit mono is 882 bytes.
  EXPECT_EQ(write, 882);
  buffer->Play(false);
  Mix(1000);
  buffer->GetCurrentPosition(&play, &write);
  // At the output's rate, 1000 frames of mono advance 2000 bytes.
  EXPECT_EQ(play, 2000);
  EXPECT_EQ(write, 2882);
  // Stop keeps the place.
  buffer->Stop();
  Mix(1000);
  buffer->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 2000);
  buffer->Play(false);
  Mix(42900);
  buffer->GetCurrentPosition(&play, &write);
  // 2000 + 42900 * 2 = 87800. The write cursor would reach 88682, so it stops at the 88200-byte
  // size.
  EXPECT_EQ(play, 87800);
  EXPECT_EQ(write, 88200);  // capped at the end, not wrapped
  // Only 400 bytes (200 frames) remain. Frame 199 still carries the sample, frame 200 is silence,
  // and the buffer stops and rewinds to 0.
  std::vector<int16_t> tail = Mix(400);
  EXPECT_FALSE(buffer->IsPlaying());
  buffer->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 0);
  EXPECT_EQ(write, 0);
  // Even indices are the left channel of each output frame.
  EXPECT_EQ(tail[2 * 199], 1000);
  EXPECT_EQ(tail[2 * 200], 0);
}

TEST_F(AudioDevice, ALoopingBufferWrapsWithoutAGap) {
  auto buffer = Buffer(44100, 2, {1, -1, 2, -2, 3, -3});
  buffer->Play(true);
  // The three stereo frames play twice, then once more for the seventh, which leaves play at one
  // frame (4 bytes).
  std::vector<int16_t> mixed = Mix(7);
  EXPECT_EQ(mixed, (std::vector<int16_t>{1, -1, 2, -2, 3, -3, 1, -1, 2, -2, 3, -3, 1, -1}));
  int play;
  buffer->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(play, 4);
}

TEST_F(AudioDevice, MonoAtHalfTheRateIsSpreadAndInterpolated) {
  auto buffer = Buffer(22050, 1, {0, 1000, 2000, 3000});
  buffer->Play(false);
  // Each output frame steps half a source sample, so odd frames take the midpoint. The last sample
  // is held for one extra frame because it has no next sample to interpolate toward, then silence
  // follows.
  std::vector<int16_t> mixed = Mix(10);
  EXPECT_EQ(mixed, (std::vector<int16_t>{0,    0,    500,  500,  1000, 1000, 1500, 1500, 2000, 2000,
                                         2500, 2500, 3000, 3000, 3000, 3000, 0,    0,    0,    0}));
}

// At the output's rate the mixer adds several samples a step: every sample, the extremes and
// the frames past the last whole step included, is the sample times the gain.
TEST_F(AudioDevice, StraightMixingScalesEverySampleByTheGain) {
  std::vector<int16_t> samples = {32767, -32768, -1, 1, 0, -32767, 12345, -12345};
  for (int i = 0; samples.size() < 2 * 37; ++i) samples.push_back(int16_t(i * 7919 - 30000));
  for (int channels : {1, 2})
    for (int volume : {0, -1, -600, -9000, -10000}) {
      const int frames = 37;
      const std::vector<int16_t> in(samples.begin(), samples.begin() + frames * channels);
      auto buffer = Buffer(44100, channels, in);
      buffer->SetVolume(volume);
      buffer->Play(false);
      const int64_t gain =
          volume <= -10000 ? 0 : std::lround(65536.0 * std::pow(10.0, volume / 2000.0));
      const std::vector<int16_t> mixed = Mix(frames);
      ASSERT_EQ(mixed.size(), size_t(2 * frames));
      for (int f = 0; f < frames; ++f)
        for (int c = 0; c < 2; ++c) {
          // A mono sample feeds both output channels, while a stereo one keeps its own channel.
          const int16_t s = in[size_t(channels == 2 ? 2 * f + c : f)];
          ASSERT_EQ(mixed[size_t(2 * f + c)], int16_t((int64_t(s) * gain) >> 16))
              << channels << " channels, volume " << volume << ", frame " << f;
        }
    }
}

TEST_F(AudioDevice, GainFollowsTheDecibelsAndTheSumSaturates) {
  auto a = Buffer(44100, 1, std::vector<int16_t>(100, 20000));
  auto b = Buffer(44100, 1, std::vector<int16_t>(100, 20000));
  a->Play(true);
  b->Play(true);
  // 20000 + 20000 = 40000 saturates at 32767.
  EXPECT_EQ(Mix(1)[0], 32767);
  a->SetVolume(-10000);
  EXPECT_EQ(Mix(1)[0], 20000);
  a->SetVolume(-20000);  // clamped
  EXPECT_EQ(a->GetVolume(), -10000);
  b->SetVolume(-600);  // about half
  // -600 scales by 10^-0.3, about 0.501, so roughly 10024.
  EXPECT_NEAR(Mix(1)[0], 20000 * std::pow(10.0, -0.3), 1.0);
  b->SetVolume(0);
  a->SetVolume(0);
  for (auto* buffer : {a.get(), b.get()}) {
    void* first;
    void* second;
    int n1, n2;
    // 200 bytes is all 100 samples, so -30000 + -30000 saturates at -32768.
    buffer->Lock(0, 200, &first, &n1, &second, &n2);
    for (int i = 0; i < 100; ++i) static_cast<int16_t*>(first)[i] = -30000;
    buffer->Unlock();
  }
  EXPECT_EQ(Mix(1)[0], -32768);
}

}  // namespace
