// Device loss and restore: the trouble interval, the restore ladders, the one-time switch to
// low video memory and its file; the 3-D matrices, picking and the embedded vertex path.
#include <cmath>

#include "tests/render/DisplayFixture.h"
#include "tvlib/core/TXmlNode.h"
#include "tvlib/render/LightRecords.h"

namespace {

// Three frames: enough for a restore in place.
void RunFrames(TDisplayHandler& handler, int count) {
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(handler.BeginDraw(false));
    handler.EndDraw(true);
  }
}

bool Near(const TMat4& m, const float expected[16]) {
  const float* got = &m.rows[0].x;
  for (int i = 0; i < 16; ++i)
    if (std::fabs(got[i] - expected[i]) > 1e-4f) return false;
  return true;
}

}  // namespace

// NoteDeviceTrouble moves brokenTime at most once per quarter second. Traced: the first note sets
// it; 100 ms later is inside the interval, so it stays; at 300 ms after the first note the
// interval has passed, so it becomes first + 300.
TEST_F(DisplayTest, TroubleMarksTheDeviceAtMostOncePerQuarterSecond) {
  Display();
  handler->NoteDeviceTrouble();
  EXPECT_TRUE(HandlerData().broken);
  uint32_t first = HandlerData().brokenTime;
  clock.now += 100;
  handler->NoteDeviceTrouble();
  EXPECT_EQ(HandlerData().brokenTime, first);
  clock.now += 200;
  handler->NoteDeviceTrouble();
  EXPECT_EQ(HandlerData().brokenTime, first + 300);
}

// After three steady frames a lost back buffer is repaired inside BeginDraw. The device pointer
// stays the same, so it was restored rather than re-created. The working count starts again at 1,
// and restorePending is set so textures are restored later.
TEST_F(DisplayTest, LostSurfacesAfterSteadyFramesAreRestoredInPlace) {
  Display();
  RunFrames(*handler, 3);
  sd::TDevice3d* device = HandlerData().device;
  HandlerData().context.GetBackBuffer()->MarkLost();
  EXPECT_TRUE(handler->BeginDraw(false));
  EXPECT_TRUE(Logged("TPlatform::BeginDraw: DDERR_SURFACELOST on BeginScene"));
  EXPECT_EQ(HandlerData().device, device);  // restored, not re-created
  EXPECT_EQ(HandlerData().workingCount, 1u);
  EXPECT_TRUE(data->restorePending);
}

// Two frames are below the working count a restore in place needs, so Restore sets the mode again
// and the device ends up valid. When the window is not visible, the same Restore only leaves the
// device marked broken.
TEST_F(DisplayTest, EarlyRestoreSetsTheModeAgainUnlessMinimised) {
  Display();
  RunFrames(*handler, 2);
  handler->Restore();
  EXPECT_TRUE(Logged("Working count too small (2). Calling SetDisplay()"));
  EXPECT_TRUE(handler->IsDeviceValid());
  data->visible = false;
  handler->Restore();
  EXPECT_TRUE(HandlerData().broken);
}

// Each lost-surface error gives its own ladder of 500 ms waits, and only some of them end in
// SetDisplay. Wrong mode and surface busy wait five times, while exclusive mode already set and no
// exclusive mode wait once.
TEST_F(DisplayTest, CooperativeLevelLadders) {
  struct Case {
    sd::HR lost;
    std::vector<uint32_t> sleeps;
    bool setsDisplay;
  };
  const Case cases[] = {
      {sd::kErrWrongMode, {500, 500, 500, 500, 500}, true},
      {sd::kErrExclusiveModeAlreadySet, {500}, false},
      {sd::kErrNoExclusiveMode, {500}, true},  // the level is regained at once
      {sd::kErrSurfaceBusy, {500, 500, 500, 500, 500}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.lost);
    // Each case starts from a fresh handler and display, so no broken state or log line carries
    // over from the case before.
    SetLogDirectory(dir.Path().c_str());
    MakeHandler();
    handler->SetDisplay(800, 600, false, false, false, false);
    RunFrames(*handler, 3);
    HandlerData().directDraw->LoseSurfaces(c.lost);
    handler->MarkDeviceBroken();
    // The sleeps are cleared just before Restore, so only Restore's own waits are compared with
    // the table.
    clock.sleeps.clear();
    handler->Restore();
    EXPECT_EQ(clock.sleeps, c.sleeps);
    EXPECT_EQ(Logged("Restore: Test Cooperative level failed. Calling SetDisplay"), c.setsDisplay);
    // The device ends valid exactly when the ladder called SetDisplay; the other cases leave it
    // invalid.
    EXPECT_EQ(handler->IsDeviceValid(), c.setsDisplay);
  }
}

TEST_F(DisplayTest, FailedSurfaceRestoreSetsTheModeAgain) {
  Display();
  RunFrames(*handler, 3);
  {
    // Only RestoreAllSurfaces fails. The scope ends at the closing brace, so the SetDisplay that
    // Restore falls back to runs without faults and yields a valid device.
    sd::TFaultScope fault([](sd::TCall call) {
      return call == sd::TCall::kRestoreAllSurfaces ? sd::kErrWrongMode : sd::kOk;
    });
    handler->Restore();
  }
  EXPECT_TRUE(
      Logged("Restore: RestoreAllSurfaces resulted in DDERR_WRONGMODE. Calling SetDisplay."));
  EXPECT_TRUE(handler->IsDeviceValid());
}

// Running out of video memory sets lowMemoryVideo, marks the device broken and writes
// LowMemoryVideo="1" to common/display.xml. The next restore reconfigures to 16-bit full screen,
// and a new handler reads the setting back at start.
TEST_F(DisplayTest, OutOfVideoMemorySwitchesOnceAndIsRememberedNextStart) {
  Display();
  {
    // Any device call running out of video memory leads here.
    sd::TFaultScope fault([](sd::TCall call) {
      return call == sd::TCall::kSetRenderState ? sd::kErrOutOfVideoMemory : sd::kOk;
    });
    handler->SetShadeMode(2);
  }
  EXPECT_TRUE(HandlerData().lowMemoryVideo);
  EXPECT_TRUE(HandlerData().broken);
  std::string file = ReadWholeFile(dir / "common/display.xml");
  TXmlNode document;
  document.LoadBuffer(file.c_str());
  TXmlNode* settings = document.FindChild("Settings");
  ASSERT_NE(settings, nullptr) << file;
  EXPECT_EQ(settings->GetAttribute("LowMemoryVideo"), TString("1"));

  // With the file removed, a second out-of-memory event writes nothing, which shows the switch and
  // its file write happen once.
  std::filesystem::remove(dir / "common/display.xml");
  handler->HandleOutOfVideoMemory();
  EXPECT_FALSE(std::filesystem::exists(dir / "common/display.xml"));

  // The next restore sets the mode again: the box, then 16 bits in full screen.
  handler->Restore();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].caption, "Reconfiguring");
  EXPECT_TRUE(handler->IsFullscreen());
  EXPECT_TRUE(Logged("Created screen at 16 bpp."));

  // The saved file is put back and the assets are remounted, so the next handler finds the setting
  // when it starts.
  WriteWholeFile(dir / "common/display.xml", file);
  Mount();
  MakeHandler();
  EXPECT_TRUE(HandlerData().lowMemoryVideo);
}

TEST_F(DisplayTest, NewDevicesGetTheDefaultCameraAndMaterial) {
  Display();
  TMat4 projection;
  handler->GetProjectionMatrix(&projection);
  // Field of view pi / 4, aspect 0 read as viewport height / width (0.75), near 0.1, far 1000.
  float y = 1.0f / std::tan(0.7853982f / 2), q = 1000.0f / (1000.0f - 0.1f);
  const float expected[16] = {y / 0.75f, 0, 0, 0, 0, y, 0, 0, 0, 0, q, 1, 0, 0, -0.1f * q, 0};
  EXPECT_TRUE(Near(projection, expected));
  // A new device gets full white ambient light and a material with ambient 0.5 and power 1.
  EXPECT_EQ(RenderState(sd::kRsAmbient), 0xFFFFFFFFu);
  sd::TMaterial material;
  Device().GetMaterial(&material);
  EXPECT_FLOAT_EQ(material.ambient.r, 0.5f);
  EXPECT_FLOAT_EQ(material.power, 1.0f);
}

TEST_F(DisplayTest, LookAtAndOrthographicGiveTheStandardMatrices) {
  Display();
  const float eye[3] = {0, 0, -10}, at[3] = {0, 0, 0}, up[3] = {0, 1, 0};
  handler->SetViewLookAt(eye, at, up);
  TMat4 view;
  handler->GetViewMatrix(&view);
  // The eye at z = -10 looks along +z with +y up, so the rotation part is the identity. The
  // translation row is (0, 0, 10), the negated eye position.
  const float lookAt[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1};
  EXPECT_TRUE(Near(view, lookAt));
  handler->SetOrthographic(1, 11);
  TMat4 ortho;
  handler->GetProjectionMatrix(&ortho);
  // For the 800 x 600 viewport with near 1 and far 11: x scale 2 / 800, y scale 2 / 600, z scale 1
  // / (11 - 1) = 0.1 and z offset -1 * 0.1 = -0.1. The handler's stored projection must match the
  // device's.
  const float expected[16] = {2.0f / 800, 0, 0,    0, 0, 2.0f / 600, 0,     0,
                              0,          0, 0.1f, 0, 0, 0,          -0.1f, 1};
  EXPECT_TRUE(Near(ortho, expected));
  EXPECT_TRUE(Near(HandlerData().projection, expected));
  // A cull value of 7 is outside the known modes and gives no culling, while 2 gives clockwise
  // culling.
  handler->SetCullMode(7);
  EXPECT_EQ(RenderState(sd::kRsCullMode), sd::kCullNone);
  handler->SetCullMode(2);
  EXPECT_EQ(RenderState(sd::kRsCullMode), sd::kCullCw);
  // Ambient components outside 0..1 clamp instead of wrapping.
  handler->SetAmbientColor(2.0f, -1.0f, 0.5f, 1.5f);
  // Packed as alpha, red, green, blue: alpha 1.5 becomes 0xFF, red 2.0 becomes 0xFF, green -1.0
  // becomes 0x00, and blue 0.5 becomes 0x7F (127, not 128).
  EXPECT_EQ(RenderState(sd::kRsAmbient), 0xFFFF007Fu);
}

// The triangle lies in the plane z = 5, and (0.25, 0.25) is inside it because x + y < 1. A ray
// from z = 10 going -z also hits at t = 5, so back faces are not culled. A ray parallel to the
// plane, or one starting at (2, 2), misses.
TEST_F(DisplayTest, TrianglePickingIsTwoSided) {
  MakeHandler();
  const float a[3] = {0, 0, 5}, b[3] = {1, 0, 5}, c[3] = {0, 1, 5};
  const float origin[3] = {0.25f, 0.25f, 0}, forward[3] = {0, 0, 1};
  float t = 0, hit[3] = {};
  ASSERT_TRUE(handler->IntersectTriangle(origin, forward, a, b, c, &t, hit));
  EXPECT_FLOAT_EQ(t, 5.0f);
  EXPECT_FLOAT_EQ(hit[0], 0.25f);
  EXPECT_FLOAT_EQ(hit[1], 0.25f);
  EXPECT_FLOAT_EQ(hit[2], 5.0f);
  const float behind[3] = {0.25f, 0.25f, 10}, back[3] = {0, 0, -1};
  EXPECT_TRUE(handler->IntersectTriangle(behind, back, a, b, c, &t, hit));
  EXPECT_FLOAT_EQ(t, 5.0f);
  const float parallel[3] = {1, 0, 0}, outside[3] = {2, 2, 0};
  t = -1;
  EXPECT_FALSE(handler->IntersectTriangle(origin, parallel, a, b, c, &t, hit));
  EXPECT_FALSE(handler->IntersectTriangle(outside, forward, a, b, c, &t, hit));
  // On a miss the distance output is not written, so it keeps the -1 the test set.
  EXPECT_FLOAT_EQ(t, -1);  // untouched on a miss
}

// A spot light put in slot 3 reaches the device with its range, and with falloff 1. Passing null
// for the slot makes no SetLight device call at all.
TEST_F(DisplayTest, LightsAreSetAndClearedBySlot) {
  Display();
  TLight light;
  light.type = kLightTypeSpot;
  light.diffuse[0] = 0.5f;
  light.range = 12;
  handler->SetLight(3, &light);
  sd::TLight stored;
  ASSERT_EQ(Device().GetLight(3, &stored), sd::kOk);
  EXPECT_EQ(stored.type, sd::kLightSpot);
  EXPECT_FLOAT_EQ(stored.falloff, 1.0f);
  EXPECT_FLOAT_EQ(stored.range, 12.0f);
  int calls = 0;
  // The counting hook returns kOk, so every call succeeds and is only counted.
  sd::TFaultScope count([&](sd::TCall call) {
    calls += call == sd::TCall::kSetLight;
    return sd::kOk;
  });
  handler->SetLight(3, nullptr);
  EXPECT_EQ(calls, 0);
}

// With display scale 1.5, an 800 x 600 embedded mode gets a back buffer 1200 wide. The quad from
// 100 to 200 scales to 150 to 300, so (225, 225) and (290, 290) are white and (140, 140), outside
// it, stays black.
TEST_F(DisplayTest, EmbeddedScreenVerticesAreScaledWithTheGameArea) {
  data->embedded = true;
  data->displayScale = 1.5f;
  MakeHandler();
  handler->SetDisplay(800, 600, false, false, false, true);
  ASSERT_TRUE(handler->IsDeviceValid());
  EXPECT_EQ(HandlerData().context.GetBackBuffer()->Width(), 1200);
  TMat4 world;
  // The translation (5, 6, 7) gives the world matrix a mark, so the test can see it come back
  // unchanged after the scaled draw.
  world.rows[3] = TVec4{5, 6, 7, 1};
  handler->SetWorldMatrix(world);
  ASSERT_TRUE(handler->BeginDraw(false));
  platform->Begin2d();
  struct Vertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
  };
  const Vertex quad[4] = {{100, 100, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                          {200, 100, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                          {200, 200, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                          {100, 200, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0}};
  handler->DrawVertices(sd::kPtTriangleFan, TVertexSet(quad, 4));
  platform->End2d();
  handler->EndDraw(false);
  EXPECT_EQ(BackPixel(225, 225) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(BackPixel(290, 290) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(BackPixel(140, 140) & 0xFFFFFF, 0u);
  // The caller's transforms are back afterwards.
  TMat4 after;
  handler->GetWorldMatrix(&after);
  EXPECT_FLOAT_EQ(after.rows[3].x, 5);
  // While embedded, scaled screen vertices select the lit untransformed format, and
  // RestoreVertexTransforms follows to undo that selection. Outside embedding they use the
  // transformed format like plain screen vertices, and an unknown kind such as 9 gets the plain
  // vertex format.
  EXPECT_EQ(handler->SelectVertexFormat(kVertexScreenScaled), sd::kFvfLVertex);
  handler->RestoreVertexTransforms(kVertexScreenScaled);
  data->embedded = false;
  EXPECT_EQ(handler->SelectVertexFormat(kVertexScreenScaled), sd::kFvfTLVertex);
  EXPECT_EQ(handler->SelectVertexFormat(kVertexScreen), sd::kFvfTLVertex);
  EXPECT_EQ(handler->SelectVertexFormat(9), sd::kFvfVertex);
}
