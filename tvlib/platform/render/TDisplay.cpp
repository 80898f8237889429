// The display object of the software rendering device.
#include "tvlib/platform/render/TDisplay.h"

#include <algorithm>
#include <cstdio>

#include "tvlib/platform/render/FaultHook.h"

namespace sd {

namespace {

// Full-screen sizes offered besides the desktop's own; the presenter scales any of them to the
// screen, so the game's sizes are always there.
constexpr TDisplayMode kModes[] = {
    {640, 480, 32},   {800, 600, 32},   {1024, 768, 32},  {1152, 864, 32},
    {1280, 720, 32},  {1280, 800, 32},  {1280, 960, 32},  {1280, 1024, 32},
    {1366, 768, 32},  {1440, 900, 32},  {1600, 900, 32},  {1600, 1200, 32},
    {1680, 1050, 32}, {1920, 1080, 32}, {1920, 1200, 32}, {2560, 1440, 32}};

// Enumerated in this order by EnumTextureFormats, which stops as soon as the callback returns
// false.
constexpr TPixelFormat kTextureFormats[] = {kFmtA8R8G8B8, kFmtX8R8G8B8, kFmtR5G6B5,
                                            kFmtX1R5G5B5, kFmtA1R5G5B5, kFmtA4R4G4B4};
// Enumerated in this order by EnumZBufferFormats, which stops as soon as the callback returns
// false.
constexpr TPixelFormat kDepthFormats[] = {kFmtZ16, kFmtZ24, kFmtZ32};

// Keeps each listed mode that fits inside the desktop, plus every mode 800 wide or less whatever
// the desktop's size. The desktop size is added when no listed mode matches it, and the list is
// sorted by width and then height. Example: a 1024 x 600 desktop gives 640x480 and 800x600 (kept
// for their width), drops 1024x768 (too tall), adds 1024x600, and sorts to 640x480, 800x600,
// 1024x600.
std::vector<TDisplayMode> Modes(const TDisplayMode& desktop) {
  std::vector<TDisplayMode> modes;
  for (const TDisplayMode& m : kModes)
    if ((m.width <= desktop.width && m.height <= desktop.height) || m.width <= 800)
      modes.push_back(m);
  auto same = [&](const TDisplayMode& m) {
    return m.width == desktop.width && m.height == desktop.height;
  };
  // Only width and height are compared, so the desktop is never added twice. Whatever the
  // desktop's own depth, the added mode is always 32-bit.
  if (std::none_of(modes.begin(), modes.end(), same))
    modes.push_back({desktop.width, desktop.height, 32});
  std::sort(modes.begin(), modes.end(), [](const TDisplayMode& a, const TDisplayMode& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  return modes;
}

}  // namespace

// The result pointer is optional. The calling thread is recorded as the main thread and handed
// later to the primary's show hook.
std::shared_ptr<TDisplay> TDisplay::Create(TPresenter* presenter, HR* result) {
  if (!presenter) {
    if (result) *result = kErrPointer;
    return nullptr;
  }
  std::shared_ptr<TDisplay> d(new TDisplay());
  d->mPresenter = presenter;
  d->mMainThread = std::this_thread::get_id();
  if (result) *result = kOk;
  return d;
}

// Detaches the show hook from a primary that is still alive and leaves full screen if the
// presenter is in it. The presenter is non-null here because Create refuses a null one.
TDisplay::~TDisplay() {
  if (auto primary = mPrimary.lock()) primary->SetShowHook(nullptr, {});
  if (mPresenter->IsFullScreen()) mPresenter->LeaveFullScreen();
}

// The exclusive level needs both kCoopExclusive and kCoopFullScreen. Anything else must include
// kCoopNormal, so kCoopExclusive alone gives kErrInvalidArg, and kCoopExclusive | kCoopNormal
// becomes windowed. Setting any level clears the lost reason, so TestCooperativeLevel answers kOk
// again.
HR TDisplay::SetCooperativeLevel(uint32_t flags) {
  if (HR hr = CheckFault(TCall::kSetCooperativeLevel)) return hr;
  bool exclusive = (flags & kCoopExclusive) && (flags & kCoopFullScreen);
  if (!exclusive && !(flags & kCoopNormal)) return kErrInvalidArg;
  // Dropping to windowed while in full screen leaves the mode, which also marks every live surface
  // lost.
  if (!exclusive && IsFullScreen()) RestoreDisplayMode();
  mCoop = exclusive ? (kCoopExclusive | kCoopFullScreen) : kCoopNormal;
  mLostReason = kOk;
  return kOk;
}

HR TDisplay::TestCooperativeLevel() const {
  if (HR hr = CheckFault(TCall::kTestCooperativeLevel)) return hr;
  return mLostReason;
}

HR TDisplay::RestoreAllSurfaces() {
  if (HR hr = CheckFault(TCall::kRestoreAllSurfaces)) return hr;
  // While a level is lost, restoring is refused with the same reason. Surfaces that have already
  // gone are skipped.
  if (mLostReason) return mLostReason;
  for (auto& weak : mSurfaces)
    if (auto s = weak.lock()) s->Restore();
  return kOk;
}

HR TDisplay::EnumDisplayModes(const std::function<bool(const TDisplayMode&)>& each) const {
  if (!each) return kErrInvalidArg;
  for (const TDisplayMode& m : Modes(mPresenter->Desktop()))
    if (!each(m)) break;
  return kOk;
}

// Every offered mode is 32-bit, so any other bitCount is never offered. The presenter may still
// refuse the size, which also gives kErrUnsupportedMode. Only after both checks pass are the live
// surfaces, the primary included, marked lost.
HR TDisplay::SetDisplayMode(int32_t width, int32_t height, uint32_t bitCount) {
  if (HR hr = CheckFault(TCall::kSetDisplayMode)) return hr;
  if (!(mCoop & kCoopExclusive)) return kErrNoExclusiveMode;
  auto modes = Modes(mPresenter->Desktop());
  bool offered = std::any_of(modes.begin(), modes.end(), [&](const TDisplayMode& m) {
    return m.width == width && m.height == height && m.bitCount == bitCount;
  });
  if (!offered || !mPresenter->EnterFullScreen(width, height)) return kErrUnsupportedMode;
  for (auto& weak : mSurfaces)
    if (auto s = weak.lock()) s->MarkLost();
  mMode = TDisplayMode{width, height, 32};
  return kOk;
}

HR TDisplay::RestoreDisplayMode() {
  if (HR hr = CheckFault(TCall::kRestoreDisplayMode)) return hr;
  // No mode was set, so the presenter and the surfaces are left untouched.
  if (mMode.width == 0) return kOk;
  mPresenter->LeaveFullScreen();
  for (auto& weak : mSurfaces)
    if (auto s = weak.lock()) s->MarkLost();
  mMode = TDisplayMode{};
  return kOk;
}

HR TDisplay::GetDisplayMode(TSurfaceDesc* out) const {
  if (!out) return kErrPointer;
  // Without a set mode the desktop's size is reported. The format is X8R8G8B8 in every case, so
  // the pitch is always width times 4 bytes.
  TDisplayMode m = mMode.width ? mMode : mPresenter->Desktop();
  *out = TSurfaceDesc{};
  out->flags = kDescWidth | kDescHeight | kDescPitch | kDescPixelFormat;
  out->width = m.width, out->height = m.height, out->pitch = m.width * 4;
  out->format = kFmtX8R8G8B8;
  return kOk;
}

// When the caps name neither memory kind, video memory is tried first and system memory is tried
// if that fails. In that case the result holds the second attempt's code. A surface whose caps
// name a memory kind gets exactly one attempt.
TSurfacePtr TDisplay::MakeSurface(const TSurfaceDesc& desc, HR* result) {
  TSurfaceDesc d = desc;
  if (!(d.caps & (kCapsVideoMemory | kCapsSystemMemory))) {
    d.caps |= kCapsVideoMemory;
    if (auto s = TSurface::Make(d, mVidMem, result)) return s;
    d.caps = (d.caps & ~kCapsVideoMemory) | kCapsSystemMemory;
  }
  return TSurface::Make(d, mVidMem, result);
}

HR TDisplay::CreateSurface(const TSurfaceDesc& desc, TSurfacePtr* out) {
  if (HR hr = CheckFault(TCall::kCreateSurface)) return hr;
  if (!out) return kErrPointer;
  *out = nullptr;
  if (!(desc.flags & kDescCaps)) return kErrInvalidArg;
  HR hr = kOk;
  // Drop surfaces that have gone.
  std::erase_if(mSurfaces, [](const std::weak_ptr<TSurface>& w) { return w.expired(); });

  // The primary needs a cooperative level to have been set. Its size and format come from the mode
  // or the desktop, not from the description.
  if (desc.caps & kCapsPrimarySurface) {
    if (!mCoop) return kErrInvalidArg;
    TSurfaceDesc p;
    p.flags = kDescCaps;
    TDisplayMode size = IsFullScreen() ? mMode : mPresenter->Desktop();
    p.width = size.width, p.height = size.height;
    p.format = IsFullScreen() ? kFmtA8R8G8B8 : kFmtX8R8G8B8;
    // The primary always lives in video memory as the front buffer, even when system memory was
    // asked for.
    p.caps = (desc.caps & ~kCapsSystemMemory) | kCapsVideoMemory | kCapsFrontBuffer;
    TSurfacePtr primary = TSurface::Make(p, mVidMem, &hr);
    if (!primary) return hr;
    // A back buffer exists only in full screen with kCapsFlip. It copies the primary's size and
    // format and is made 3-D capable so that CreateDevice accepts it. If it cannot be made, the
    // primary is dropped without being registered.
    if ((desc.flags & kDescBackBufferCount) && desc.backBufferCount > 0) {
      if (!IsFullScreen() || !(desc.caps & kCapsFlip)) return kErrInvalidArg;
      TSurfaceDesc b = p;
      b.caps = kCapsBackBuffer | kCaps3dDevice | kCapsVideoMemory;
      primary->mBackBuffer = TSurface::Make(b, mVidMem, &hr);
      if (!primary->mBackBuffer) return hr;
      mSurfaces.push_back(primary->mBackBuffer);
    }
    // The hook holds the display weakly, so the primary never keeps the display alive. It is bound
    // to the main thread recorded by Create.
    std::weak_ptr<TDisplay> self = weak_from_this();
    primary->SetShowHook(
        [self](TSurface& s) {
          if (auto d = self.lock()) d->Show(s);
        },
        mMainThread);
    mSurfaces.push_back(primary);
    // A newer primary replaces the one that ShowPending and the destructor act on.
    mPrimary = primary;
    *out = primary;
    return kOk;
  }

  TSurfaceDesc d = desc;
  // Off-screen surfaces need both sizes. Without an explicit format they take the primary's format
  // for the current level.
  if (!(desc.flags & kDescWidth) || !(desc.flags & kDescHeight)) return kErrInvalidArg;
  if (!(desc.flags & kDescPixelFormat)) d.format = IsFullScreen() ? kFmtA8R8G8B8 : kFmtX8R8G8B8;
  if ((d.caps & kCapsZBuffer) != 0 && !IsDepth(d.format)) return kErrInvalidArg;
  // A mip count is kept only when both the flag and the kCapsMipMap cap are given.
  if (!(desc.flags & kDescMipMapCount) || !(desc.caps & kCapsMipMap)) d.mipMapCount = 0;
  TSurfacePtr s = MakeSurface(d, &hr);
  if (!s) return hr;
  mSurfaces.push_back(s);
  *out = s;
  return kOk;
}

HR TDisplay::CreatePalette(uint32_t caps, const uint32_t* entries, std::shared_ptr<TPalette>* out) {
  if (HR hr = CheckFault(TCall::kCreatePalette)) return hr;
  if (!out) return kErrPointer;
  // Every bit of kPaletteCaps8BitAllow256 must be present, not just one of them.
  if ((caps & kPaletteCaps8BitAllow256) != kPaletteCaps8BitAllow256) return kErrInvalidArg;
  *out = std::make_shared<TPalette>(entries);
  return kOk;
}

HR TDisplay::GetCaps(TDisplayCaps* out) const {
  if (!out) return kErrPointer;
  out->colorKeyCaps = kColorKeyCapsSrcBlt;
  GetAvailableVidMem(kCapsVideoMemory, &out->vidMemTotal, &out->vidMemFree);
  return kOk;
}

// The caps are not looked at, so every kind of surface shares one budget. Values are clamped to 32
// bits: a total of 5 GiB reports 0xFFFFFFFF, and usage above the total reports 0 free.
HR TDisplay::GetAvailableVidMem(uint32_t /*caps*/, uint32_t* total, uint32_t* free) const {
  if (HR hr = CheckFault(TCall::kGetAvailableVidMem)) return hr;
  auto clamp32 = [](int64_t v) { return uint32_t(std::clamp<int64_t>(v, 0, 0xFFFFFFFFll)); };
  if (total) *total = clamp32(mVidMem->total);
  if (free) *free = clamp32(mVidMem->total - mVidMem->used);
  return kOk;
}

HR TDisplay::GetDeviceIdentifier(TDeviceIdentifier* out, uint32_t /*flags*/) const {
  if (!out) return kErrPointer;
  *out = TDeviceIdentifier{};
  // snprintf truncates each name to fit its fixed-size field.
  std::snprintf(out->driver, sizeof out->driver, "%s", "tvsoft");
  std::snprintf(out->description, sizeof out->description, "%s", "FestraVask software renderer");
  out->driverVersionHigh = 1;
  const TDeviceDesc caps = TDevice3d::Caps();
  std::copy(std::begin(caps.guid), std::end(caps.guid), out->guid);
  return kOk;
}

HR TDisplay::EnumDevices(const std::function<bool(const TDeviceDesc&)>& each) const {
  if (!each) return kErrInvalidArg;
  // The callback's answer is ignored because there is only one device to report.
  each(TDevice3d::Caps());
  return kOk;
}

HR TDisplay::EnumTextureFormats(const std::function<bool(const TPixelFormat&)>& each) const {
  if (!each) return kErrInvalidArg;
  for (const TPixelFormat& f : kTextureFormats)
    if (!each(f)) break;
  return kOk;
}

HR TDisplay::EnumZBufferFormats(const std::function<bool(const TPixelFormat&)>& each) const {
  if (!each) return kErrInvalidArg;
  for (const TPixelFormat& f : kDepthFormats)
    if (!each(f)) break;
  return kOk;
}

HR TDisplay::CreateDevice(TSurfacePtr target, TDevicePtr* out) {
  if (!out) return kErrPointer;
  HR hr = kOk;
  *out = TDevice3d::Create(std::move(target), &hr);
  return hr;
}

// Only the rectangle written since the last show is passed on, and nothing happens when it is
// empty. The pitch is given in pixels, which is why the byte pitch is divided by 4.
void TDisplay::Show(TSurface& primary) {
  TRect changed = primary.TakeDirty();
  if (changed.IsEmpty()) return;
  mPresenter->Show(reinterpret_cast<const uint32_t*>(primary.Bits()), primary.Pitch() / 4,
                   primary.Width(), primary.Height(), changed);
}

void TDisplay::ShowPending() {
  if (auto primary = mPrimary.lock()) Show(*primary);
}

void TDisplay::LoseSurfaces(HR reason) {
  for (auto& weak : mSurfaces)
    if (auto s = weak.lock()) s->MarkLost();
  mLostReason = reason;
}

// Only the budget changes, and memory already in use stays counted. Shrinking the budget below
// current use makes GetAvailableVidMem report 0 free.
void TDisplay::SetVideoMemory(int64_t total) {
  mVidMem->total = total;
}

}  // namespace sd
