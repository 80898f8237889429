// Display modes: the SetDisplay ladder with its refusals, fallback and messages, the switch
// between window and full screen, and the initial device state of every new mode.
#include <algorithm>

#include "tvlib/core/Clock.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TAsset.h"
#include "tvlib/platform/dialog/MessageBox.h"
#include "tvlib/platform/window/TWindowBackend.h"
#include "tvlib/render/TDxDisplayHandler.h"
#include "tvlib/render/TDxDisplayHandlerData.h"
#include "tvlib/render/TDxTextureData.h"

namespace {

// Within this long after the device broke, an embedded game does not set the mode again.
constexpr uint32_t kBrokenGuardMs = 1000;

// The texture code's alpha-format choice is made again for every new device.
void ForgetAlphaFormat() {
  TDxTextureData::ClearAlphaFormatCache();
}

// A game inside a host window cannot change the desktop's mode: it says why and ends.
void EndForHost(const char* text) {
  ShowMessageBox(text, "Error", kMbIconExclamation);
  // EndProcess is called right after the dialog, and each caller still returns false after this.
  EndProcess(kExitStartupFailed);
}

}  // namespace

// The platform rebuilds the assets' device data and asks for a redraw; without a platform the
// asset manager alone rebuilds.
void RestoreAllAssets() {
  if (TRenderHost* host = GetCurrentRenderHost()) {
    host->RestoreAssets();
  } else if (TAssetManager* assets = GetAssetManager()) {
    assets->RestoreAll();
  }
}

namespace {}  // namespace

// The area is the desktop placed at the origin. Flag bit 0 centres the rectangle; for example, 640
// wide on a 1024 desktop gives left 192. Without it the rectangle slides into view and keeps its
// size: left 900 and width 400 on 1024 become 624. A rectangle larger than the desktop is pinned
// at 0 and hangs over the right and bottom edges.
void TDxDisplayHandler::FitRectToMonitor(sd::TRect* rect, int flags) const {
  const TDXContext& context = mData->context;
  sd::TRect area{0, 0, context.desktopWidth, context.desktopHeight};
  int width = rect->Width(), height = rect->Height();
  if (flags & 1) {
    rect->left = area.left + (area.Width() - width) / 2;
    rect->top = area.top + (area.Height() - height) / 2;
  } else {
    rect->left = std::max(area.left, std::min(rect->left, area.right - width));
    rect->top = std::max(area.top, std::min(rect->top, area.bottom - height));
  }
  rect->right = rect->left + width;
  rect->bottom = rect->top + height;
}

// The display bounds are refreshed after the move, so the context's idea of where the window sits
// matches the new placement.
void TDxDisplayHandler::PositionWindowOnMonitor(int flags) {
  sd::TRect client = mPresenter->ClientRect();
  FitRectToMonitor(&client, flags);
  mPresenter->PlaceClient(client);
  mData->context.display.UpdateBounds();
}

// The test uses <=, so a window exactly the size of the desktop counts as too small. For example,
// 800x600 on an 800x600 desktop gives true.
bool TDxDisplayHandler::IsDesktopTooSmall(int width, int height) const {
  const TDXContext& context = mData->context;
  return context.desktopWidth <= width || context.desktopHeight <= height;
}

// Returns false without changing anything in several cases: the host is hidden (after a 100 ms
// sleep), the application is inactive and force is not set, or the broken guard is still running.
// Low memory, a palette desktop, a desktop that is too small, or forceFullScreen force full
// screen; in a host window these end the process instead. Otherwise all assets are released, the
// device is rebuilt, and the outcome goes to SetDisplaySucceeded or SetDisplayFailed.
bool TDxDisplayHandler::SetDisplay(int width, int height, bool fullScreen, bool force, bool quiet,
                                   bool embedded) {
  TDxDisplayHandlerData& d = *mData;
  TDXContext& context = d.context;
  TRenderHost* host = d.host;
  if (host && host->IsHidden()) {
    ClockSleep(100);
    return false;
  }
  if (d.lowMemoryVideo) {
    DebugLog("SetDisplay Forcing Fullscreen (MEMORY)");
    fullScreen = true;
  }
  bool visible = !host || host->IsVisible();
  bool active = !host || host->IsActive();
  bool activationChanged = host && host->HasActivationChanged();
  // After an activation change the application must be both visible and active. Otherwise being
  // visible is enough.
  bool activeNow = activationChanged ? (visible && active) : visible;
  if (!activeNow && !force) return false;
  DebugLog("SetDisplay active or force, active %d, changed %d, new active %d, force %d", visible,
           activationChanged, active, force);
  bool hostWindow = host && host->HasHostWindow();
  if (host && host->IsHostWindowLost()) {
    DebugLog("Error: mExternalWindowParent is lost, exiting!");
    EndProcess(kExitStartupFailed);
    return false;
  }
  if (d.fatal) {
    EndProcess(kExitStartupFailed);
    return false;
  }
  // The guard spans the second after the device broke (a plain difference: no wrap-around).
  if (hostWindow && d.broken && RenderTime(host) - d.brokenTime < kBrokenGuardMs) return false;
  // workingCount restarts here so that BeginDraw counts the scenes of the new mode.
  d.workingCount = 0;
  // The messages here tie any desktopColours value other than -1 to a desktop of 8 bits or less,
  // which cannot host a window.
  if (!fullScreen && context.desktopColours != -1) {
    if (hostWindow) {
      EndForHost(
          "You cannot run this application when your video mode is 8 bits or less. "
          "Change your display settings and run again.");
      return false;
    }
    DebugLog("SetDisplay Forcing Fullscreen (PALLETTED)");
    fullScreen = true;
  }
  // The comparison against right and bottom works because SetDisplay always stores the display
  // rect with left and top at 0.
  if (fullScreen == d.fullScreen && width == d.displayRect.right &&
      height == d.displayRect.bottom && !force) {
    return true;
  }
  if (!fullScreen) {
    float scale = 1.0f;
    if (host) host->GetDisplayScale(&scale);
    bool hostDecides = host && host->HostDecidesFullscreen();
    // The window size is scaled into device pixels before the desktop test. For example, 640x480
    // at scale 1.5 is tested as 960x720.
    bool tooSmall = !hostDecides && IsDesktopTooSmall(static_cast<int>(width * scale),
                                                      static_cast<int>(height * scale));
    if (tooSmall) {
      if (hostWindow) {
        EndForHost(
            "You cannot run this application at your current screen resolution. "
            "Change your display settings and run again.");
        return false;
      }
      DebugLog("SetDisplay Forcing Fullscreen (SMALL)");
      fullScreen = true;
    } else if (context.forceFullScreen) {
      if (hostWindow) {
        EndForHost(
            "You cannot run this application at your current screen resolution or "
            "bit depth (out of memory). Change your display settings and run again.");
        return false;
      }
      DebugLog("SetDisplay Forcing Fullscreen (MEMORY)");
      fullScreen = true;
    }
  }
  // Device data is released before the device is dropped. SetDisplaySucceeded rebuilds it through
  // RestoreAllAssets.
  if (TAssetManager* assets = GetAssetManager()) assets->ReleaseAll();
  if (host) host->NoteDisplayModeChanged();

  d.fullScreen = fullScreen;
  // The viewport becomes the full new display. The viewports stack is left as it was.
  d.viewport = d.displayRect = {0, 0, width, height};
  d.directDraw = nullptr;
  d.device = nullptr;
  d.broken = false;
  context.ReleaseDevice();
  if (d.reconfigurePending) {
    ShowMessageBox(
        "Your video card doesn't have enough memory in the current mode. Changing to "
        "another mode. This setting will be saved so you won't see this box again. "
        "This will take less than a minute. Press OK to continue.",
        "Reconfiguring", kMbIconExclamation);
  }
  // The pending notice is shown at most once, because the flag is cleared whether or not the
  // dialog appeared.
  d.reconfigurePending = false;
  if (!context.Create(fullScreen, width, height, d.lowMemoryVideo ? 16 : 32, embedded ? 3 : 1)) {
    DebugLog("Create failed: %d, %d, %d: %d, %d", visible, active, activationChanged,
             d.fallbackTried, activeNow);
    return SetDisplayFailed(width, height, fullScreen, quiet, activeNow);
  }
  SetDisplaySucceeded(embedded);
  return true;
}

// The cases are tried in order. A palette desktop is fatal. In a host window the device is marked
// broken and the guard delays the retry. A repeated full-screen failure marks broken and sleeps.
// On a first failure while inactive or in the background, the device is marked broken to wait. A
// windowed mode with a known cause switches to full screen. After a fallback has already been
// tried, the game quits. Otherwise the mode is flipped once.
bool TDxDisplayHandler::SetDisplayFailed(int width, int height, bool fullScreen, bool quiet,
                                         bool activeNow) {
  TDxDisplayHandlerData& d = *mData;
  TDXContext& context = d.context;
  TRenderHost* host = d.host;
  bool hostWindow = host && host->HasHostWindow();
  if (context.palettised) {
    if (!quiet) {
      ShowMessageBox(
          "DirectX requires that you have your screen set to 256 color mode or higher "
          "for any DirectX application to run. Please go to your control panel and "
          "select 256 color mode or install new video drivers to run this game. "
          "Exiting.",
          "Error", kMbOk);
    }
    d.fatal = true;
    EndProcess(kExitStartupFailed);
    return false;
  }
  if (hostWindow) {
    MarkDeviceBroken();
    return false;
  }
  if (d.wasFullScreen && fullScreen) {
    MarkDeviceBroken();
    ClockSleep(150);
    return false;
  }
  // The player's own window has the focus exactly while the application is active.
  bool foreground = !host || host->IsActive();
  if (!d.fallbackTried && !(activeNow && foreground)) {
    DebugLog("SetDisplay marking DirectX Broken: %s, %s", activeNow ? "ACTIVE" : "INACTIVE",
             foreground ? "FOREGROUND" : "BACKGROUND");
    MarkDeviceBroken();
    return false;
  }
  if (!fullScreen) {
    const char* cause = nullptr;
    if (context.desktopColours != -1) {
      cause = "Cannot run in 256 color mode or lower in a window. Switching to full screen.";
    } else if (IsDesktopTooSmall(width, height)) {
      cause =
          "Cannot run in a window when your desktop is set to 800x600 or lower resolution. "
          "Switching to full screen.";
    } else if (context.forceFullScreen) {
      cause = "Cannot run in a window: Insufficient video memory. Switching to full screen.";
    }
    if (cause) {
      if (!quiet) ShowMessageBox(cause, "Error", kMbOk);
      d.fallbackTried = true;
      // fallbackTried is set before the nested call, so a failure inside it skips the background
      // test. Unless a windowed cause applies again, it ends in the final failure branch. force is
      // true here, so the no-change and activation early returns are skipped.
      return SetDisplay(width, height, true, true, false, false);
    }
  }
  if (d.fallbackTried) {
    DebugLog("ERROR FALLBACK FAILED: visible %d, active %d", !host || host->IsVisible(),
             !host || host->IsActive());
    ShowMessageBox(
        "Failed to initialize window. Please try running the game again. If that "
        "doesn't help, try changing the screen resolution and color depth. If that "
        "fails, then your video card does not support this game.",
        "Error", kMbIconHand);
    // The game ends: a close request would be answered by a dialog on a display that cannot draw.
    if (host) host->RequestQuit();
    d.fatal = true;
    return false;
  }
  d.fallbackTried = true;
  if (fullScreen) {
    // The windowed attempt runs before the message is shown, and its result is returned after the
    // dialog.
    bool result = SetDisplay(width, height, false, true, false, false);
    if (!quiet) {
      ShowMessageBox(
          "Failed to initialize full screen mode. Your video card is not supported. "
          "Trying to run in a window.",
          "Error", kMbOk);
    }
    return result;
  }
  if (!quiet)
    ShowMessageBox("Failed to initialize windowed mode. Trying full screen.", "Error", kMbOk);
  // force is false here, so this full-screen attempt can still return false early if the
  // application is no longer active.
  return SetDisplay(width, height, true, false, false, false);
}

// Clears fallbackTried for the next failure. A windowed client sitting at 0,0 is centred and shown
// unless the display is embedded. The device and display pointers and the capability flags are
// read from the new context. separateTextureMemories feeds CreateDirectDrawSurface, and noSpecular
// feeds SetBlendMode.
void TDxDisplayHandler::SetDisplaySucceeded(bool embedded) {
  TDxDisplayHandlerData& d = *mData;
  TDXContext& context = d.context;
  d.fallbackTried = false;
  TRenderHost* host = d.host;
  if (!embedded) {
    sd::TRect client = mPresenter->ClientRect();
    if (!d.fullScreen && client.left == 0 && client.top == 0) PositionWindowOnMonitor(1);
    if (TWindowBackend* backend = host ? host->GetWindowBackend() : nullptr)
      backend->ShowWindow(true);
  }
  d.directDraw = context.GetDirectDraw();
  d.device = context.device.get();

  sd::TDeviceDesc caps;
  d.device->GetCaps(&caps);
  if (caps.devCaps & sd::kDevCapsSeparateTextureMemories) d.separateTextureMemories = true;
  if (!(caps.shadeCaps & sd::kShadeCapsSpecularGouraudRgb)) d.noSpecular = true;
  // A maximum texture aspect ratio below 64 also counts as square-only.
  if ((caps.textureCaps & sd::kTextureCapsSquareOnly) || caps.maxTextureAspectRatio < 64)
    d.squareTexturesOnly = true;

  // The render target stack is rebuilt with a single base entry: the device's current target with
  // the new display rect. PushRenderTarget refuses to work without this entry.
  d.renderTargets.clear();
  auto target = std::make_shared<TDxDisplayHandlerData::SRenderTarget>();
  target->surface = d.device->GetRenderTarget();
  target->left = d.displayRect.left;
  target->top = d.displayRect.top;
  target->right = d.displayRect.right;
  target->bottom = d.displayRect.bottom;
  d.renderTargets.push_front(target);

  SetInitialRenderStates();
  // Every new device makes its alpha-format choice afresh. One Present runs before the assets are
  // restored, but only when assets exist and drawing is allowed.
  ForgetAlphaFormat();
  TAssetManager* assets = GetAssetManager();
  if (assets && assets->GetCount() > 0 && host && !host->IsDrawingDisabled()) context.Present();
  RestoreAllAssets();
  // wasFullScreen is only ever set here, never cleared. SetDisplayFailed uses it to tell a
  // repeated full-screen failure from a first one.
  if (d.fullScreen) d.wasFullScreen = true;
}

// Sets the 3-D defaults: depth test and write on, lighting with every colour source taken from the
// material, source-alpha blending, linear filtering with linear mips, and an alpha test. The alpha
// test has reference 1 and a greater-or-equal comparison, so texels with alpha 0 are rejected and
// alpha 1 passes.
void TDxDisplayHandler::SetInitialRenderStates() {
  SetRenderState(sd::kRsAmbient, 0xFFFFFFFFu);
  SetRenderState(sd::kRsZEnable, 1);
  SetRenderState(sd::kRsZWriteEnable, 1);
  SetRenderState(sd::kRsColorVertex, 1);
  SetRenderState(sd::kRsLighting, 1);
  SetRenderState(sd::kRsNormalizeNormals, 1);
  SetRenderState(sd::kRsSpecularEnable, 1);
  SetRenderState(sd::kRsDiffuseMaterialSource, sd::kMcsMaterial);
  SetRenderState(sd::kRsAmbientMaterialSource, sd::kMcsMaterial);
  SetRenderState(sd::kRsSpecularMaterialSource, sd::kMcsMaterial);
  SetRenderState(sd::kRsEmissiveMaterialSource, sd::kMcsMaterial);
  SetRenderState(sd::kRsSrcBlend, sd::kBlendSrcAlpha);
  SetRenderState(sd::kRsDestBlend, sd::kBlendInvSrcAlpha);
  SetRenderState(sd::kRsAlphaBlendEnable, 1);
  SetStageState(sd::kTssMagFilter, sd::kTfgLinear);
  SetStageState(sd::kTssMinFilter, sd::kTfnLinear);
  SetStageState(sd::kTssMipFilter, sd::kTfpLinear);
  SetModulateStage(sd::kTaCurrent);
  SetRenderState(sd::kRsAlphaTestEnable, 1);
  SetRenderState(sd::kRsAlphaRef, 1);
  SetRenderState(sd::kRsAlphaFunc, sd::kCmpGreaterEqual);
  SetShadeMode(2);
}

// Refuses to leave full screen for the same causes that would make SetDisplay force it back.
// Otherwise it passes the current size on without force and returns true; SetDisplay's own result
// is not returned.
bool TDxDisplayHandler::SetFullscreen(bool fullScreen) {
  TDxDisplayHandlerData& d = *mData;
  const TDXContext& context = d.context;
  int width = d.displayRect.right - d.displayRect.left;
  int height = d.displayRect.bottom - d.displayRect.top;
  if (!fullScreen && (context.desktopColours != -1 || IsDesktopTooSmall(width, height) ||
                      context.forceFullScreen || d.lowMemoryVideo)) {
    return false;
  }
  SetDisplay(width, height, fullScreen, false, false, false);
  return true;
}
