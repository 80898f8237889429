// The software 3-D device: projection paths, near-plane clipping, lighting and culling.
#include "tvlib/platform/render/TDevice3d.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/render/RenderTestUtil.h"
#include "tvlib/platform/render/DeviceMath.h"
#include "tvlib/platform/render/FaultHook.h"

namespace sd::test {
namespace {

// The engine's 0x1E2 layout: position, reserved, diffuse, specular, u, v.
struct LVertex {
  float x, y, z;
  // diffuse is the packed colour the tests read back from the target, so it is laid out as
  // 0xAARRGGBB, the same order the red, green and blue shifts in the lighting test use.
  uint32_t reserved, diffuse, specular;
  float u, v;
};
// The engine's 0x112 layout: position, normal, u, v.
struct Vertex {
  // nx, ny, nz is the normal that the lighting test points against the light.
  float x, y, z, nx, ny, nz, u, v;
};

TEST(Device3d, OrthographicPathDrawsWhatScreenSpaceDraws) {
  // The embedded path: screen-space quads sent as 0x1E2 under an off-centre orthographic
  // projection over the viewport land on the same pixels.
  TRenderRig screen(40, 30, 0), ortho(40, 30, 0);
  screen.Quad(3.25f, 4.75f, 20, 13, 0xFFFF8040);
  TMatrix p = MatrixOrthoOffCenterLH(0, 40, 30, 0, 0.1f, 1000);
  p.m[2][2] = 1, p.m[3][2] = 0;  // z passes unchanged, as the engine sets it
  ortho.device->SetTransform(kTransformProjection, p);
  // Half a pixel is taken off so the corners cover the same pixels Quad fills, which gives l =
  // 2.75, t = 4.25, r = 22.75 and b = 17.25.
  float l = 3.25f - 0.5f, t = 4.75f - 0.5f, r = l + 20, b = t + 13;
  // With m[2][2] = 1 and m[3][2] = 0, z stays at 0.1, which lies inside the 0 to 1 depth range.
  // The fan goes around the corners in order.
  LVertex q[4] = {{l, t, 0.1f, 0, 0xFFFF8040, 0, 0, 0},
                  {r, t, 0.1f, 0, 0xFFFF8040, 0, 1, 0},
                  {r, b, 0.1f, 0, 0xFFFF8040, 0, 1, 1},
                  {l, b, 0.1f, 0, 0xFFFF8040, 0, 0, 1}};
  ASSERT_EQ(ortho.device->DrawPrimitive(kPtTriangleFan, kFvfLVertex, q, 4), kOk);
  EXPECT_EQ(ortho.Pixels(), screen.Pixels());
  // (10, 10) lies inside the quad in both rigs, which runs from 3.25 to 23.25 across and 4.75 to
  // 17.75 down.
  EXPECT_EQ(ortho.At(10, 10), 0xFFFF8040u);
}

TEST(Device3d, PerspectiveTrianglesAreClippedAtTheNearPlane) {
  TRenderRig rig(32, 32, 0);
  rig.device->SetRenderState(kRsClipping, 1);
  // The eye sits at z = -5, so the vertices at z = -20 are 15 units behind it. The one at z = 20
  // is 25 units in front.
  rig.device->SetTransform(kTransformView, MatrixLookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0}));
  rig.device->SetTransform(kTransformProjection,
                           MatrixPerspectiveFovLH(0.7853982f, 1.0f, 1.0f, 100.0f));
  // A floor-like triangle reaching behind the eye: drawn without blowing up.
  LVertex t[3] = {{-2, -1, -20, 0, 0xFF00FF00, 0, 0, 0},
                  {2, -1, -20, 0, 0xFF00FF00, 0, 0, 0},
                  {0, -1, 20, 0, 0xFF00FF00, 0, 0, 0}};
  ASSERT_EQ(rig.device->DrawPrimitive(kPtTriangleList, kFvfLVertex, t, 3), kOk);
  int lit = 0;
  for (uint32_t p : rig.Pixels()) lit += p == 0xFF00FF00;
  // More than 20 of the 1024 pixels must be green, so the clipped part was really drawn and not
  // dropped.
  EXPECT_GT(lit, 20);
  EXPECT_EQ(rig.At(16, 2), 0u);  // the top of the view sees nothing of a floor
}

TEST(Device3d, DirectionalLightOnTheMaterial) {
  TRenderRig rig(8, 8, 0);
  rig.device->SetRenderState(kRsLighting, 1);
  rig.device->SetRenderState(kRsAlphaBlendEnable, 0);
  rig.device->SetRenderState(kRsAmbient, 0xFF202020);
  // Every lighting input comes from the material set below, not from any vertex colour.
  for (uint32_t s : {kRsDiffuseMaterialSource, kRsAmbientMaterialSource, kRsSpecularMaterialSource,
                     kRsEmissiveMaterialSource})
    rig.device->SetRenderState(s, kMcsMaterial);
  TMaterial m;
  m.diffuse = {1.0f, 0.6f, 0.0f, 1.0f};
  m.ambient = {1.0f, 1.0f, 1.0f, 1.0f};
  rig.device->SetMaterial(m);
  TLight light;
  light.type = kLightDirectional;
  light.diffuse = {1, 1, 1, 1};
  light.direction = {0, 0, 1};  // shining along +z, onto a face whose normal is -z
  ASSERT_EQ(rig.device->SetLight(0, light), kOk);
  ASSERT_EQ(rig.device->LightEnable(0, true), kOk);
  // The projection maps x 0..8 and y 0..8 with y going down, and keeps z 0.5 inside 0..1.
  rig.device->SetTransform(kTransformProjection, MatrixOrthoOffCenterLH(0, 8, 8, 0, 0, 1));
  // The triangle is made far larger than the target so that pixel (2, 2) is surely covered.
  Vertex v[3] = {{-1, -1, 0.5f, 0, 0, -1, 0, 0},
                 {20, -1, 0.5f, 0, 0, -1, 0, 0},
                 {-1, 20, 0.5f, 0, 0, -1, 0, 0}};
  ASSERT_EQ(rig.device->DrawPrimitive(kPtTriangleList, kFvfVertex, v, 3), kOk);
  // Red: 1 plus ambient, saturated; green: 0.6 plus ambient 32/255; blue: ambient only.
  uint32_t c = rig.At(2, 2);
  EXPECT_EQ((c >> 16) & 255, 255u);
  // 0.6 × 255 = 153, and 153 + 32 = 185.
  EXPECT_EQ((c >> 8) & 255, 185u);
  EXPECT_EQ(c & 255, 32u);
  rig.device->LightEnable(0, false);
  rig.device->DrawPrimitive(kPtTriangleList, kFvfVertex, v, 3);
  // With the light off, only ambient 0x20 times a material ambient of 1 is left, in every channel.
  EXPECT_EQ(rig.At(2, 2), 0xFF202020u);
}

TEST(Device3d, CullingFollowsTheScreenWinding) {
  TRenderRig rig(8, 8, 0);
  rig.device->SetRenderState(kRsAlphaBlendEnable, 0);
  // On screen, with y going down, (0,0) then (8,0) then (0,8) winds clockwise.
  TLVertex cw[3] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0},
                    {8, 0, 0, 1, 0xFFFFFFFF, 0, 0, 0},
                    {0, 8, 0, 1, 0xFFFFFFFF, 0, 0, 0}};
  // Swapping the last two vertices reverses the winding.
  TLVertex ccw[3] = {cw[0], cw[2], cw[1]};
  rig.device->SetRenderState(kRsCullMode, kCullCcw);
  rig.device->DrawPrimitive(kPtTriangleList, kFvfTLVertex, ccw, 3);
  EXPECT_EQ(rig.At(1, 1), 0u);
  rig.device->DrawPrimitive(kPtTriangleList, kFvfTLVertex, cw, 3);
  EXPECT_EQ(rig.At(1, 1), 0xFFFFFFFFu);
  // The target is cleared so that the last check sees only what the clockwise-culled draw leaves.
  rig.device->Clear(0, nullptr, kClearTarget, 0, 1);
  rig.device->SetRenderState(kRsCullMode, kCullCw);
  rig.device->DrawPrimitive(kPtTriangleList, kFvfTLVertex, cw, 3);
  EXPECT_EQ(rig.At(1, 1), 0u);
}

TEST(Device3d, IndexedTrianglesAndArgumentChecks) {
  TRenderRig rig(8, 8, 0);
  rig.device->SetRenderState(kRsAlphaBlendEnable, 0);
  // The corners lie half a pixel outside the 8x8 target, so the two triangles fill it, and the
  // loop below checks that pixel by pixel.
  TLVertex v[4] = {{-0.5f, -0.5f, 0, 1, 0xFF0000FF, 0, 0, 0},
                   {7.5f, -0.5f, 0, 1, 0xFF0000FF, 0, 0, 0},
                   {7.5f, 7.5f, 0, 1, 0xFF0000FF, 0, 0, 0},
                   {-0.5f, 7.5f, 0, 1, 0xFF0000FF, 0, 0, 0}};
  // The two triangles share the 0–2 diagonal.
  const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
  ASSERT_EQ(rig.device->DrawIndexedPrimitive(kPtTriangleList, kFvfTLVertex, v, 4, idx, 6), kOk);
  for (uint32_t p : rig.Pixels()) ASSERT_EQ(p, 0xFF0000FFu);
  // Index 4 equals the vertex count, so it reaches one past the array.
  const uint16_t bad[3] = {0, 1, 4};
  EXPECT_EQ(rig.device->DrawIndexedPrimitive(kPtTriangleList, kFvfTLVertex, v, 4, bad, 3),
            kErrInvalidArg);
  // The device does not take this vertex format code.
  EXPECT_EQ(rig.device->DrawPrimitive(kPtTriangleList, 0x1C5, v, 3), kErrInvalidArg);
  EXPECT_EQ(rig.device->DrawPrimitive(kPtPointList, kFvfTLVertex, v, 3), kErrInvalidArg);
  // Zero vertices is a no-op that still succeeds.
  EXPECT_EQ(rig.device->DrawPrimitive(kPtTriangleList, kFvfTLVertex, v, 0), kOk);
  EXPECT_EQ(rig.device->DrawPrimitive(kPtTriangleList, kFvfTLVertex, nullptr, 3), kErrInvalidArg);
}

TEST(Device3d, SceneBracketViewportAndFaults) {
  TRenderRig rig(8, 8, 0);                   // one scene open
  ASSERT_EQ(rig.device->BeginScene(), kOk);  // a render-target switch nests another
  EXPECT_EQ(rig.device->EndScene(), kOk);
  EXPECT_EQ(rig.device->EndScene(), kOk);
  EXPECT_EQ(rig.device->EndScene(), kErrSceneEndFailed);
  EXPECT_EQ(rig.Quad(0, 0, 8, 8, 0xFFFFFFFF), kErrFail);  // outside a scene
  EXPECT_EQ(rig.device->SetViewport(TViewport{4, 4, 5, 1}), kErrInvalidArg);
  EXPECT_EQ(rig.device->SetViewport(TViewport{4, 4, 0, 0}), kOk);  // empty is allowed
  // While the target is marked lost, BeginScene fails. Restore makes it usable again.
  rig.target->MarkLost();
  EXPECT_EQ(rig.device->BeginScene(), kErrSurfaceLost);
  rig.target->Restore();
  // For as long as the scope lives, the hook makes every DrawPrimitive call report out of video
  // memory and lets every other call through.
  TFaultScope f([](TCall c) { return c == TCall::kDrawPrimitive ? kErrOutOfVideoMemory : kOk; });
  ASSERT_EQ(rig.device->BeginScene(), kOk);
  // Quad passes on the injected error, so it goes through DrawPrimitive.
  EXPECT_EQ(rig.Quad(0, 0, 8, 8, 0xFFFFFFFF), kErrOutOfVideoMemory);
}

TEST(DeviceMath, StandardLeftHandedMatrices) {
  // yScale = cot(π/4) = 1 and xScale = 1 / 2 = 0.5. m[2][2] = 11 / (11 − 1) = 1.1 and m[3][2] = −1
  // × 11 / 10 = −1.1.
  TMatrix p = MatrixPerspectiveFovLH(1.5707964f, 2.0f, 1.0f, 11.0f);
  EXPECT_FLOAT_EQ(p.m[0][0], 0.5f);
  EXPECT_FLOAT_EQ(p.m[1][1], 1.0f);
  EXPECT_FLOAT_EQ(p.m[2][2], 1.1f);
  EXPECT_FLOAT_EQ(p.m[2][3], 1.0f);
  EXPECT_FLOAT_EQ(p.m[3][2], -1.1f);
  TMatrix v = MatrixLookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
  // The translation is minus the eye's z along the view axis: −(−5) = 5.
  EXPECT_FLOAT_EQ(v.m[3][2], 5.0f);
  EXPECT_FLOAT_EQ(v.m[0][0], 1.0f);
  TMatrix o = MatrixOrthoOffCenterLH(0, 800, 600, 0, 0, 1);
  // m[0][0] = 2 / (800 − 0), and m[1][1] = 2 / (0 − 600), which is negative because top is 0.
  EXPECT_FLOAT_EQ(o.m[0][0], 2.0f / 800);
  EXPECT_FLOAT_EQ(o.m[1][1], -2.0f / 600);
  // (0 + 800) / (0 − 800) = −1, and (0 + 600) / (600 − 0) = 1.
  EXPECT_FLOAT_EQ(o.m[3][0], -1.0f);
  EXPECT_FLOAT_EQ(o.m[3][1], 1.0f);
  TMatrix id = Multiply(v, TMatrix::Identity());
  EXPECT_FLOAT_EQ(id.m[3][2], 5.0f);
  // The result is a + 0.25 × (b − a) + 0.5 × (c − a) = (1, 4, 0).
  TVector3 b = Vec3BaryCentric({0, 0, 0}, {4, 0, 0}, {0, 8, 0}, 0.25f, 0.5f);
  EXPECT_FLOAT_EQ(b.x, 1.0f);
  EXPECT_FLOAT_EQ(b.y, 4.0f);
}

// A depth clear that changes nothing is skipped (2-D frames clear a depth buffer they never
// write): every way depth can be written since the last clear must still be cleared away.
TEST(Device3d, DepthClearsAfterEveryWayOfWritingDepth) {
  enum class TWriteBy { kDraw, kLock, kClearToOtherValue };
  for (TWriteBy by : {TWriteBy::kDraw, TWriteBy::kLock, TWriteBy::kClearToOtherValue}) {
    // A fresh rig for each path keeps one path's depth writes from reaching the next.
    TRenderRig rig(8, 8, 0);
    TSurfacePtr z = MakeSurface(*rig.display, 8, 8, kFmtZ16, kCapsZBuffer);
    ASSERT_EQ(rig.target->AddAttachedSurface(z), kOk);
    auto depthAt = [&](int32_t x, int32_t y) {
      uint16_t v;
      // A texel is found by the row times the pitch plus 2 bytes per 16-bit texel.
      std::memcpy(&v, z->Bits() + size_t(y) * z->Pitch() + size_t(x) * 2, 2);
      return v;
    };
    ASSERT_EQ(rig.device->Clear(0, nullptr, kClearZBuffer, 0, 1.0f), kOk);
    // The second clear changes nothing, which is the case that gets skipped.
    ASSERT_EQ(rig.device->Clear(0, nullptr, kClearZBuffer, 0, 1.0f), kOk);  // nothing to do
    // Depth 1.0 is stored as 0xFFFF in a 16-bit buffer.
    EXPECT_EQ(depthAt(7, 7), 0xFFFF);
    if (by == TWriteBy::kDraw) {
      rig.device->SetRenderState(kRsZEnable, 1);
      rig.device->SetRenderState(kRsZWriteEnable, 1);
      // At depth 0.25, with depth writes on, the quad writes values below 0xFFFF everywhere.
      TLVertex q[4] = {{-0.5f, -0.5f, 0.25f, 1, 0xFFFFFFFF, 0, 0, 0},
                       {7.5f, -0.5f, 0.25f, 1, 0xFFFFFFFF, 0, 0, 0},
                       {7.5f, 7.5f, 0.25f, 1, 0xFFFFFFFF, 0, 0, 0},
                       {-0.5f, 7.5f, 0.25f, 1, 0xFFFFFFFF, 0, 0, 0}};
      ASSERT_EQ(rig.device->DrawPrimitive(kPtTriangleFan, kFvfTLVertex, q, 4), kOk);
    } else if (by == TWriteBy::kLock) {
      TLocked locked;
      ASSERT_EQ(z->Lock(nullptr, &locked), kOk);
      // Texel (0, 0) is set to 0x1212 behind the device's back.
      std::memset(locked.bits, 0x12, 2);
      ASSERT_EQ(z->Unlock(), kOk);
    } else {
      ASSERT_EQ(rig.device->Clear(0, nullptr, kClearZBuffer, 0, 0.0f), kOk);
    }
    // Each path must have changed (0, 0), so the next clear to 1.0 has work to do.
    ASSERT_NE(depthAt(0, 0), 0xFFFF) << int(by);
    ASSERT_EQ(rig.device->Clear(0, nullptr, kClearZBuffer, 0, 1.0f), kOk);
    // The clear must reach all 64 texels, not only the one that changed.
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(depthAt(x, y), 0xFFFF) << int(by);
  }
}

}  // namespace
}  // namespace sd::test
