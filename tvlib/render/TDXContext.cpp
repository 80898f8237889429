// The device context: device creation with its refusals, release, clear and the present.
#include "tvlib/render/TDXContext.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/Guid.h"
#include "tvlib/platform/window/TWindowBackend.h"
#include "tvlib/render/TDxDisplayHandlerData.h"

namespace {

// The device must take textures of at least this side.
constexpr uint32_t kMinTextureSide = 1024;

// Copies four GUID bytes into a word in host byte order; memcpy reads them with no alignment
// requirement on the byte array.
uint32_t Word(const uint8_t* bytes) {
  uint32_t w;
  std::memcpy(&w, bytes, 4);
  return w;
}

}  // namespace

// The mutex name is built from a fresh GUID, so each context gets its own name. ReadDesktop runs
// here so the desktop size and colour fields are filled before the first Create.
TDXContext::TDXContext(sd::TPresenter* presenter, TRenderHost* host)
    : display(presenter), host(host) {
  uint8_t guid[16] = {};
  MakeGuid(guid);
  mMutexName = TString::Format("TDXContextMouseMutex:%x:%x:%x:%x", Word(guid), Word(guid + 4),
                               Word(guid + 8), Word(guid + 12));
  // The display is a member, so this callback, which captures this, never outlives the context.
  display.onOutOfVideoMemory = [this] { OutOfVideoMemory(); };
  // The system pointer comes from the host window's backend.
  pointerSource = [host](int* x, int* y) {
    // The backend is looked up on every call rather than kept, so the pointer source follows
    // whatever backend the host reports at that moment.
    TWindowBackend* backend = host ? host->GetWindowBackend() : nullptr;
    return backend && backend->ReadSystemPointer(x, y);
  };
  ReadDesktop();
}

TDXContext::~TDXContext() {
  // Unlink clears the listener's back-pointer, so a later Run or the listener's destructor does
  // not touch this context.
  if (listener) listener->Unlink();
  ReleaseDevice();
}

void TDXContext::OutOfVideoMemory() {
  if (onOutOfVideoMemory) onOutOfVideoMemory();
}

void TDXContext::ReadDesktop() {
  sd::TDisplayMode desktop = display.GetPresenter()->Desktop();
  desktopWidth = desktop.width;
  desktopHeight = desktop.height;
  // Palettised depths give the colour count: 4 bits gives 16, 8 bits gives 256. Any deeper desktop
  // is marked -1.
  desktopColours = desktop.bitCount <= 8 ? (1 << desktop.bitCount) : -1;
}

void TDXContext::ReleaseDevice() {
  // Held so the cursor thread never draws onto a surface while it is being released; clearing
  // positionKnown makes the next cursor update read the pointer again.
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  device.reset();
  display.RestoreDisplayMode();
  display.Release();
  positionKnown = false;
}

bool TDXContext::Create(bool fullScreen, int width, int height, int bitsPerPixel, int flags) {
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  float scale = 1.0f;
  // A host that reports a display scale counts as embedded.
  bool embedded = host && host->GetDisplayScale(&scale);
  if (host && host->HasHostWindow()) {
    fullScreen = false;
    forceFullScreen = false;
  }
  // The old device goes before any check, so every refusal below leaves no device.
  ReleaseDevice();
  gameWidth = width;
  gameHeight = height;
  ReadDesktop();
  // Windowed needs a desktop strictly larger than the game: an 800x600 window on an 800x600
  // desktop is refused.
  if (!embedded && !fullScreen && (desktopWidth <= width || desktopHeight <= height)) return false;
  // A 16-colour desktop or less sets palettised and is refused outright. A 256-colour desktop is
  // accepted only full screen.
  if (desktopColours != -1) {
    if (desktopColours <= 16) {
      palettised = true;
      return false;
    }
    if (!fullScreen) return false;
  }
  // Set after an earlier windowed out-of-video-memory, so a windowed retry is refused until full
  // screen is asked.
  if (forceFullScreen && !fullScreen) return false;

  sd::HR hr;
  if (fullScreen) {
    hr = display.CreateFullScreen(width, height, bitsPerPixel, static_cast<uint32_t>(flags));
    if (sd::Failed(hr)) return false;
  } else {
    if (embedded) {
      // Rounded to nearest: a 640x480 game at scale 1.5 gives a 960x720 window.
      width = static_cast<int>(width * scale + 0.5f);
      height = static_cast<int>(height * scale + 0.5f);
    }
    hr = display.CreateWindowed(width, height, backInVideoMemory, (flags & 2) != 0);
    // Left for the mode logic: the next windowed Create is refused at the forceFullScreen check.
    if (hr == sd::kErrOutOfVideoMemory) forceFullScreen = true;
    if (sd::Failed(hr)) return false;
  }
  if (!CreateDeviceOnBackBuffer(embedded)) return false;
  // The save-unders and the last position belong to the screen just replaced.
  ResetCursor();
  return true;
}

bool TDXContext::CreateDeviceOnBackBuffer(bool embedded) {
  sd::TDisplay* dd = display.GetDirectDraw();
  dd->GetDisplayMode(&displayMode);

  hardware = false;
  bool found = false;
  // Depths other than 8, 16 and 24 are treated as 32.
  uint32_t modeFlag = displayMode.format.bitCount == 8    ? sd::kBitDepth8
                      : displayMode.format.bitCount == 16 ? sd::kBitDepth16
                      : displayMode.format.bitCount == 24 ? sd::kBitDepth24
                                                          : sd::kBitDepth32;
  // Returning true continues the enumeration. Each acceptable device overwrites the one before,
  // and the walk stops at the first hardware device with transform and lighting. Software devices
  // are considered only when embedded.
  dd->EnumDevices([&](const sd::TDeviceDesc& desc) {
    bool isHardware = (desc.devCaps & sd::kDevCapsHwRasterization) != 0;
    if (!isHardware && !embedded) return true;
    if (!(desc.renderBitDepth & modeFlag) || !(desc.shadeCaps & sd::kShadeCapsColorGouraudRgb))
      return true;
    deviceDesc = desc;
    hardware = isHardware;
    found = true;
    return !(isHardware && (desc.devCaps & sd::kDevCapsHwTransformAndLight));
  });
  if (!found || (!hardware && !embedded)) {
    DebugLog("TDXContext::Create failed! Could not find a hardware renderer.");
    return false;
  }

  zFormat = {};
  // Takes the first format that is purely a z-buffer of at least 16 bits. If none matches, zFormat
  // stays zeroed.
  dd->EnumZBufferFormats([&](const sd::TPixelFormat& f) {
    if (f.flags != sd::kPfZBuffer || f.bitCount < 16) return true;
    zFormat = f;
    return false;
  });
  const sd::TSurfacePtr& back = display.GetBackBuffer();
  std::unique_ptr<CSurface> z;
  // Hardware devices get their z-buffer in video memory, software ones in system memory.
  uint32_t zCaps = sd::kCapsZBuffer | (hardware ? sd::kCapsVideoMemory : sd::kCapsSystemMemory);
  sd::HR hr = display.CreateSurface(&z, back->Width(), back->Height(), &zFormat, &zCaps);
  if (sd::Failed(hr)) {
    if (hr == sd::kErrOutOfVideoMemory) {
      if (display.IsWindowed()) forceFullScreen = true;
      OutOfVideoMemory();
    }
    return false;
  }
  hr = back->AddAttachedSurface(z->Ptr());
  if (hr == sd::kErrOutOfVideoMemory) OutOfVideoMemory();

  hr = dd->CreateDevice(back, &device);
  if (sd::Failed(hr)) {
    // These results leave hints for the next attempt: backInVideoMemory is passed to the next
    // CreateWindowed.
    if (hr == sd::kErrNeedVideoMemoryBack) backInVideoMemory = true;
    if (hr == sd::kErrNeedTrueColour) desktopColours = 32;
    device.reset();
    return false;
  }
  // Checked only after the device exists, so ReleaseDevice is needed to drop it again.
  if (deviceDesc.maxTextureWidth < kMinTextureSide ||
      deviceDesc.maxTextureHeight < kMinTextureSide) {
    DebugLog("TDXContext::Create - context does not support 1024x1024 textures! Failing!");
    ReleaseDevice();
    return false;
  }

  sd::TDeviceIdentifier id;
  dd->GetDeviceIdentifier(&id);
  TString identifier = TString::Format(
      "Device identifier:  \n  Driver: '%s'\n  Description: '%s'\n  Version: %x:%x\n  Vendor "
      "ID: %x (%d)\n  Device ID: %x (%d)\n  SubSys:  : %x (%d)\n  Revision:  %x (%d)\n  GUID:"
      "      %x:%x:%x:%x\n",
      id.driver, id.description, id.driverVersionHigh, id.driverVersionLow, id.vendorId,
      id.vendorId, id.deviceId, id.deviceId, id.subSysId, id.subSysId, id.revision, id.revision,
      id.guid[0], id.guid[1], id.guid[2], id.guid[3]);
  // The report a line each, as it reads: its lines are the engine's own.
  const std::string report = identifier.c_str();
  // find returns npos for the last line; min turns that into the string's end. "a\nb\n" logs "a"
  // then "b", with no empty third line.
  for (size_t start = 0, end = 0; start < report.size(); start = end + 1) {
    end = std::min(report.find('\n', start), report.size());
    DebugLog("%s", report.substr(start, end - start).c_str());
  }
  sd::TDisplayCaps caps;
  dd->GetCaps(&caps);
  // Appended, not replaced, so info keeps the reports of every successful Create.
  info = info + identifier;
  info = info + TString::Format("DDCAPS: %s\n", HexDump(&caps, sizeof caps).c_str());
  info = info + TString::Format("D3DDESC: %s\n", HexDump(&deviceDesc, sizeof deviceDesc).c_str());
  srcColourKeyBlt = (caps.colorKeyCaps & sd::kColorKeyCapsSrcBlt) != 0;
  return true;
}

sd::HR TDXContext::Clear(uint32_t flags) {
  // With no device, the error result is returned without calling the device.
  if (!device) return sd::kErrPointer;
  sd::HR hr = device->Clear(0, nullptr, flags, 0, 1.0f);
  if (hr == sd::kErrOutOfVideoMemory) OutOfVideoMemory();
  return hr;
}

sd::HR TDXContext::PresentRect(const sd::TRect& dest, const sd::TRect& source) {
  // Same mutex as the cursor thread, so the cursor is never drawn mid-present.
  std::lock_guard<std::recursive_timed_mutex> lock(mouseMutex);
  return display.PresentRect(dest, source);
}

bool TDXContext::IsFrontBufferReady() const {
  const sd::TSurfacePtr& back = display.GetBackBuffer();
  if (!back) return false;
  // A windowed display is always ready. Full screen is ready only once the last flip has
  // completed.
  return display.IsWindowed() || back->GetFlipStatus(sd::kFlipStatusIsFlipDone) == sd::kOk;
}

TString TDXContext::HexDump(const void* bytes, int count) {
  if (count <= 0) return TString();
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(static_cast<size_t>(count) * 2);
  const auto* p = static_cast<const uint8_t*>(bytes);
  // High nibble first: the bytes 0x1F, 0xA0 give "1FA0".
  for (int i = 0; i < count; ++i) {
    text += kDigits[p[i] >> 4];
    text += kDigits[p[i] & 15];
  }
  return TString(text.c_str());
}
