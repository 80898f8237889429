// Speed of the software rendering device on one core, per pixel, beside a plain memcpy of one
// 800 x 600 frame (the physical reference): an opaque full-screen quad, a blended one, and 500
// rotated bilinear 64 x 64 sprites. Counters: ns_per_pixel, the thread's CPU nanoseconds per
// pixel drawn (lower is better). When pixman is there, the rotated sprites are also drawn in
// interleaved rounds against pixman's bilinear OVER through the same rotation (the ratio is
// engine over pixman).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench/support/Interleaved.h"
#include "tests/platform/render/Engine2dStates.h"
#include "tvlib/core/TRandom.h"
#include "tvlib/platform/headless/THeadlessPresenter.h"
#include "tvlib/platform/render/TDisplay.h"
#ifdef TV_BENCH_PIXMAN
#include <pixman.h>
#endif

namespace sd {
namespace {

constexpr int32_t kW = 800, kH = 600;

struct TLVertex {
  float x, y, z, rhw;
  uint32_t diffuse, specular;
  float u, v;
};

// Runs `draw` for the benchmark's iterations and reports the CPU nanoseconds per pixel.
template <typename TDraw>
void TimePerPixel(benchmark::State& state, double pixelsPerIteration, TDraw&& draw) {
  const double start = ThreadCpuMicros();
  for (auto _ : state) draw();
  const double micros = ThreadCpuMicros() - start;
  if (state.iterations() > 0)
    state.counters["ns_per_pixel"] =
        micros * 1000.0 / (double(state.iterations()) * pixelsPerIteration);
}

// A display, an 800 x 600 render target, its device in a scene with the engine's 2-D states, and
// a 1024 x 1024 texture of noise (alpha varying unless opaque).
struct TBenchRig {
  THeadlessPresenter presenter;
  TDisplayPtr display = TDisplay::Create(&presenter, nullptr);
  TSurfacePtr target, texture;
  TDevicePtr device;

  TBenchRig(int32_t texSide, bool opaqueTexels) {
    display->SetCooperativeLevel(kCoopNormal);
    TSurfaceDesc d;
    d.flags = kDescCaps | kDescWidth | kDescHeight | kDescPixelFormat;
    d.width = kW, d.height = kH, d.format = kFmtA8R8G8B8, d.caps = kCaps3dDevice | kCapsTexture;
    display->CreateSurface(d, &target);
    d.width = d.height = texSide, d.caps = kCapsTexture;
    display->CreateSurface(d, &texture);
    TRandom r(1);
    for (int32_t y = 0; y < texSide; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(texture->Bits() + size_t(y) * texture->Pitch());
      for (int32_t x = 0; x < texSide; ++x)
        row[x] = (uint32_t(r.Next()) << 17 ^ uint32_t(r.Next()) << 2 ^ uint32_t(r.Next())) |
                 (opaqueTexels ? 0xFF000000u : 0u);
    }
    display->CreateDevice(target, &device);
    device->BeginScene();
    test::SetEngine2dStates(*device);
    device->SetTexture(0, texture);
  }

  void FullScreenQuad() {
    float u1 = float(kW) / float(texture->Width()), v1 = float(kH) / float(texture->Height());
    TLVertex q[4] = {{-0.5f, -0.5f, 0.1f, 0.5f, 0xFFFFFFFF, 0xFF000000, 0, 0},
                     {kW - 0.5f, -0.5f, 0.1f, 0.5f, 0xFFFFFFFF, 0xFF000000, u1, 0},
                     {kW - 0.5f, kH - 0.5f, 0.1f, 0.5f, 0xFFFFFFFF, 0xFF000000, u1, v1},
                     {-0.5f, kH - 0.5f, 0.1f, 0.5f, 0xFFFFFFFF, 0xFF000000, 0, v1}};
    device->DrawPrimitive(kPtTriangleFan, kFvfTLVertex, q, 4);
  }
};

void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint32_t> src(size_t(kW) * kH, 0x12345678), dst(size_t(kW) * kH);
  TimePerPixel(state, double(kW) * kH, [&] {
    std::memcpy(dst.data(), src.data(), src.size() * 4);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_MemcpyFrame);

void BM_OpaqueFullScreenQuad(benchmark::State& state) {
  TBenchRig rig(1024, false);
  // The engine's opaque mode: no blending, alpha from the texture factor.
  rig.device->SetRenderState(kRsAlphaBlendEnable, 0);
  rig.device->SetRenderState(kRsTextureFactor, 0xFFFFFFFF);
  rig.device->SetTextureStageState(0, kTssAlphaArg1, kTaTFactor);
  rig.device->SetTextureStageState(0, kTssAlphaOp, kTopSelectArg1);
  TimePerPixel(state, double(kW) * kH, [&] { rig.FullScreenQuad(); });
}
BENCHMARK(BM_OpaqueFullScreenQuad);

void BM_BlendedFullScreenQuad(benchmark::State& state) {
  TBenchRig rig(1024, false);
  TimePerPixel(state, double(kW) * kH, [&] { rig.FullScreenQuad(); });
}
BENCHMARK(BM_BlendedFullScreenQuad);

struct TSprite {
  float x, y, angle;
};

std::vector<TSprite> Sprites() {
  std::vector<TSprite> sprites;
  TRandom r(2);
  for (int i = 0; i < 500; ++i) {
    const float x = float(r.Next() % 720 + 40), y = float(r.Next() % 520 + 40);
    sprites.push_back({x, y, float(r.Next() % 628) / 100.0f});
  }
  return sprites;
}

// The sprites as the engine draws them: 64 x 64 quads turned about their centres.
struct TRotatedSprites {
  TBenchRig rig{64, false};
  std::vector<TLVertex> quads;

  explicit TRotatedSprites(const std::vector<TSprite>& sprites) {
    for (const TSprite& t : sprites) {
      const float c = std::cos(t.angle) * 32, s = std::sin(t.angle) * 32, x = t.x, y = t.y;
      quads.insert(quads.end(), {{x - c + s, y - s - c, 0.1f, 0.5f, 0xFFFFFFFF, 0xFF000000, 0, 0},
                                 {x + c + s, y + s - c, 0.1f, 0.5f, 0xFFFFFFFF, 0xFF000000, 1, 0},
                                 {x + c - s, y + s + c, 0.1f, 0.5f, 0xFFFFFFFF, 0xFF000000, 1, 1},
                                 {x - c - s, y - s + c, 0.1f, 0.5f, 0xFFFFFFFF, 0xFF000000, 0, 1}});
    }
  }

  void Draw() {
    for (size_t i = 0; i < quads.size(); i += 4)
      rig.device->DrawPrimitive(kPtTriangleFan, kFvfTLVertex, &quads[i], 4);
  }
};

void BM_RotatedBilinearSprites(benchmark::State& state) {
  const std::vector<TSprite> sprites = Sprites();
  TRotatedSprites engine(sprites);
  TimePerPixel(state, double(sprites.size()) * 64 * 64, [&] { engine.Draw(); });
}
BENCHMARK(BM_RotatedBilinearSprites);

#ifdef TV_BENCH_PIXMAN
void BM_RotatedBilinearSpritesAgainstPixman(benchmark::State& state) {
  const std::vector<TSprite> sprites = Sprites();
  TRotatedSprites engine(sprites);
  // The same texels, premultiplied as pixman wants them.
  std::vector<uint32_t> texels(64 * 64);
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 64; ++x) {
      const uint32_t p = reinterpret_cast<const uint32_t*>(
          engine.rig.texture->Bits() + size_t(y) * engine.rig.texture->Pitch())[x];
      const uint32_t a = p >> 24;
      uint32_t out = a << 24;
      for (int s = 0; s < 24; s += 8) out |= (((p >> s) & 255) * a + 127) / 255 << s;
      texels[size_t(y) * 64 + size_t(x)] = out;
    }
  std::vector<uint32_t> frame(size_t(kW) * kH, 0xFF202830);
  pixman_image_t* dest = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, frame.data(), kW * 4);
  pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, 64, 64, texels.data(), 64 * 4);
  pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  // Each sprite's transform from frame pixels to texels: the inverse of the turn about its
  // centre (frame pixel centres lie at half pixels in pixman, at whole ones in the engine).
  std::vector<pixman_transform_t> turns;
  for (const TSprite& t : sprites) {
    const double c = std::cos(t.angle), s = std::sin(t.angle), x = t.x + 0.5, y = t.y + 0.5;
    pixman_transform_t m;
    pixman_transform_init_identity(&m);
    m.matrix[0][0] = pixman_double_to_fixed(c), m.matrix[0][1] = pixman_double_to_fixed(s);
    m.matrix[0][2] = pixman_double_to_fixed(32 - x * c - y * s);
    m.matrix[1][0] = pixman_double_to_fixed(-s), m.matrix[1][1] = pixman_double_to_fixed(c);
    m.matrix[1][2] = pixman_double_to_fixed(32 + x * s - y * c);
    turns.push_back(m);
  }
  CompareInterleaved(
      state, [&] { engine.Draw(); },
      [&] {
        for (size_t i = 0; i < sprites.size(); ++i) {
          // The turned sprite lies within 46 pixels of its centre.
          const int x = int(std::floor(sprites[i].x)) - 46, y = int(std::floor(sprites[i].y)) - 46;
          pixman_image_set_transform(source, &turns[i]);
          pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, dest, x, y, 0, 0, x, y, 93, 93);
        }
        benchmark::DoNotOptimize(frame.data());
      });
  pixman_image_unref(source);
  pixman_image_unref(dest);
}
BENCHMARK(BM_RotatedBilinearSpritesAgainstPixman)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
}  // namespace sd
