// The display: modes, flips, windowed presents and writes from other threads.
#include "tvlib/platform/render/TDisplay.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/platform/render/RenderTestUtil.h"
#include "tvlib/platform/render/FaultHook.h"

namespace sd::test {
namespace {

struct TDisplayTest : ::testing::Test {
  THeadlessPresenter presenter{TDisplayMode{1280, 1024, 24}};
  TDisplayPtr display = TDisplay::Create(&presenter, nullptr);

  TSurfacePtr Primary(bool withBackBuffer) {
    TSurfaceDesc d;
    d.flags = kDescCaps | (withBackBuffer ? kDescBackBufferCount : 0);
    d.caps = kCapsPrimarySurface | (withBackBuffer ? kCapsFlip | kCapsComplex | kCaps3dDevice : 0);
    d.backBufferCount = withBackBuffer ? 1 : 0;
    TSurfacePtr s;
    EXPECT_EQ(display->CreateSurface(d, &s), kOk);
    return s;
  }
};

TEST_F(TDisplayTest, OnlyThirtyTwoBitModesAndTheRulesForSettingThem) {
  std::vector<TDisplayMode> modes;
  display->EnumDisplayModes([&](const TDisplayMode& m) {
    modes.push_back(m);
    return true;
  });
  ASSERT_FALSE(modes.empty());
  bool has800 = false;
  for (const auto& m : modes) {
    EXPECT_EQ(m.bitCount, 32u);
    has800 |= m.width == 800 && m.height == 600;
  }
  EXPECT_TRUE(has800);
  // Setting a mode is refused before the exclusive full-screen level is taken, and the error names
  // that missing level rather than the mode.
  EXPECT_EQ(display->SetDisplayMode(800, 600, 32), kErrNoExclusiveMode);
  ASSERT_EQ(display->SetCooperativeLevel(kCoopExclusive | kCoopFullScreen), kOk);
  // Once exclusive, a 16-bit depth and an 800 x 600 size off by one pixel are both refused as
  // unsupported, while the listed 800 x 600 x 32 mode succeeds.
  EXPECT_EQ(display->SetDisplayMode(800, 600, 16), kErrUnsupportedMode);
  EXPECT_EQ(display->SetDisplayMode(801, 600, 32), kErrUnsupportedMode);
  ASSERT_EQ(display->SetDisplayMode(800, 600, 32), kOk);
  // Setting a mode switches the presenter to full screen, and RestoreDisplayMode below switches it
  // back.
  EXPECT_TRUE(presenter.IsFullScreen());
  TSurfaceDesc mode;
  display->GetDisplayMode(&mode);
  EXPECT_EQ(mode.width, 800);
  EXPECT_EQ(mode.format.bitCount, 32u);
  ASSERT_EQ(display->RestoreDisplayMode(), kOk);
  EXPECT_FALSE(presenter.IsFullScreen());
}

// The back buffer takes the 800 x 600 mode's size and ARGB format, and a flip puts its contents on
// the presenter.
TEST_F(TDisplayTest, FullScreenFlipShowsTheBackBuffer) {
  ASSERT_EQ(display->SetCooperativeLevel(kCoopExclusive | kCoopFullScreen), kOk);
  ASSERT_EQ(display->SetDisplayMode(800, 600, 32), kOk);
  TSurfacePtr primary = Primary(true);
  ASSERT_TRUE(primary);
  TSurfacePtr back = primary->GetAttachedSurface(kCapsBackBuffer);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Format(), kFmtA8R8G8B8);
  EXPECT_EQ(back->Width(), 800);
  TRect r{10, 20, 30, 40};
  back->Blt(&r, nullptr, nullptr, kBltColorFill, 0xFF00FF00);
  ASSERT_EQ(primary->Flip(), kOk);
  EXPECT_EQ(presenter.FrameWidth(), 800);
  // (15, 25) lies inside the filled rectangle 10..30 by 20..40, so it shows green; (5, 25) lies
  // left of it and stays zero.
  EXPECT_EQ(presenter.Pixel(15, 25), 0xFF00FF00u);
  EXPECT_EQ(presenter.Pixel(5, 25), 0u);
  EXPECT_EQ(primary->GetFlipStatus(kFlipStatusIsFlipDone), kOk);
  {
    // The fault scope makes GetFlipStatus fail only while the scope lives, so the same call that
    // returned kOk above now reports still drawing.
    TFaultScope f([](TCall c) { return c == TCall::kGetFlipStatus ? kErrWasStillDrawing : kOk; });
    EXPECT_EQ(primary->GetFlipStatus(kFlipStatusIsFlipDone), kErrWasStillDrawing);
  }
}

TEST_F(TDisplayTest, WindowedPresentShowsTheClientAreaAndOnlyWhatChanged) {
  // The client area runs from (100, 50) to (420, 290) on the desktop, so it is 320 x 240.
  presenter.SetClientRect(TRect{100, 50, 420, 290});
  ASSERT_EQ(display->SetCooperativeLevel(kCoopNormal), kOk);
  TSurfacePtr primary = Primary(false);
  // In normal cooperative level the primary spans the fixture's 1280-wide desktop, not the client
  // area.
  ASSERT_EQ(primary->Width(), 1280);  // the desktop
  EXPECT_EQ(primary->Format(), kFmtX8R8G8B8);
  TSurfacePtr back =
      MakeSurface(*display, 320, 240, kFmtX8R8G8B8, kCapsOffscreenPlain | kCaps3dDevice);
  back->Blt(nullptr, nullptr, nullptr, kBltColorFill, 0x00123456);
  TRect screen{100, 50, 420, 290};
  // Copying onto the client's screen rectangle presents a 320-wide frame, and presenter pixels are
  // counted from the client's top left corner.
  ASSERT_EQ(primary->Blt(&screen, back.get(), nullptr, kBltDdFx | kBltWait), kOk);
  EXPECT_EQ(presenter.FrameWidth(), 320);
  EXPECT_EQ(presenter.Pixel(0, 0), 0x00123456u);
  EXPECT_EQ(presenter.Pixel(319, 239), 0x00123456u);
  // A small change uploads only its rectangle.
  TRect dot{110, 60, 112, 61};
  // The dot at desktop (110, 60)..(112, 61) is (10, 10)..(12, 11) in the client, after subtracting
  // the client origin (100, 50).
  primary->Blt(&dot, nullptr, nullptr, kBltColorFill, 0x00FFFFFF);
  EXPECT_EQ(presenter.LastCopied(), (TRect{10, 10, 12, 11}));
  EXPECT_EQ(presenter.Pixel(11, 10), 0x00FFFFFFu);
}

// A write to the primary from another thread is not shown when it happens: ShowCount stays the
// same after the thread joins, and only ShowPending on the main thread shows it, once.
TEST_F(TDisplayTest, WritesFromOtherThreadsWaitForTheMainThread) {
  presenter.SetClientRect(TRect{0, 0, 64, 64});
  display->SetCooperativeLevel(kCoopNormal);
  TSurfacePtr primary = Primary(false);
  int shows = presenter.ShowCount();
  std::thread cursor([&] {
    TRect r{5, 5, 8, 8};
    primary->Blt(&r, nullptr, nullptr, kBltColorFill, 0x00ABCDEF);
  });
  cursor.join();
  EXPECT_EQ(presenter.ShowCount(), shows);
  display->ShowPending();
  EXPECT_EQ(presenter.ShowCount(), shows + 1);
  // (6, 6) lies inside the cursor's rectangle 5..8.
  EXPECT_EQ(presenter.Pixel(6, 6), 0x00ABCDEFu);
}

TEST_F(TDisplayTest, VideoMemoryRunsOutAndSystemMemoryTakesOver) {
  display->SetCooperativeLevel(kCoopNormal);
  // The budget is 16384 bytes for one 64 x 64 ARGB surface plus 100, so after the first texture
  // 100 bytes are left.
  display->SetVideoMemory(64 * 64 * 4 + 100);
  uint32_t total = 0, free = 0;
  TSurfacePtr a = MakeSurface(*display, 64, 64, kFmtA8R8G8B8, kCapsTexture | kCapsVideoMemory);
  display->GetAvailableVidMem(kCapsVideoMemory, &total, &free);
  EXPECT_EQ(free, 100u);
  TSurfaceDesc d;
  d.flags = kDescCaps | kDescWidth | kDescHeight | kDescPixelFormat;
  d.width = d.height = 64, d.format = kFmtA8R8G8B8, d.caps = kCapsTexture | kCapsVideoMemory;
  TSurfacePtr b;
  // A second texture that asks for video memory does not fit in 100 bytes and fails instead of
  // moving elsewhere.
  EXPECT_EQ(display->CreateSurface(d, &b), kErrOutOfVideoMemory);
  d.caps = kCapsTexture;  // no memory named: falls back to system memory
  ASSERT_EQ(display->CreateSurface(d, &b), kOk);
  EXPECT_TRUE(b->Desc().caps & kCapsSystemMemory);
  // Releasing the first texture gives its bytes back, so free returns to total.
  a.reset();
  display->GetAvailableVidMem(kCapsVideoMemory, &total, &free);
  EXPECT_EQ(free, total);
}

TEST_F(TDisplayTest, LostSurfacesComeBackAfterTheLevelIsRegained) {
  display->SetCooperativeLevel(kCoopExclusive | kCoopFullScreen);
  display->SetDisplayMode(800, 600, 32);
  TSurfacePtr primary = Primary(true);
  // LoseSurfaces records the reason, which TestCooperativeLevel reports until the level is set
  // again.
  display->LoseSurfaces(kErrNoExclusiveMode);
  EXPECT_EQ(display->TestCooperativeLevel(), kErrNoExclusiveMode);
  EXPECT_EQ(primary->Flip(), kErrSurfaceLost);
  // Surfaces cannot be restored while the level is still lost; the restore fails with the same
  // reason.
  EXPECT_EQ(display->RestoreAllSurfaces(), kErrNoExclusiveMode);
  ASSERT_EQ(display->SetCooperativeLevel(kCoopExclusive | kCoopFullScreen), kOk);
  EXPECT_EQ(display->TestCooperativeLevel(), kOk);
  ASSERT_EQ(display->RestoreAllSurfaces(), kOk);
  // A flip works again only after both the level is regained and RestoreAllSurfaces has run.
  EXPECT_EQ(primary->Flip(), kOk);
  {
    // The fault hook overrides TestCooperativeLevel even when the level is held, for this block
    // only.
    TFaultScope f([](TCall c) { return c == TCall::kTestCooperativeLevel ? kErrWrongMode : kOk; });
    EXPECT_EQ(display->TestCooperativeLevel(), kErrWrongMode);
  }
}

TEST_F(TDisplayTest, CapabilitiesFormatsAndIdentifier) {
  TDisplayCaps caps;
  ASSERT_EQ(display->GetCaps(&caps), kOk);
  EXPECT_TRUE(caps.colorKeyCaps & kColorKeyCapsSrcBlt);
  // 16u << 20 is 16 MiB of free video memory.
  EXPECT_GE(caps.vidMemFree, 16u << 20);
  int devices = 0;
  display->EnumDevices([&](const TDeviceDesc& d) {
    ++devices;
    EXPECT_TRUE(d.devCaps & kDevCapsHwRasterization);
    EXPECT_TRUE(d.renderBitDepth & kBitDepth32);
    EXPECT_TRUE(d.shadeCaps & kShadeCapsColorGouraudRgb);
    EXPECT_FALSE(d.textureCaps & kTextureCapsSquareOnly);
    EXPECT_GE(d.maxTextureWidth, 1024u);
    EXPECT_GE(d.maxTextureAspectRatio, 64u);
    return true;
  });
  // Exactly one device is enumerated, with hardware rasterisation, 32-bit rendering and textures
  // that need not be square.
  EXPECT_EQ(devices, 1);
  std::vector<TPixelFormat> tex, z;
  // The comma expression stores each format and then returns true from the callback.
  display->EnumTextureFormats([&](const TPixelFormat& f) { return tex.push_back(f), true; });
  display->EnumZBufferFormats([&](const TPixelFormat& f) { return z.push_back(f), true; });
  EXPECT_EQ(tex.size(), 6u);
  ASSERT_EQ(z.size(), 3u);
  // The first z-buffer format has only the z-buffer flag set.
  EXPECT_EQ(z[0].flags, kPfZBuffer);
  TDeviceIdentifier id;
  ASSERT_EQ(display->GetDeviceIdentifier(&id), kOk);
  EXPECT_STRNE(id.description, "");
}

TEST_F(TDisplayTest, DevicesRenderOnlyThirtyTwoBits) {
  display->SetCooperativeLevel(kCoopNormal);
  TSurfacePtr rt = MakeSurface(*display, 8, 8, kFmtA8R8G8B8, kCapsTexture | kCaps3dDevice);
  TSurfacePtr rt16 = MakeSurface(*display, 8, 8, kFmtR5G6B5, kCapsTexture | kCaps3dDevice);
  TSurfacePtr plain = MakeSurface(*display, 8, 8, kFmtA8R8G8B8, kCapsTexture);
  TDevicePtr dev;
  // A 16-bit render target is refused when the device is made, as an invalid argument.
  EXPECT_EQ(display->CreateDevice(rt16, &dev), kErrInvalidArg);
  ASSERT_EQ(display->CreateDevice(rt, &dev), kOk);
  // Switching to the 16-bit surface gives a different error than creation, and a texture without
  // kCaps3dDevice is refused as an invalid argument.
  EXPECT_EQ(dev->SetRenderTarget(rt16), kErrCurrentlyNotAvail);
  EXPECT_EQ(dev->SetRenderTarget(plain), kErrInvalidArg);
  // Both refused switches leave the original target in place.
  EXPECT_EQ(dev->GetRenderTarget(), rt);
}

}  // namespace
}  // namespace sd::test
