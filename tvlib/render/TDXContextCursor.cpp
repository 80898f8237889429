// The software cursor and the present: save-under surfaces, the cursor thread's polls, the
// cursor drawn into every frame, and the cursor image's restore after a lost device.
#include <algorithm>
#include <chrono>
#include <thread>

#include "tvlib/core/DebugLog.h"
#include "tvlib/platform/window/TWindowBackend.h"
#include "tvlib/render/TDXContext.h"
#include "tvlib/render/TDxDisplayHandlerData.h"
#include "tvlib/render/TTexture.h"

namespace {

// The cursor thread draws at most this often, and waits about 5 ms for the mutex: tries
// spaced by a short sleep (a timed lock of this mutex is invisible to ThreadSanitizer).
constexpr uint32_t kPollMs = 16;
// 20 tries spaced by 250 microseconds give the wait of about 5 ms.
constexpr int kPollTries = 20;
constexpr auto kPollTryGap = std::chrono::microseconds(250);

// Re-entry guard of RestoreMouseImage (SetCursorImage may lead back into it).
bool gRestoringMouseImage = false;

int Round(float v) {
  return static_cast<int>(v + 0.5f);
}

bool Same(TPoint a, TPoint b) {
  return a.x == b.x && a.y == b.y;
}

}  // namespace

MouseTextureListener::~MouseTextureListener() {
  // Clears the context's pointer, so the context's destructor does not call Unlink on a destroyed
  // listener.
  if (mContext) mContext->listener = nullptr;
}

bool MouseTextureListener::Run() {
  if (mContext) mContext->RestoreMouseImage();
  return true;
}

float TDXContext::Scale() const {
  float scale = 1.0f;
  // Stays 1 when there is no host or the host does not set a scale.
  if (host) host->GetDisplayScale(&scale);
  return scale;
}

void TDXContext::RequestRepaint() {
  if (host) host->RequestRepaint();
}

void TDXContext::ReadCursorPosition() {
  int x = 0, y = 0;
  // When the pointer cannot be read, cursorPos keeps its last value.
  if (!pointerSource || !pointerSource(&x, &y)) return;
  // The presenter may show the image scaled (full screen, or a window of another size than
  // asked): the pointer is read where the image lies under it.
  if (sd::TPresenter* presenter = display.GetPresenter()) presenter->DesktopToImage(&x, &y);
  const sd::TRect& screen = display.GetScreenRect();
  float scale = Scale();
  // Desktop pixels become game pixels. With x 500, screen.left 100 and scale 2, the result is 200.
  // Fractions are truncated.
  cursorPos = TPoint{static_cast<int>((x - screen.left) / scale),
                     static_cast<int>((y - screen.top) / scale)};
}

sd::TRect TDXContext::DrawClip(bool toBack) const {
  // The primary is drawn in desktop coordinates at the window's rectangle. The back buffer is
  // drawn in the scaled game area at the origin: 640x480 at scale 1.5 clips to 0,0,960,720.
  if (!toBack) return display.GetScreenRect();
  float scale = Scale();
  return sd::TRect{0, 0, Round(static_cast<float>(gameWidth) * scale),
                   Round(static_cast<float>(gameHeight) * scale)};
}

sd::TSurface* TDXContext::DrawTarget(bool toBack) const {
  return toBack ? display.GetBackBuffer().get() : display.GetPrimary().get();
}

// dest is in target pixels, with the hot-spot offset added unscaled. Save-unders are stored at the
// scaled size, so their source matches dest. The cursor image is unscaled, so its source is the
// image's own size.
bool TDXContext::CursorBlit(TPoint at, const sd::TRect& clip, bool saveUnderSource,
                            TCursorBlit* out) const {
  float scale = Scale();
  int width = Round(cursorWidth * scale), height = Round(cursorHeight * scale);
  int left = Round(at.x * scale) + hotOffset.x + clip.left;
  int top = Round(at.y * scale) + hotOffset.y + clip.top;
  sd::TRect dest{left, top, left + width, top + height};
  sd::TRect source =
      saveUnderSource ? sd::TRect{0, 0, width, height} : sd::TRect{0, 0, cursorWidth, cursorHeight};
  // An edge cut by d screen pixels moves the matching source edge by d in source pixels.
  float perPixel = saveUnderSource ? 1.0f : 1.0f / scale;
  // At scale 2, a dest cut by 10 pixels moves a save-under source edge by 10 but the image source
  // edge by 5.
  auto cut = [perPixel](int d) { return static_cast<int>(d * perPixel); };
  if (dest.left < clip.left) {
    source.left += cut(clip.left - dest.left);
    dest.left = clip.left;
  }
  if (dest.top < clip.top) {
    source.top += cut(clip.top - dest.top);
    dest.top = clip.top;
  }
  if (dest.right > clip.right) {
    source.right -= cut(dest.right - clip.right);
    dest.right = clip.right;
  }
  if (dest.bottom > clip.bottom) {
    source.bottom -= cut(dest.bottom - clip.bottom);
    dest.bottom = clip.bottom;
  }
  // Empty means the cursor lies wholly outside clip, so there is nothing to save or draw.
  if (dest.IsEmpty() || source.IsEmpty()) return false;
  out->dest = dest;
  out->source = source;
  return true;
}

bool TDXContext::SurfaceFailed(sd::HR hr) {
  // A lost surface clears cursorDrawn because its pixels are gone, and sets surfacesLost so the
  // next Present restores the image. Only this result stops the caller. Out of video memory is
  // reported, and the caller goes on.
  if (hr == sd::kErrSurfaceLost) {
    surfacesLost = true;
    cursorDrawn = false;
    return true;
  }
  if (hr == sd::kErrOutOfVideoMemory) OutOfVideoMemory();
  return false;
}

sd::HR TDXContext::EraseCursor() {
  TCursorBlit blit;
  sd::TSurface* target = DrawTarget(drawToBack);
  // saveUnder[saveIndex] holds the background captured at lastDrawnPos. With no target, no
  // save-under or nothing inside the clip, there is nothing to restore.
  if (!target || !saveUnder[saveIndex].Get()) return sd::kOk;
  if (!CursorBlit(lastDrawnPos, DrawClip(drawToBack), true, &blit)) return sd::kOk;
  return target->Blt(&blit.dest, saveUnder[saveIndex].Get(), &blit.source, sd::kBltWait);
}

void TDXContext::EraseCursorFromBackBuffer() {
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  if (!cursorWidth || !cursorHeight || !cursorDrawn) return;
  TCursorBlit blit;
  if (!CursorBlit(cursorPos, DrawClip(true), true, &blit)) return;
  bool wasToBack = drawToBack;
  // Forced for the call, so EraseCursor clips to and writes the back buffer. The caller's target
  // is then put back.
  drawToBack = true;
  EraseCursor();
  drawToBack = wasToBack;
  cursorDrawn = false;
}

TPoint TDXContext::UpdateCursor(int x, int y, bool force) {
  bool poll = x == -1;
  // Every cursor field is read under the mutex; the thread's poll waits only briefly for it so
  // it never stalls a frame (a missed poll is simply skipped).
  std::unique_lock<std::recursive_timed_mutex> lock(mouseMutex, std::defer_lock);
  if (poll && !force) {
    // Busy with a frame: not "no cursor", so the thread polls again at its short interval.
    bool locked = lock.try_lock();
    for (int i = 0; !locked && i < kPollTries; ++i) {
      std::this_thread::sleep_for(kPollTryGap);
      locked = lock.try_lock();
    }
    // A busy mutex answers 0,0 rather than -1, so the thread does not take it as "no cursor".
    if (!locked) return TPoint{0, 0};
  } else {
    lock.lock();
  }
  // With an inactive or screensaver host, or lost surfaces, nothing is drawn and the last position
  // is answered.
  if ((host && (host->IsScreensaver() || !host->IsActive())) || surfacesLost) return cursorPos;
  if (!force) {
    if (!positionKnown) {
      // A poll never learns the first position itself. A non-poll update reads it, and later polls
      // draw.
      if (poll) return TPoint{-1, -1};
      ReadCursorPosition();
      positionKnown = true;
    }
    // Unsigned subtraction: last draw at 100 and now 110 gives 10, under 16, so the poll is
    // skipped.
    if (poll && RenderTime(host) - lastDrawTime < kPollMs) return cursorPos;
    const sd::TRect& screen = display.GetScreenRect();
    int left = cursorPos.x + screen.left, top = cursorPos.y + screen.top;
    // A cursor crossing a desktop edge, or with no save-unders, is not drawn on the primary. The
    // host is asked to repaint, and the forced draw in Present shows it in the frame.
    if (left < 0 || top < 0 || left + cursorWidth > desktopWidth ||
        top + cursorHeight > desktopHeight || noSaveUnder) {
      RequestRepaint();
      return cursorPos;
    }
  }
  // The position checked above is the old one; a poll takes the fresh position only now.
  if (poll) ReadCursorPosition();
  // With no cursor image, the caller's own coordinates are handed back.
  if (!cursorSurface.Get() || cursorWidth == 0 || cursorHeight == 0) return TPoint{x, y};
  sd::TSurface* target = nullptr;
  // A forced draw goes into the back buffer of the frame being built, which holds no cursor yet.
  // Otherwise the primary is used, and only once the last flip is done.
  if (force) {
    target = DrawTarget(true);
    cursorDrawn = false;
  } else if (IsFrontBufferReady()) {
    target = DrawTarget(false);
  }
  if (!target) return cursorPos;
  if (!force && cursorDrawn && positionKnown && Same(cursorPos, lastDrawnPos)) return cursorPos;

  float scale = Scale();
  const sd::TRect& screen = display.GetScreenRect();
  int screenX = Round(cursorPos.x * scale) + screen.left;
  int screenY = Round(cursorPos.y * scale) + screen.top;
  // A windowed pointer outside the window erases the cursor and resets the state, so nothing is
  // drawn over other windows.
  if (display.IsWindowed() && !force &&
      (screenX < screen.left || screenY < screen.top || screenX >= screen.right ||
       screenY >= screen.bottom)) {
    HideCursor();
    ReadCursorPosition();
    return cursorPos;
  }
  sd::TRect clip = DrawClip(force);
  // The two save-unders alternate. The old one keeps the background under the drawn cursor for
  // erasing, while the fresh one captures the new spot.
  int fresh = 1 - saveIndex;
  TCursorBlit save, draw;
  bool visible =
      CursorBlit(cursorPos, clip, true, &save) && CursorBlit(cursorPos, clip, false, &draw);
  if (visible) {
    // Copies the target's pixels into the fresh save-under. This runs before the old cursor is
    // erased, so an overlap may catch old cursor pixels.
    sd::HR hr = saveUnder[fresh].Get()->Blt(&save.source, target, &save.dest, sd::kBltWait);
    if (SurfaceFailed(hr)) return cursorPos;
  }
  if (cursorDrawn) {
    sd::HR hr = EraseCursor();
    if (SurfaceFailed(hr) || sd::Failed(hr)) return cursorPos;
  }
  // Records which surface now holds the cursor, so the next erase goes to the same place.
  drawToBack = force;
  if (visible) {
    sd::HR hr =
        target->Blt(&draw.dest, cursorSurface.Get(), &draw.source, sd::kBltWait | sd::kBltKeySrc);
    if (SurfaceFailed(hr)) return cursorPos;
  }
  TCursorBlit old;
  if (cursorDrawn && visible && CursorBlit(lastDrawnPos, clip, true, &old)) {
    // The fresh save-under caught part of the old cursor: the old one holds the true
    // background there.
    sd::TRect overlap = sd::Intersect(save.dest, old.dest);
    if (!overlap.IsEmpty()) {
      // The overlap is moved into each save-under's coordinates. With old.dest.left 100,
      // save.dest.left 110 and width 32, from.left is 10 and to.left is 0.
      sd::TRect from{overlap.left - old.dest.left + old.source.left,
                     overlap.top - old.dest.top + old.source.top, 0, 0};
      from.right = from.left + overlap.Width();
      from.bottom = from.top + overlap.Height();
      sd::TRect to{overlap.left - save.dest.left + save.source.left,
                   overlap.top - save.dest.top + save.source.top, 0, 0};
      to.right = to.left + overlap.Width();
      to.bottom = to.top + overlap.Height();
      saveUnder[fresh].Get()->Blt(&to, saveUnder[saveIndex].Get(), &from, sd::kBltWait);
    }
  }
  // Committed only after every blit got through, so an early return leaves the old cursor state
  // for the next erase.
  lastDrawnPos = cursorPos;
  saveIndex = fresh;
  cursorDrawn = visible;
  lastDrawTime = RenderTime(host);
  return cursorPos;
}

void TDXContext::HideCursor() {
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  if (!cursorSurface.Get()) return;
  // Only a cursor on screen is erased: an old save-under would paint a stale picture.
  if (cursorDrawn) EraseCursor();
  cursorDrawn = false;
  // ResetCursor runs only when a position was known, so a never-placed cursor is left as it is.
  if (positionKnown) ResetCursor();
}

void TDXContext::ResetCursor() {
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  if (!cursorSurface.Get()) return;
  display.UpdateBounds();
  // -1 is the "no position" marker, which the next update replaces by reading the pointer.
  cursorPos = lastDrawnPos = TPoint{-1, -1};
  positionKnown = false;
  cursorDrawn = false;
  saveIndex = 0;
}

void TDXContext::OnWindowMoved() {
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  sd::TRect before = display.GetScreenRect();
  display.UpdateBounds();
  // Only a real move drops the cursor state, because the old pixels no longer match the window.
  if (!(before == display.GetScreenRect())) {
    cursorDrawn = false;
    ReadCursorPosition();
  }
}

TPoint TDXContext::GetCursorPosition() {
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  ReadCursorPosition();
  return cursorPos;
}

std::shared_ptr<TTexture> TDXContext::GetCursorTexture() {
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  // A texture whose size has not been set yet counts as no cursor.
  if (cursorTexture && cursorWidth >= 1 && cursorHeight >= 1) return cursorTexture;
  return nullptr;
}

bool TDXContext::PrepareBackBuffer() {
  if (display.IsWindowed()) return true;
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  const sd::TSurfacePtr& back = display.GetBackBuffer();
  const sd::TSurfacePtr& primary = display.GetPrimary();
  // Full screen draws onto a copy of the current screen. A failed copy asks for a device restore
  // through onDeviceBroken.
  sd::HR hr = back && primary ? back->BltFast(0, 0, primary.get(), nullptr, sd::kBltFastWait)
                              : sd::kErrPointer;
  if (sd::Failed(hr)) {
    if (hr == sd::kErrOutOfVideoMemory) OutOfVideoMemory();
    if (onDeviceBroken) onDeviceBroken();
    return false;
  }
  if (cursorDrawn) {
    // The cursor stays on the primary; only the copy loses it.
    EraseCursorFromBackBuffer();
    // The erase cleared the flag, but the cursor is still on the primary, so the next erase must
    // still happen.
    cursorDrawn = true;
  }
  return true;
}

sd::HR TDXContext::Present() {
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  display.UpdateBounds();
  if (surfacesLost) {
    RestoreMouseImage();
    surfacesLost = false;
  }
  // The forced update then draws the cursor into the frame at its current position without erasing
  // anything in the back buffer.
  cursorDrawn = false;
  UpdateCursor(-1, -1, true);
  sd::HR hr = display.Present();
  // A windowed present leaves the back buffer holding the cursor. It is erased there, while the
  // flag stays set for the copy on screen.
  if (display.IsWindowed()) {
    drawToBack = true;
    if (cursorDrawn) {
      EraseCursorFromBackBuffer();
      cursorDrawn = true;
    }
  }
  // Later erases go to the primary, which now shows the cursor.
  drawToBack = false;
  return hr;
}

bool TDXContext::SetCursorImage(std::shared_ptr<TTexture> texture, int hotX, int hotY) {
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  // The old cursor is erased before its image and save-unders change. The texture is stored even
  // if a later step fails.
  HideCursor();
  bool hadTexture = cursorTexture != nullptr;
  cursorTexture = texture;
  if (!PrepareBackBuffer()) return false;
  // Zeroed until the image is fully set up, so UpdateCursor draws nothing half-built.
  cursorWidth = cursorHeight = 0;
  if (!texture) return true;
  if (!listener) {
    if (host) {
      // At most one restore listener per context; this and the destructor link it to the context.
      listener = new MouseTextureListener(this);
      host->AddRestoreListener(listener);
    }
  }
  TDxTextureData* data = texture->GetData();
  if (!data || !data->surface) {
    DebugLog("Cursor surface missing!");
    return false;
  }
  cursorSurface.Attach(data->surface);
  saveUnder[0].Release();
  saveUnder[1].Release();
  sd::TDisplay* dd = display.GetDirectDraw();
  if (!noSaveUnder && dd) {
    sd::TSurfaceDesc desc = cursorSurface.Desc();
    desc.flags = sd::kDescCaps | sd::kDescWidth | sd::kDescHeight | sd::kDescPixelFormat;
    desc.caps = sd::kCapsOffscreenPlain;
    // The save-unders hold screen pixels: they take the screen's format.
    desc.format = display.GetBackBuffer() ? display.GetBackBuffer()->Format() : desc.format;
    // Sized to the scaled cursor, because save-unders hold target pixels.
    desc.width = Round(desc.width * Scale());
    desc.height = Round(desc.height * Scale());
    for (CSurface& s : saveUnder) {
      sd::HR hr = s.Create(*dd, desc);
      if (hr == sd::kErrOutOfVideoMemory) {
        OutOfVideoMemory();
        // Without save-unders, UpdateCursor stops drawing onto the primary and asks for a repaint
        // instead.
        noSaveUnder = true;
        break;
      }
      if (sd::Failed(hr)) return false;
    }
  }
  // The key is magenta in the cursor image's own format.
  const sd::TPixelFormat& format = cursorSurface.Desc().format;
  // The same value for the low and high key ends, so exactly one colour is transparent.
  sd::TColorKey key{format.rMask | format.bMask | format.aMask,
                    format.rMask | format.bMask | format.aMask};
  sd::HR hr = cursorSurface.Get()->SetColorKey(sd::kColorKeySrcBlt, &key);
  if (sd::Failed(hr)) {
    if (hr == sd::kErrOutOfVideoMemory) OutOfVideoMemory();
    return false;
  }
  hotOffset = TPoint{-hotX, -hotY};
  // The image's own size: the surface's padding is not part of the cursor.
  cursorWidth = std::min(texture->GetWidth(), cursorSurface.Desc().width);
  cursorHeight = std::min(texture->GetHeight(), cursorSurface.Desc().height);
  display.UpdateBounds();
  // When an image is replaced, the cursor is placed and drawn again at once. A first image waits
  // for the next update.
  if (hadTexture) {
    ResetCursor();
    TPoint at = GetCursorPosition();
    UpdateCursor(at.x, at.y, false);
  }
  return true;
}

void TDXContext::RestoreMouseImage() {
  // The guard is shared by every context, so a nested call from any of them is logged and dropped.
  if (gRestoringMouseImage) {
    DebugLog("Second concurrent call to RestoreMouseImage");
    return;
  }
  gRestoringMouseImage = true;
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  if (cursorSurface.Get() && cursorTexture) {
    // Rebuilds the save-unders and colour key from the kept texture and hot spot. Only success
    // clears surfacesLost.
    if (SetCursorImage(cursorTexture, -hotOffset.x, -hotOffset.y)) surfacesLost = false;
  }
  TWindowBackend* backend = host ? host->GetWindowBackend() : nullptr;
  // The system pointer is hidden only while a sized software cursor exists.
  if (GetCursorTexture() && backend) backend->ShowSystemCursor(false);
  gRestoringMouseImage = false;
}
