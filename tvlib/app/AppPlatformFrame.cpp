// TAppPlatform's display side of every frame: begin and end (the frame-rate ring and overlay), the
// render-state guards, full-screen switching and the display set-up.
#include <cstdio>
#include <cstdlib>

#include "tvlib/app/TAppPlatform.h"
#include "tvlib/core/Clock.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TAsset.h"
#include "tvlib/platform/render/SdDefs.h"
#include "tvlib/render/TDisplayHandler.h"
#include "tvlib/render/TTvMiniVecDraw.h"
#include "tvlib/ui/TScreen.h"
#include "tvlib/ui/TTextBlock.h"
#include "tvlib/ui/TWindowManager.h"

namespace {

// The framework version the overlay shows.
constexpr int kFrameworkVersion[4] = {3, 5, 0, 9};
// Pause of the keep-on-top rule while the full-screen window is hidden.
constexpr uint32_t kHiddenPauseMs = 50;

}  // namespace

// Fails when there is no display handler or its BeginDraw refuses. Only after a successful begin
// are the restore listeners run, and only once for each RestoreAssets call: RestoreAssets raises
// restorePending and this clears it.
bool TAppPlatform::BeginFrame(bool prepare) {
  TDisplayHandler* handler = GetDisplayHandler();
  if (!handler || !handler->BeginDraw(prepare)) return false;
  if (mData->restorePending) {
    mData->restoreListeners.Run(kTimerPhase);
    mData->restorePending = false;
  }
  return true;
}

void TAppPlatform::EndFrame(bool present) {
  uint32_t now = ClockMilliseconds();
  // Each frame's end time goes into a ring of kFrameRing slots. The rate is only recomputed when
  // the index wraps to zero, so it changes once per lap of the ring.
  mData->frameTimes[mData->frameIndex] = now;
  mData->frameIndex = (mData->frameIndex + 1) % kFrameRing;
  if (mData->frameIndex == 0) {
    // frameTimes[0] was written at the start of this lap, so span covers the lap's frame
    // intervals. Unsigned subtraction still gives the right span if the millisecond clock wraps.
    // With 15000 over the span, a span of 250 ms gives 60 frames per second.
    uint32_t span = now - mData->frameTimes[0];
    // Fifteen frames in one millisecond give no rate; the last one stands.
    if (span != 0) mData->framesPerSecond = 15000.0f / static_cast<float>(span);
    // Prints at most once a second, and only when TV_DEBUG_OUTPUT is set to any value. It is only
    // checked on the frame that completes a lap.
    if (now - mData->lastFpsOutput > 1000 && std::getenv("TV_DEBUG_OUTPUT")) {
      std::fprintf(stderr, "fps: %f\n", mData->framesPerSecond);
      mData->lastFpsOutput = now;
    }
  }
  // The overlay is drawn before EndDraw so that it is part of the frame being presented.
  if (mData->fpsOverlay) DrawFrameRateOverlay();
  if (TDisplayHandler* handler = GetDisplayHandler()) handler->EndDraw(present);
}

void TAppPlatform::DrawFrameRateOverlay() {
  // The text block is made on first use and kept; only its text is replaced on later frames.
  if (!mData->fpsText) {
    const float red[4] = {1, 0, 0, 1};
    mData->fpsText = TTextBlock::Create("", 512, 512, 0, "", 16, red);
  }
  TString text = TString::Format("Wrenfold Version %d.%d.%d.%d<br>FPS<tab pos='200'>%f<br>",
                                 kFrameworkVersion[0], kFrameworkVersion[1], kFrameworkVersion[2],
                                 kFrameworkVersion[3], mData->framesPerSecond);
  // Begin2d returns false when a 2d or 3d pass is already open. The overlay then draws inside the
  // caller's pass, and End2d is skipped so that the caller's pass stays open.
  bool began = Begin2d();
  // Fills a 300 by 40 strip at the top-left behind the text.
  FillRect(0, 0, 300, 40, TColor32(0xFF000000u), nullptr);
  mData->fpsText->SetText(text);
  mData->fpsText->Draw(TRect{0, 0, 512, 512});
  if (began) End2d();
}

// Passes cannot nest: a second Begin2d, or one during a 3d pass, is logged and refused. in2d is
// only set when the handler accepts.
bool TAppPlatform::Begin2d() {
  if (mData->in2d) {
    DebugLog("Begin2d called when already in Begin2d state");
    return false;
  }
  if (mData->in3d) {
    DebugLog("Begin2d called when already in Begin3d state");
    return false;
  }
  TDisplayHandler* handler = GetDisplayHandler();
  mData->in2d = handler && handler->Begin2d();
  return mData->in2d;
}

void TAppPlatform::End2d() {
  // An unmatched End2d is logged and does not reach the handler.
  if (!mData->in2d) {
    DebugLog("End2d called when not in Begin2d state");
    return;
  }
  if (TDisplayHandler* handler = GetDisplayHandler()) handler->End2d();
  mData->in2d = false;
}

void TAppPlatform::DrawVertices(int primitive, const TVertexSet& vertices) {
  // Drawing is only forwarded inside an open 2d or 3d pass.
  if (!mData->in2d && !mData->in3d) {
    DebugLog("DrawVertices called when not in Begin2d or Begin3d state");
    return;
  }
  if (TDisplayHandler* handler = GetDisplayHandler()) handler->DrawVertices(primitive, vertices);
}

void TAppPlatform::DrawIndexedVertices(int primitive, const TVertexSet& vertices,
                                       const uint16_t* indices, int indexCount) {
  if (!mData->in2d && !mData->in3d) {
    DebugLog("DrawIndexedVertices called when not in Begin2d or Begin3d state");
    return;
  }
  if (TDisplayHandler* handler = GetDisplayHandler()) {
    handler->DrawIndexedVertices(primitive, vertices, indices, indexCount);
  }
}

bool TAppPlatform::SetFullscreen(bool full) {
  TDisplayHandler* handler = GetDisplayHandler();
  // With the portal switch this answers true even without a handler. The host gets the wish and
  // the handler is always kept windowed.
  if (HasPqSwitch()) {
    // The host decides: it is told the wish, and the game stays in its window.
    NotifyParentFullscreen(full);
    if (handler) handler->SetFullscreen(false);
    return true;
  }
  return handler && handler->SetFullscreen(full);
}

bool TAppPlatform::IsFullscreen() {
  // Reports the wish last stored by NotifyParentFullscreen, not the handler's mode.
  if (HasPqSwitch()) return IsParentFullscreen();
  TDisplayHandler* handler = GetDisplayHandler();
  return handler && handler->IsFullscreen();
}

void TAppPlatform::InitDisplay(int width, int height, bool full) {
  if (HasPqSwitch()) {
    NotifyParentFullscreen(full);
    full = false;
  }
  TWindowManager* manager = GetWindowManager();
  // The root screen is only made once, sized to the first call's width and height; later calls
  // leave its size alone.
  if (manager && !manager->GetRootWindow()) {
    auto* screen = new TScreen;
    manager->SetRootWindow(screen);
    screen->SetSize(width, height);
  }
  mData->displayScale = 1.0f;
  // The scale is the host's client width over the game's width, e.g. 960 over 480 gives 2.0. The
  // width check avoids dividing by zero, and the scale stays 1.0 when the host size cannot be
  // read. Embedding forces windowed mode, and only when not embedded does the screensaver force
  // full screen.
  if (mData->embedded) {
    int hostWidth = 0, hostHeight = 0;
    if (width > 0 && mData->window &&
        mData->window->GetBackend().GetHostClientSize(mData->hostWindow, &hostWidth, &hostHeight)) {
      mData->displayScale = static_cast<float>(hostWidth) / static_cast<float>(width);
    }
    full = false;
  } else if (mData->screensaver) {
    full = true;
  }
  TDisplayHandler* handler = GetDisplayHandler();
  if (!handler) {
    DebugLog("TPlatform::InitDisplay failed! No display handler.");
    return;
  }
  // The last argument tells the handler whether a host window id is set.
  handler->SetDisplay(width, height, full, false, false, mData->hostWindow != 0);
  // Text is drawn as batches of coverage spans through the display.
  if (!mData->vectorRasteriser)
    mData->vectorRasteriser = std::make_unique<TTvMiniVecDraw>(PlatformCoverageDrawer());
  handler->CalibrateTexelOffset();
}

bool TAppPlatform::ConsumeRepaintRequest() {
  // exchange reads and clears in one atomic step, so a request raised between a check and a clear
  // is not lost, and each request is taken by exactly one caller.
  return mData->repaintRequested.exchange(false);
}

void TAppPlatform::RestoreAssets() {
  TDisplayHandler* handler = GetDisplayHandler();
  // With no valid device nothing is restored, and restorePending stays as it was.
  if (!handler || !handler->IsDeviceValid()) {
    DebugLog("RestoreAssets: DX broken");
    return;
  }
  if (mData->assetManager) mData->assetManager->RestoreAll();
  // The next successful BeginFrame runs the restore listeners. The root window is invalidated and
  // a repaint requested so that the restored assets are drawn.
  mData->restorePending = true;
  if (TWindowManager* manager = GetWindowManager()) {
    if (TModalWindow* root = manager->GetRootWindow()) root->Invalidate();
  }
  mData->repaintRequested = true;
}

void TAppPlatform::KeepOnTop() {
  // While hidden, this only sleeps kHiddenPauseMs, which slows any loop that calls it.
  if (mData->hidden) {
    ClockSleep(kHiddenPauseMs);
    return;
  }
  // The X window manager decides stacking and focus; raising is all a client may ask.
  if (mData->window) mData->window->GetBackend().RaiseWindow();
}
