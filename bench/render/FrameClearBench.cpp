// What a 2-D frame's clear costs on the software device: target and depth cleared, as the
// engine's frames do, with a 16-bit depth buffer attached that no draw uses, per 800 x 600
// frame, with one textured quad drawn in between so that the target is never already clear.
#include <benchmark/benchmark.h>

#include <vector>

#include "tests/platform/render/Engine2dStates.h"
#include "tvlib/platform/headless/THeadlessPresenter.h"
#include "tvlib/platform/render/TDisplay.h"

namespace sd {
namespace {

constexpr int32_t kW = 800, kH = 600, kSide = 32;

struct TLVertex {
  float x, y, z, rhw;
  uint32_t diffuse, specular;
  float u, v;
};

void BM_FrameClearWithUnusedDepth(benchmark::State& state) {
  THeadlessPresenter presenter;
  TDisplayPtr display = TDisplay::Create(&presenter, nullptr);
  display->SetCooperativeLevel(kCoopNormal);
  TSurfaceDesc d;
  d.flags = kDescCaps | kDescWidth | kDescHeight | kDescPixelFormat;
  d.width = kW, d.height = kH, d.format = kFmtA8R8G8B8, d.caps = kCaps3dDevice | kCapsTexture;
  TSurfacePtr target, texture, depth;
  display->CreateSurface(d, &target);
  d.width = d.height = kSide, d.caps = kCapsTexture;
  display->CreateSurface(d, &texture);
  d.width = kW, d.height = kH, d.format = kFmtZ16, d.caps = kCapsZBuffer;
  display->CreateSurface(d, &depth);
  target->AddAttachedSurface(depth);
  TDevicePtr device;
  display->CreateDevice(target, &device);
  device->BeginScene();
  test::SetEngine2dStates(*device);
  device->SetTexture(0, texture);
  const float l = 99.75f, t = 100.0f, r = l + kSide, b = t + kSide;
  const uint32_t c = 0xC8FFFFFF;
  TLVertex quad[4] = {{l, t, 0.1f, 0.5f, c, 0, 0, 0},
                      {r, t, 0.1f, 0.5f, c, 0, 1, 0},
                      {r, b, 0.1f, 0.5f, c, 0, 1, 1},
                      {l, b, 0.1f, 0.5f, c, 0, 0, 1}};
  for (auto _ : state) {
    device->DrawPrimitive(kPtTriangleFan, kFvfTLVertex, quad, 4);
    device->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xFF000000, 1.0f);
    benchmark::DoNotOptimize(target->Bits());
  }
}
BENCHMARK(BM_FrameClearWithUnusedDepth)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sd
