// Frame drawing: the frame bracket, 2-D states, viewports and their stack, render targets and
// their stack, texture binding, colour fills, span batches, blend, filter and address modes, and
// the choice of vertex format.
#include <algorithm>
#include <mutex>

#include "tvlib/core/Clock.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/platform/render/DeviceMath.h"
#include "tvlib/render/TDxDisplayHandler.h"
#include "tvlib/render/TDxDisplayHandlerData.h"
#include "tvlib/render/TDxTextureData.h"
#include "tvlib/render/TTexture.h"

namespace {

// Reports whether a host exists and its GetDisplayScale call succeeds; the scale value it fills in
// is thrown away here, and only the success result is used.
bool IsEmbedded(const TRenderHost* host) {
  float scale = 1.0f;
  return host && host->GetDisplayScale(&scale);
}

// Gives 1.0 when there is no host, or when the host leaves the value untouched; otherwise gives
// whatever scale the host writes.
float DisplayScale(const TRenderHost* host) {
  float scale = 1.0f;
  if (host) host->GetDisplayScale(&scale);
  return scale;
}

}  // namespace

// The time is read through RenderTime on the host. SetDisplay compares it with kBrokenGuardMs to
// hold off a new mode for host windows, and BeginDraw refuses frames while broken is set.
void TDxDisplayHandler::MarkDeviceBroken() {
  mData->broken = true;
  mData->brokenTime = RenderTime(mData->host);
}

// Returns false, with no scene open, when there is no device, the device is broken, or the host is
// hidden. The hidden case sleeps 200 ms so a loop that keeps calling this does not spin. On
// success a scene is open, workingCount has been bumped, depth has been cleared and the stored
// viewport is applied.
bool TDxDisplayHandler::BeginDraw(bool prepare) {
  TDxDisplayHandlerData& d = *mData;
  if (!d.device || d.broken) return false;
  TRenderHost* host = d.host;
  if (host && !host->IsVisible()) {
    ClockSleep(200);
    return false;
  }
  // What the cursor thread drew since the last frame reaches the screen here, on this thread,
  // under the mouse mutex so the thread is not drawing into the image being shown.
  {
    std::lock_guard<std::recursive_timed_mutex> lock(d.context.mouseMutex);
    d.directDraw->ShowPending();
  }
  // PushRenderTarget passes prepare as false. The scene there is opened on a texture surface, so
  // the back buffer is left alone.
  if (prepare && !d.context.PrepareBackBuffer()) return false;
  sd::HR hr = d.device->BeginScene();
  if (hr == sd::kErrSurfaceLost) {
    DebugLog("TPlatform::BeginDraw: DDERR_SURFACELOST on BeginScene");
    // The restoring flag stops a nested BeginDraw, reached from inside Restore, from starting a
    // second restore.
    if (d.restoring) return false;
    d.restoring = true;
    Restore();
    d.restoring = false;
    // Restore may have marked the device broken or dropped it. Either way, no second BeginScene is
    // tried.
    if (d.broken || !d.device) {
      d.inScene = false;
      return false;
    }
    hr = d.device->BeginScene();
    // A second failure after a restore marks the device broken. Every later BeginDraw then returns
    // false at once until SetDisplay clears the flag.
    if (sd::Failed(hr)) {
      MarkDeviceBroken();
      d.inScene = false;
      return false;
    }
  } else if (hr != sd::kOk) {
    d.inScene = false;
    return false;
  }
  // SetDisplay resets this count to zero, so it counts the scenes begun since the last mode
  // change.
  ++d.workingCount;
  // The depth clear runs with the viewport widened to the whole display rect. The stored viewport
  // is put back right after, so callers keep their own viewport across frames.
  const int clip[4] = {d.displayRect.left, d.displayRect.top, d.displayRect.right,
                       d.displayRect.bottom};
  ApplyViewport(d.displayRect.left, d.displayRect.top, d.displayRect.right, d.displayRect.bottom,
                clip);
  d.context.Clear(sd::kClearZBuffer);
  ApplyViewport(d.viewport.left, d.viewport.top, d.viewport.right, d.viewport.bottom, clip);
  d.inScene = true;
  return true;
}

// Does nothing unless a scene is open. inScene is cleared before EndScene so that no failure path
// leaves it set. Nothing is presented when present is false, when the host disables drawing, or
// when EndScene failed; in those cases hr keeps EndScene's result.
void TDxDisplayHandler::EndDraw(bool present) {
  TDxDisplayHandlerData& d = *mData;
  if (!d.device || !d.inScene) return;
  d.inScene = false;
  sd::HR hr = d.device->EndScene();
  // No texture stays bound past its frame: the last one drawn would otherwise live on after
  // everything else that held it is gone (a closed level's last picture, say).
  d.device->SetTexture(0, nullptr);
  d.currentTexture.reset();
  // A failed scene end marks the device broken without a restore. The next BeginDraw then refuses
  // to draw.
  if (hr == sd::kErrSceneEndFailed) {
    MarkDeviceBroken();
    return;
  }
  TRenderHost* host = d.host;
  bool drawingDisabled = host && host->IsDrawingDisabled();
  if (present && !drawingDisabled && sd::Succeeded(hr)) hr = d.context.Present();
  // A lost surface at EndScene or Present leads to a restore. Any other failure is logged first
  // and then also restored.
  if (hr == sd::kErrSurfaceLost) {
    Restore();
    return;
  }
  if (sd::Succeeded(hr)) return;
  DebugLog("TPlatform::EndDraw: Unexpected error (see above) on UpdateFrame or EndScene");
  Restore();
}

// Puts the device into the 2-D state: texture modulated by diffuse, bilinear filtering, clamped
// addressing on both axes, source-alpha blending, and no depth test, depth write, culling,
// clipping or specular. The result is true on every call.
bool TDxDisplayHandler::Begin2d() {
  SetModulateStage(sd::kTaDiffuse);
  SetStageState(sd::kTssMagFilter, sd::kTfgLinear);
  SetStageState(sd::kTssMinFilter, sd::kTfnLinear);
  SetTextureAddressMode(0, 0);
  SetRenderState(sd::kRsSrcBlend, sd::kBlendSrcAlpha);
  SetRenderState(sd::kRsDestBlend, sd::kBlendInvSrcAlpha);
  SetRenderState(sd::kRsAlphaBlendEnable, 1);
  SetRenderState(sd::kRsZEnable, 0);
  SetRenderState(sd::kRsSpecularEnable, 0);
  SetRenderState(sd::kRsWrap0, 0);
  SetRenderState(sd::kRsCullMode, sd::kCullNone);
  SetRenderState(sd::kRsZWriteEnable, 0);
  SetRenderState(sd::kRsClipping, 0);
  return true;
}

// Nothing is drawn without a device. Any result other than kOk goes through Check and then marks
// the device broken, so later frames are refused until the mode is set again.
void TDxDisplayHandler::DrawCoverage(std::span<const sd::TRasterCoverageGlyph> glyphs) {
  sd::TDevice3d* device = mData->device;
  if (!device) return;
  sd::HR hr = device->DrawCoverage(glyphs.data(), static_cast<uint32_t>(glyphs.size()));
  if (hr != sd::kOk) {
    Check(hr);
    MarkDeviceBroken();
  }
}

// Unbinds stage 0 and drops the held shared_ptr, so the last texture drawn is no longer kept alive
// by the handler.
void TDxDisplayHandler::End2d() {
  if (mData->device) Check(mData->device->SetTexture(0, nullptr));
  mData->currentTexture.reset();
}

// Clamps the rectangle to the clip's width and height; the clip's own origin is not added. For
// example, clip 0,0,640,480 and a request of -10,20,700,500 give 0,20,640,480, which is a viewport
// of 640x460. Left and top stop at one less than the clip's size, so 700,0,800,10 becomes
// 639,0,640,10, a single column. When embedded, the result is scaled into device pixels. Without a
// device it returns kErrPointer.
sd::HR TDxDisplayHandler::ApplyViewport(int left, int top, int right, int bottom,
                                        const int clip[4]) {
  int clipWidth = clip[2] - clip[0];
  int clipHeight = clip[3] - clip[1];
  left = std::max(left, 0);
  top = std::max(top, 0);
  // Raising right and bottom to at least left and top keeps the widths from going negative before
  // the upper clamps run.
  right = std::max(right, left);
  bottom = std::max(bottom, top);
  left = std::min(left, clipWidth - 1);
  top = std::min(top, clipHeight - 1);
  right = std::min(right, clipWidth);
  bottom = std::min(bottom, clipHeight);
  sd::TViewport vp;
  // These max calls catch a left or top of -1, which arises when the clip has zero width or
  // height, before the cast to unsigned.
  vp.x = static_cast<uint32_t>(std::max(left, 0));
  vp.y = static_cast<uint32_t>(std::max(top, 0));
  vp.width = static_cast<uint32_t>(std::max(right - left, 0));
  vp.height = static_cast<uint32_t>(std::max(bottom - top, 0));
  if (IsEmbedded(mData->host)) {
    float scale = DisplayScale(mData->host);
    // Rounds to the nearest pixel. For example, at scale 1.5 a width of 641 becomes 962 (961.5 +
    // 0.5 truncated).
    auto scaled = [scale](uint32_t v) { return static_cast<uint32_t>(v * scale + 0.5f); };
    vp.x = scaled(vp.x);
    vp.y = scaled(vp.y);
    vp.width = scaled(vp.width);
    vp.height = scaled(vp.height);
    // The guard avoids dividing by zero. When the scaled extent, mapped back to game units, runs
    // past the display, the width or height is trimmed to end exactly at the display's scaled
    // edge.
    if (scale != 0.0f) {
      int displayWidth = 0, displayHeight = 0;
      GetDisplaySize(&displayWidth, &displayHeight, nullptr);
      if ((vp.x + vp.width) / scale > displayWidth)
        vp.width = static_cast<uint32_t>(displayWidth * scale) - vp.x;
      if ((vp.y + vp.height) / scale > displayHeight)
        vp.height = static_cast<uint32_t>(displayHeight * scale) - vp.y;
    }
  }
  if (!mData->device) return sd::kErrPointer;
  return Check(mData->device->SetViewport(vp));
}

// Stores the rectangle as requested, before clamping, so GetViewport returns what was asked for,
// not what was applied. A failure is only logged, and the stored value stays.
void TDxDisplayHandler::SetViewport(int left, int top, int right, int bottom) {
  TDxDisplayHandlerData& d = *mData;
  if (!d.device) return;
  d.viewport = {left, top, right, bottom};
  const int clip[4] = {d.displayRect.left, d.displayRect.top, d.displayRect.right,
                       d.displayRect.bottom};
  if (sd::Failed(ApplyViewport(left, top, right, bottom, clip)))
    DebugLog("Bad viewport: %d, %d, %d, %d", left, top, right, bottom);
}

void TDxDisplayHandler::GetViewport(int* left, int* top, int* right, int* bottom) {
  *left = mData->viewport.left;
  *top = mData->viewport.top;
  *right = mData->viewport.right;
  *bottom = mData->viewport.bottom;
}

// The current viewport goes to the front of the viewports container, which serves as the stack;
// PopViewport takes from the same end.
void TDxDisplayHandler::PushViewport(int left, int top, int right, int bottom) {
  mData->viewports.push_front(mData->viewport);
  SetViewport(left, top, right, bottom);
}

// An empty stack is logged and leaves the current viewport as it is. Otherwise the saved rectangle
// becomes current and is reapplied against the present display rect.
void TDxDisplayHandler::PopViewport() {
  TDxDisplayHandlerData& d = *mData;
  if (d.viewports.empty()) {
    DebugLog("PopViewport: the viewport stack is empty");
    return;
  }
  d.viewport = d.viewports.front();
  d.viewports.pop_front();
  const int clip[4] = {d.displayRect.left, d.displayRect.top, d.displayRect.right,
                       d.displayRect.bottom};
  ApplyViewport(d.viewport.left, d.viewport.top, d.viewport.right, d.viewport.bottom, clip);
}

// Requires an open device, a base entry in renderTargets (made by SetDisplaySucceeded), and a
// texture created with kTextureRenderTarget that has a surface. Switching the surface resets
// displayRect and viewport to the texture's size. A scene is then begun on it, and the back
// buffer's scene flag is kept in outerScenes for the matching pop.
bool TDxDisplayHandler::PushRenderTarget(std::shared_ptr<TTexture> target) {
  TDxDisplayHandlerData& d = *mData;
  if (!d.device || d.broken || !target || d.renderTargets.empty()) return false;
  TDxTextureData* data = target->GetData();
  if (!data || !(data->flags & kTextureRenderTarget) || !data->surface) return false;
  SwitchRenderTarget(d.renderTargets.front()->surface, data->surface);
  auto entry = std::make_shared<TDxDisplayHandlerData::SRenderTarget>();
  entry->surface = data->surface;
  entry->right = target->GetWidth();
  entry->bottom = target->GetHeight();
  // The entry records the texture's size as right and bottom; left and top keep the values the
  // constructor gives them.
  d.renderTargets.push_front(entry);
  // The frame drawn on the back buffer is still open: its scene flag comes back at the pop.
  bool outerScene = d.inScene;
  // The failure path switches back, which recomputes displayRect and viewport from the outer
  // surface's size. A viewport set before the push is not brought back.
  if (!BeginDraw(false)) {
    // Back to the surface drawn on before, as if the push had not happened.
    d.renderTargets.pop_front();
    SwitchRenderTarget(data->surface, d.renderTargets.front()->surface);
    d.inScene = outerScene;
    return false;
  }
  d.outerScenes.push_back(outerScene);
  return true;
}

// The base entry is never popped. EndDraw(false) closes the target's scene without presenting.
// Each successful push added exactly one outerScenes entry, which restores the outer inScene here.
bool TDxDisplayHandler::PopRenderTarget() {
  TDxDisplayHandlerData& d = *mData;
  if (d.renderTargets.size() < 2) return false;
  EndDraw(false);
  if (!d.outerScenes.empty()) {
    d.inScene = d.outerScenes.back();
    d.outerScenes.pop_back();
  }
  std::shared_ptr<TDxDisplayHandlerData::SRenderTarget> removed = d.renderTargets.front();
  d.renderTargets.pop_front();
  // Switching back resets displayRect and viewport to the outer surface's full size in game units.
  return SwitchRenderTarget(removed->surface, d.renderTargets.front()->surface);
}

// Returns at once when the surface is unchanged, there is no device, or there is no new target.
// Otherwise displayRect becomes the new surface's size in game units; for example, a 1280x960
// surface at scale 2 gives 0,0,640,480. The result is true on every path shown here, and trouble
// shows up through the broken flag, the memory handler or the log.
bool TDxDisplayHandler::SwitchRenderTarget(const sd::TSurfacePtr& from, const sd::TSurfacePtr& to) {
  TDxDisplayHandlerData& d = *mData;
  if (from == to || !d.device || !to) return true;
  sd::HR hr = d.device->SetRenderTarget(to, 0);
  TDxDisplayHandlerData::SViewport saved = d.displayRect;
  float scale = DisplayScale(mData->host);
  d.displayRect = {0, 0, static_cast<int>(to->Width() / scale + 0.5f),
                   static_cast<int>(to->Height() / scale + 0.5f)};
  d.viewport = d.displayRect;
  int clip[4] = {0, 0, d.displayRect.right, d.displayRect.bottom};
  if (sd::Succeeded(hr) && sd::Succeeded(ApplyViewport(0, 0, clip[2], clip[3], clip))) return true;
  // If setting the target or its viewport failed, the previous display rect is put back. When only
  // the viewport failed, that rect is reapplied as the viewport.
  d.displayRect = saved;
  if (sd::Succeeded(hr)) {
    DebugLog("Bad viewport in switching render target!");
    d.viewport = d.displayRect;
    const int back[4] = {saved.left, saved.top, saved.right, saved.bottom};
    hr = ApplyViewport(saved.left, saved.top, saved.right, saved.bottom, back);
    if (sd::Succeeded(hr)) return true;
  }
  if (hr == sd::kErrOutOfVideoMemory) {
    HandleOutOfVideoMemory();
  } else if (hr == sd::kErrCurrentlyNotAvail) {
    // A 16-bit target that cannot be set records noRenderTarget16. CreateDirectDrawSurface reads
    // that flag to pick a 32-bit alpha format for later alpha render targets, and the device is
    // marked broken. Other bit depths are only logged, and only the first time.
    if (to->Format().bitCount == 16) {
      DebugLog("Failed to SetRenderTarget with bit depth 16");
      d.context.noRenderTarget16 = true;
      MarkDeviceBroken();
    } else if (!d.alphaTargetMessageShown) {
      d.alphaTargetMessageShown = true;
      DebugLog("Failed to SetRenderTarget with alpha bit depth %d",
               static_cast<int>(to->Format().bitCount));
    }
  }
  return true;
}

// A null texture, or one without data, unbinds stage 0. currentTexture keeps the texture alive
// while it is bound, and EndDraw and End2d release it.
void TDxDisplayHandler::SetTexture(std::shared_ptr<TTexture> texture) {
  TDxDisplayHandlerData& d = *mData;
  if (!IsDeviceValid()) return;
  TDxTextureData* data = texture ? texture->GetData() : nullptr;
  Check(d.device->SetTexture(0, data ? data->surface : nullptr));
  d.currentTexture = texture;
}

// Fills by a colour-fill blit straight onto the surface, outside any scene or viewport. With no
// target it fills the back buffer, taking coordinates in game units and scaling them when
// embedded. A target texture takes surface pixels.
void TDxDisplayHandler::FillRect(int left, int top, int right, int bottom, const float colour[4],
                                 std::shared_ptr<TTexture> target) {
  TDxDisplayHandlerData& d = *mData;
  sd::TSurfacePtr surface;
  if (target) {
    if (TDxTextureData* data = target->GetData()) surface = data->surface;
  } else {
    surface = d.context.GetBackBuffer();
  }
  if (!surface) return;
  // Clamped to the surface filled, in game units: a small target inside a large display must
  // not be filled past its own edge.
  float scale = (!target && IsEmbedded(mData->host)) ? DisplayScale(mData->host) : 1.0f;
  int width = target ? surface->Width() : static_cast<int>(surface->Width() / scale);
  int height = target ? surface->Height() : static_cast<int>(surface->Height() / scale);
  // A negative near edge becomes 0, and a negative far edge becomes the full extent. For example,
  // on a 640-wide surface, left -5 and right -1 give 0 and 640. Values past the edge stop at it.
  auto clampEdge = [](int v, int limit, bool far) {
    if (v < 0) return far ? limit : 0;
    return std::min(v, limit);
  };
  left = clampEdge(left, width, false);
  right = clampEdge(right, width, true);
  top = clampEdge(top, height, false);
  bottom = clampEdge(bottom, height, true);
  // A rectangle where the edges are equal is not rejected; only an inverted one returns here.
  if (left > right || top > bottom) return;
  if (scale != 1.0f) {
    left = static_cast<int>(left * scale);
    top = static_cast<int>(top * scale);
    right = static_cast<int>(right * scale);
    bottom = static_cast<int>(bottom * scale);
  }
  const sd::TPixelFormat& f = surface->Format();
  // Each component from 0 to 1 is multiplied by its channel mask and cut back to the mask. For
  // example, red 0.5 with mask 0xF800 gives 0x7C00 & 0xF800 = 0x7800. The masks are disjoint, so
  // adding the parts gives the packed pixel. Index 0 is red, 1 green, 2 blue and 3 alpha.
  auto part = [](float c, uint32_t mask) {
    return static_cast<uint32_t>(static_cast<double>(c) * mask) & mask;
  };
  uint32_t value = part(colour[3], f.aMask) + part(colour[2], f.bMask) + part(colour[1], f.gMask) +
                   part(colour[0], f.rMask);
  sd::TRect rect{left, top, right, bottom};
  Check(surface->Blt(&rect, nullptr, nullptr, sd::kBltColorFill, value));
}

// Mode 0 is ordinary alpha blending with the texture modulated. It uses diffuse alpha in 2-D, and
// outside 2-D it turns specular on unless the device lacks it. Mode 1 is opaque: blending is off
// and alpha comes from a white texture factor. Modes 2 to 4 pick the additive blend factors shown.
// Any other mode leaves the state untouched.
void TDxDisplayHandler::SetBlendMode(int mode) {
  auto additive = [this](uint32_t src, uint32_t dest) {
    SetRenderState(sd::kRsSrcBlend, src);
    SetRenderState(sd::kRsDestBlend, dest);
    SetRenderState(sd::kRsAlphaBlendEnable, 1);
    SetStageState(sd::kTssColorArg1, sd::kTaTexture);
    SetStageState(sd::kTssColorOp, sd::kTopModulate);
    SetStageState(sd::kTssAlphaArg1, sd::kTaTexture);
    SetStageState(sd::kTssAlphaOp, sd::kTopModulate);
  };
  switch (mode) {
    case 0: {
      SetStageState(sd::kTssColorArg1, sd::kTaTexture);
      SetStageState(sd::kTssColorArg2, sd::kTaCurrent);
      SetStageState(sd::kTssAlphaArg1, sd::kTaTexture);
      SetStageState(sd::kTssAlphaOp, sd::kTopModulate);
      SetRenderState(sd::kRsSrcBlend, sd::kBlendSrcAlpha);
      SetRenderState(sd::kRsDestBlend, sd::kBlendInvSrcAlpha);
      SetRenderState(sd::kRsAlphaBlendEnable, 1);
      SetStageState(sd::kTssColorOp, sd::kTopModulate);
      TRenderHost* host = mData->host;
      if (host && host->IsIn2d()) {
        SetStageState(sd::kTssAlphaArg2, sd::kTaDiffuse);
        SetRenderState(sd::kRsSpecularEnable, 0);
      } else {
        if (!mData->noSpecular) SetRenderState(sd::kRsSpecularEnable, 1);
        SetStageState(sd::kTssColorArg2, sd::kTaCurrent);
        SetStageState(sd::kTssAlphaArg2, sd::kTaCurrent);
      }
      break;
    }
    case 1:
      SetRenderState(sd::kRsAlphaBlendEnable, 0);
      SetRenderState(sd::kRsTextureFactor, 0xFFFFFFFFu);
      SetStageState(sd::kTssColorArg1, sd::kTaTexture);
      SetStageState(sd::kTssColorOp, sd::kTopModulate);
      SetStageState(sd::kTssAlphaArg1, sd::kTaTFactor);
      SetStageState(sd::kTssAlphaOp, sd::kTopSelectArg1);
      break;
    case 2:
      additive(sd::kBlendOne, sd::kBlendOne);
      break;
    case 3:
      additive(sd::kBlendSrcAlpha, sd::kBlendOne);
      break;
    case 4:
      additive(sd::kBlendInvSrcAlpha, sd::kBlendInvSrcColor);
      break;
    default:
      break;
  }
}

// Mode 0 gives point sampling and mode 1 gives linear; other values change nothing. The mip filter
// is never touched here.
void TDxDisplayHandler::SetTextureFilter(int mode) {
  if (mode == 0) {
    SetStageState(sd::kTssMinFilter, sd::kTfnPoint);
    SetStageState(sd::kTssMagFilter, sd::kTfgPoint);
  } else if (mode == 1) {
    SetStageState(sd::kTssMinFilter, sd::kTfnLinear);
    SetStageState(sd::kTssMagFilter, sd::kTfgLinear);
  }
}

void TDxDisplayHandler::SetTextureAddressMode(int modeU, int modeV) {
  // Mode 1 wraps and mode 2 mirrors; every other value, including 0 as used by Begin2d, clamps.
  auto address = [](int mode) {
    return mode == 1 ? sd::kTaddressWrap : mode == 2 ? sd::kTaddressMirror : sd::kTaddressClamp;
  };
  SetStageState(sd::kTssAddressU, address(modeU));
  SetStageState(sd::kTssAddressV, address(modeV));
}

// Lighting is off for unlit and screen-scaled vertices and on for the others. Screen-scaled
// vertices use the pre-transformed format unless the display is embedded. In that case the three
// matrices are saved, and world and view are set to identity.
uint32_t TDxDisplayHandler::SelectVertexFormat(int format) {
  TDxDisplayHandlerData& d = *mData;
  SetRenderState(sd::kRsLighting, format == kVertexUnlit || format == kVertexScreenScaled ? 0 : 1);
  if (format == kVertexUnlit) return sd::kFvfLVertex;
  if (format == kVertexScreen) return sd::kFvfTLVertex;
  if (format != kVertexScreenScaled) return sd::kFvfVertex;
  if (!IsEmbedded(mData->host)) return sd::kFvfTLVertex;
  GetWorldMatrix(&d.savedWorld);
  GetViewMatrix(&d.savedView);
  GetProjectionMatrix(&d.savedProjection);
  // Bottom and top are passed in swapped order so that y grows downward across the viewport, as in
  // screen coordinates.
  sd::TMatrix ortho = sd::MatrixOrthoOffCenterLH(
      static_cast<float>(d.viewport.left), static_cast<float>(d.viewport.right),
      static_cast<float>(d.viewport.bottom), static_cast<float>(d.viewport.top), d.nearZ, d.farZ);
  // z passes unchanged: the vertices already carry their depth.
  ortho.m[2][2] = 1.0f;
  ortho.m[2][3] = 0.0f;
  ortho.m[3][2] = 0.0f;
  ortho.m[3][3] = 1.0f;
  // TMat4 is filled row by row from the device matrix, so element [r][c] keeps its place.
  TMat4 projection;
  for (int r = 0; r < 4; ++r) {
    projection.rows[r] = TVec4{ortho.m[r][0], ortho.m[r][1], ortho.m[r][2], ortho.m[r][3]};
  }
  SetWorldMatrix(TMat4{});
  SetViewMatrix(TMat4{});
  SetProjectionMatrix(projection);
  return sd::kFvfLVertex;
}

// Uses the same test as SelectVertexFormat, so matrices are restored only after a call that saved
// them. Both calls must use the same format value.
void TDxDisplayHandler::RestoreVertexTransforms(int format) {
  if (format != kVertexScreenScaled || !IsEmbedded(mData->host)) return;
  SetWorldMatrix(mData->savedWorld);
  SetViewMatrix(mData->savedView);
  SetProjectionMatrix(mData->savedProjection);
}
