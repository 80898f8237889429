// Texture surfaces: the creation ladder, pixel conversion by masks, lock, clear, restore and
// named palettes.
#include "tvlib/render/TDxTextureData.h"

#include <cstring>
#include <optional>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TFile.h"
#include "tvlib/platform/render/TextureHelpers.h"
#include "tvlib/render/RiffPalette.h"
#include "tvlib/render/TDxDisplayHandler.h"
#include "tvlib/render/TDxDisplayHandlerData.h"

namespace {

// The format chosen for alpha textures, per process; its bit count says for which screen.
std::optional<sd::TPixelFormat> gAlphaFormat;

// Doubles from the minimum until the value is reached. For example, 100 with minimum 2 gives 128,
// and any value up to the minimum gives the minimum.
int PowerOfTwoAtLeast(int v, int minimum) {
  int p = minimum;
  while (p < v) p *= 2;
  return p;
}

// Bits a channel is narrowed by, and the shift of its lowest bit.
struct TChannel {
  uint32_t mask;
  int bits, low;
};

// For example, mask 0xF800 gives 5 bits with the lowest bit at 11, and mask 0 gives 0 bits.
TChannel Channel(uint32_t mask) {
  return TChannel{mask, sd::CountBits(mask), sd::LowestSetBit(mask)};
}

// An 8-bit value placed into a mask of fewer (or equal) bits.
uint32_t Place(uint32_t value8, const TChannel& c) {
  if (!c.mask) return 0;
  // Keeps the top bits of the 8-bit value. For example, 0xC8 into 0xF800 gives 0xC8 >> 3 = 0x19,
  // then 0x19 << 11 = 0xC800. Channels wider than 8 bits take the value unshifted at their low
  // end.
  uint32_t narrowed = value8 >> (8 - std::min(c.bits, 8));
  return (narrowed << c.low) & c.mask;
}

// The channel of a raw pixel as an 8-bit value.
uint32_t Extract(uint32_t raw, const TChannel& c) {
  // For example, 0xC800 with mask 0xF800 shifts right by 8 to give 0xC8. For mask 0x001F the shift
  // is -3, so the value moves left by 3. The low bits come back as zero, so 0xF8 stays 0xF8.
  int shift = c.low + c.bits - 8;
  uint32_t v = raw & c.mask;
  return (shift >= 0 ? v >> shift : v << -shift) & 0xFF;
}

}  // namespace

// The z-buffer that CreateDirectDrawSurface attached to a render target is detached here, before
// the surface member itself is released.
TDxTextureData::~TDxTextureData() {
  if (surface) {
    if (auto z = surface->GetAttachedSurface(sd::kCapsZBuffer))
      surface->DeleteAttachedSurface(z.get());
  }
}

void TDxTextureData::ClearAlphaFormatCache() {
  gAlphaFormat.reset();
}

void TDxTextureData::ReleaseSurface() {
  surface.reset();
}

// The allocated size can be larger than width and height, because square rounding and the texture
// helper may enlarge the surface.
void TDxTextureData::GetSurfaceSize(int* w, int* h) const {
  *w = allocatedWidth;
  *h = allocatedHeight;
}

// Keeps the first RGB, non-luminance format with alpha at the given bit count. It then takes a
// later one only if that format has more alpha bits and more than 2 blue bits; for 16 bits, 4-bit
// alpha beats 1-bit alpha. If nothing qualifies, the cache stays as it was, so callers reset it
// when they need a fresh pick.
void TDxTextureData::ChooseAlphaFormat(uint32_t bitCount) {
  TDxDisplayHandler* handler = TDxDisplayHandler::GetInstance();
  if (!handler || !handler->Data().directDraw) return;
  handler->Data().directDraw->EnumTextureFormats([&](const sd::TPixelFormat& f) {
    bool qualifies = (f.flags & sd::kPfAlphaPixels) && (f.flags & sd::kPfRgb) &&
                     !(f.flags & sd::kPfLuminance) && f.bitCount == bitCount;
    if (!qualifies) return true;
    if (!gAlphaFormat) {
      gAlphaFormat = f;
    } else if (sd::CountBits(f.aMask) > sd::CountBits(gAlphaFormat->aMask) &&
               sd::CountBits(f.bMask) > 2) {
      gAlphaFormat = f;
    }
    return true;
  });
}

// Unless the texture is a plain surface, a non-square size on square-only hardware becomes a
// square power of two; for example, 100x30 becomes 128x128. Render targets, plain surfaces and
// palettised textures go through DirectDraw, and everything else through the texture helper. width
// and height take the rounded size even when creation fails.
bool TDxTextureData::CreateSurface(int w, int h) {
  TDxDisplayHandler* handler = TDxDisplayHandler::GetInstance();
  if (!(flags & kTexturePlainSurface) && handler && handler->RequiresSquareTextures() && w != h) {
    w = h = std::max(PowerOfTwoAtLeast(w, 2), PowerOfTwoAtLeast(h, 2));
  }
  if (!handler || !handler->Data().directDraw || !handler->Data().device) return false;
  const sd::TSurfacePtr& back = handler->Data().context.GetBackBuffer();
  if (!back) return false;
  sd::TPixelFormat screen = back->Format();
  surface.reset();
  madeByD3DX = false;
  bool made = false;
  if (flags & (kTextureRenderTarget | kTexturePlainSurface | kTexturePalettized)) {
    made = CreateDirectDrawSurface(w, h, screen);
  }
  if (!surface && !made) made = CreateUtilityTexture(w, h, screen);
  width = w;
  height = h;
  if (made) {
    // For an alpha render target, the device switches onto the new surface and straight back. Any
    // trouble on the way is recorded by SwitchRenderTarget, for example noRenderTarget16. The
    // switch also resets displayRect and viewport to the previous target's size.
    if ((flags & kTextureHasAlpha) && (flags & kTextureRenderTarget)) {
      sd::TSurfacePtr previous = handler->Data().device->GetRenderTarget();
      handler->SwitchRenderTarget(previous, surface);
      handler->SwitchRenderTarget(surface, previous);
    }
    return true;
  }
  // A lost device makes the surface again at the next restore.
  return !handler->IsDeviceValid();
}

// Starts from a descriptor in the back buffer's format. Memory is system memory for a software
// device, or for a plain surface that asks for it, and video memory otherwise. In video memory a
// 32-bit surface whose size reaches the reported free memory triggers the out-of-memory handler,
// though creation is still tried. For example, a 256x256 surface at 32 bits needs 262144 bytes.
bool TDxTextureData::CreateDirectDrawSurface(int w, int h, const sd::TPixelFormat& screen) {
  TDxDisplayHandler* handler = TDxDisplayHandler::GetInstance();
  TDxDisplayHandlerData& hd = handler->Data();
  sd::TDisplay& dd = *hd.directDraw;
  sd::TSurfaceDesc desc;
  desc.flags = sd::kDescCaps | sd::kDescWidth | sd::kDescHeight | sd::kDescPixelFormat;
  if (hd.separateTextureMemories) desc.flags |= sd::kDescTextureStage;
  desc.width = w;
  desc.height = h;
  desc.format = screen;
  desc.caps = (flags & kTexturePlainSurface) ? sd::kCapsOffscreenPlain : sd::kCapsTexture;
  if (flags & kTextureRenderTarget) desc.caps |= sd::kCaps3dDevice;
  bool system =
      !hd.context.hardware || ((flags & kTexturePlainSurface) && (flags & kTextureSystemMemory));
  if (system) {
    desc.caps |= sd::kCapsSystemMemory;
  } else {
    desc.caps |= sd::kCapsVideoMemory;
    uint32_t total = 0, free = 0;
    dd.GetAvailableVidMem(desc.caps, &total, &free);
    uint64_t needed = uint64_t(screen.bitCount) * uint32_t(w) * uint32_t(h) / 8;
    if (free != 0 && free <= needed && screen.bitCount == 32) {
      DebugLog("TDxTextureData::CreateSurface: Out of Memory in 32 bit mode. Tagging to restart.");
      handler->HandleOutOfVideoMemory();
    }
  }
  sd::HR hr = sd::kOk;
  // Palettised textures replace the descriptor with a system-memory, plain 8-bit palette surface,
  // whatever was chosen above.
  if (flags & kTexturePalettized) {
    desc.flags = sd::kDescCaps | sd::kDescWidth | sd::kDescHeight | sd::kDescPixelFormat;
    desc.caps = sd::kCapsSystemMemory | sd::kCapsOffscreenPlain;
    desc.format = sd::kFmtP8;
    hr = dd.CreateSurface(desc, &surface);
    if (sd::Failed(hr)) DebugLog("SURFACE request FAILED for palettized texture format.");
  } else if (!(flags & kTextureHasAlpha)) {
    hr = dd.CreateSurface(desc, &surface);
    if (sd::Failed(hr)) {
      // The XOR swaps video memory for system memory, or the reverse, for a single retry in the
      // other pool.
      desc.caps ^= sd::kCapsVideoMemory | sd::kCapsSystemMemory;
      hr = dd.CreateSurface(desc, &surface);
    }
  } else {
    // The alpha path tries several formats in turn. First comes the cached alpha format, chosen as
    // 32-bit after a 16-bit target was refused. Next is the screen format with alpha: A4R4G4B4 on
    // 16-bit screens, or 32-bit with alpha in the top byte. Then the same with video memory added.
    // A render target then drops that flag and starts over through CreateSurface. Last comes a
    // plain texture in the screen format.
    if ((flags & kTextureRenderTarget) && hd.context.noRenderTarget16) {
      gAlphaFormat.reset();
      ChooseAlphaFormat(32);
    } else if (!gAlphaFormat || gAlphaFormat->bitCount != screen.bitCount) {
      ChooseAlphaFormat(screen.bitCount);
    }
    hr = sd::kErrFail;
    if (gAlphaFormat) {
      desc.format = *gAlphaFormat;
      hr = dd.CreateSurface(desc, &surface);
    }
    if (sd::Failed(hr)) {
      desc.format = screen;
      desc.format.flags |= sd::kPfAlphaPixels;
      if (screen.bitCount == 16) {
        desc.format = sd::kFmtA4R4G4B4;
      } else {
        desc.format.bitCount = 32;
        desc.format.aMask = 0xFF000000u;
      }
      hr = dd.CreateSurface(desc, &surface);
      if (sd::Failed(hr)) {
        desc.caps |= sd::kCapsVideoMemory;
        hr = dd.CreateSurface(desc, &surface);
      }
      if (sd::Failed(hr)) {
        if (flags & kTextureRenderTarget) {
          flags &= ~kTextureRenderTarget;
          return CreateSurface(w, h);
        }
        desc.caps = sd::kCapsTexture;
        desc.format = screen;
        hr = dd.CreateSurface(desc, &surface);
      }
    }
    if (surface && !(surface->Format().flags & sd::kPfAlphaPixels))
      DebugLog("SURFACE request FAILED to get DDPF_ALPHAPIXELS.");
  }
  if (hr == sd::kErrOutOfVideoMemory) handler->HandleOutOfVideoMemory();
  if (!surface) return false;
  allocatedWidth = surface->Width();
  allocatedHeight = surface->Height();
  // A new surface is filled with zero before use.
  Clear();
  // When the device's current target has a z-buffer, a render-target texture gets its own z-buffer
  // in the same format and caps, sized to the allocated surface, so 3-D drawing into it has depth.
  if (flags & kTextureRenderTarget) {
    sd::TSurfacePtr target = hd.device->GetRenderTarget();
    sd::TSurfacePtr z = target ? target->GetAttachedSurface(sd::kCapsZBuffer) : nullptr;
    if (z) {
      sd::TSurfaceDesc zDesc;
      zDesc.flags = sd::kDescCaps | sd::kDescWidth | sd::kDescHeight | sd::kDescPixelFormat;
      zDesc.width = allocatedWidth;
      zDesc.height = allocatedHeight;
      zDesc.format = z->Format();
      zDesc.caps = z->Desc().caps;
      sd::TSurfacePtr ownZ;
      if (sd::Failed(dd.CreateSurface(zDesc, &ownZ))) {
        DebugLog("FAILED to create z-buffer for render surface!");
        return false;
      }
      if (sd::Failed(surface->AddAttachedSurface(ownZ))) {
        DebugLog("FAILED to attach z-buffer for render surface!");
        return false;
      }
    }
  }
  return true;
}

// The format is picked by screen depth and alpha. The helper may change the size and format. A
// different format on a 32-bit screen is treated as a memory shortage. madeByD3DX makes
// WritePixels upload through the loader instead of converting by masks.
bool TDxTextureData::CreateUtilityTexture(int w, int h, const sd::TPixelFormat& screen) {
  TDxDisplayHandler* handler = TDxDisplayHandler::GetInstance();
  bool alpha = (flags & kTextureHasAlpha) != 0;
  uint32_t format = screen.bitCount == 16 ? (alpha ? sd::kSfA4R4G4B4 : sd::kSfR5G6B5)
                                          : (alpha ? sd::kSfA8R8G8B8 : sd::kSfX8R8G8B8);
  uint32_t asked = format;
  bool mip = (flags & kTextureMipmapped) != 0;
  mipLevels = mip ? -1 : 0;
  int madeWidth = w, madeHeight = h;
  sd::HR hr = sd::CreateTexture(*handler->Data().directDraw, mip ? 0 : sd::kTexNoMipMap, &madeWidth,
                                &madeHeight, &format, &surface);
  if (hr == sd::kErrOutOfVideoMemory) handler->HandleOutOfVideoMemory();
  if (sd::Failed(hr) || !surface) return false;
  if (format != asked && screen.bitCount == 32) handler->HandleOutOfVideoMemory();
  allocatedWidth = madeWidth;
  allocatedHeight = madeHeight;
  madeByD3DX = true;
  return true;
}

void TDxTextureData::Clear() {
  if (!surface) return;
  // A lost surface is restored and the fill is tried once more.
  if (surface->Blt(nullptr, nullptr, nullptr, sd::kBltColorFill, 0) == sd::kErrSurfaceLost) {
    surface->Restore();
    surface->Blt(nullptr, nullptr, nullptr, sd::kBltColorFill, 0);
  }
}

// Takes rows of 0xAARRGGBB pixels, bufferWidth pixels apart, and copies the smallest of the image,
// buffer and surface sizes. Otherwise each pixel is packed by the surface masks. For example,
// 0x80FF8000 into A4R4G4B4 gives 0x8000 | 0x0F00 | 0x0080 = 0x8F80. Without the alpha flag, every
// alpha bit is set.
bool TDxTextureData::WritePixels(int bufferWidth, int bufferHeight, const uint32_t* pixels) {
  if (!surface) return false;
  if (madeByD3DX) {
    // The image only: the rest of a new surface is zero already, as the buffer's is.
    sd::TRect rect{0, 0, std::min(width, std::min(bufferWidth, surface->Width())),
                   std::min(height, std::min(bufferHeight, surface->Height()))};
    if (rect.IsEmpty()) return true;
    sd::HR hr = sd::LoadTextureFromMemory(surface.get(), mipLevels, pixels, bufferWidth * 4, &rect,
                                          sd::kFilterLinear);
    return sd::Succeeded(hr);
  }
  sd::TLocked locked;
  if (sd::Failed(surface->Lock(nullptr, &locked, sd::kLockWait))) return false;
  const sd::TPixelFormat& f = surface->Format();
  TChannel r = Channel(f.rMask), g = Channel(f.gMask), b = Channel(f.bMask), a = Channel(f.aMask);
  bool alpha = (flags & kTextureHasAlpha) != 0;
  int rows = std::min(height, std::min(bufferHeight, surface->Height()));
  int cols = std::min(width, std::min(bufferWidth, surface->Width()));
  // A 15-bit format reports a bit count that is not a whole number of bytes, so it is stored in 2
  // bytes.
  int bytes = static_cast<int>(f.bitCount / 8);
  if (f.bitCount == 15) bytes = 2;
  for (int y = 0; y < rows; ++y) {
    const uint32_t* src = pixels + static_cast<size_t>(y) * bufferWidth;
    uint8_t* dst = locked.bits + static_cast<size_t>(y) * locked.pitch;
    for (int x = 0; x < cols; ++x) {
      uint32_t p = src[x];
      uint32_t raw = Place((p >> 16) & 0xFF, r) | Place((p >> 8) & 0xFF, g) | Place(p & 0xFF, b);
      if (f.bitCount != 24) raw |= alpha ? Place(p >> 24, a) : a.mask;
      // Only depths of 2 to 4 bytes are written. Others leave the surface unchanged but still
      // unlock and return the unlock's result.
      if (bytes >= 2 && bytes <= 4) sd::WriteRaw(dst + x * bytes, bytes, raw);
    }
  }
  return sd::Succeeded(surface->Unlock());
}

// The reverse of WritePixels. It reads every surface row and up to stride columns into 0xAARRGGBB
// form, where stride is counted in pixels. Alpha is 255 when the texture has no alpha flag or the
// format has no alpha mask. Depths other than 16, 24 and 32 give false after unlocking.
bool TDxTextureData::ReadPixels(int stride, uint32_t* pixels) {
  if (!surface) return false;
  sd::TLocked locked;
  if (sd::Failed(surface->Lock(nullptr, &locked, sd::kLockWait))) return false;
  const sd::TPixelFormat& f = surface->Format();
  int bytes = f.bitCount == 16 ? 2 : f.bitCount == 24 ? 3 : f.bitCount == 32 ? 4 : 0;
  if (bytes) {
    TChannel r = Channel(f.rMask), g = Channel(f.gMask), b = Channel(f.bMask);
    TChannel a = Channel(f.aMask);
    bool alpha = (flags & kTextureHasAlpha) != 0 && f.aMask != 0;
    for (int y = 0; y < surface->Height(); ++y) {
      const uint8_t* src = locked.bits + static_cast<size_t>(y) * locked.pitch;
      uint32_t* dst = pixels + static_cast<size_t>(y) * stride;
      for (int x = 0; x < std::min(stride, surface->Width()); ++x) {
        uint32_t raw = sd::ReadRaw(src + x * bytes, bytes);
        uint32_t alphaByte = alpha ? Extract(raw, a) : 255;
        dst[x] =
            (alphaByte << 24) | (Extract(raw, r) << 16) | (Extract(raw, g) << 8) | Extract(raw, b);
      }
    }
  }
  surface->Unlock();
  return bytes != 0;
}

// A 32-bit ARGB surface is handed out directly while it stays locked. Any other format is
// converted into lockBuffer, with a pitch of width times 4. Unlock must follow in either case. An
// empty lockBuffer is how Unlock tells the direct case apart.
bool TDxTextureData::Lock(uint8_t** pixels, int* w, int* h, int* pitch) {
  if (!surface) return false;
  if (sd::IsArgb32(surface->Format())) {
    sd::TLocked locked;
    if (sd::Failed(surface->Lock(nullptr, &locked, sd::kLockWait))) return false;
    *pixels = locked.bits;
    *w = surface->Width();
    *h = surface->Height();
    *pitch = locked.pitch;
    return true;
  }
  lockBuffer.assign(static_cast<size_t>(surface->Width()) * surface->Height(), 0);
  if (!ReadPixels(surface->Width(), lockBuffer.data())) {
    lockBuffer.clear();
    return false;
  }
  *pixels = reinterpret_cast<uint8_t*>(lockBuffer.data());
  *w = surface->Width();
  *h = surface->Height();
  *pitch = surface->Width() * 4;
  return true;
}

void TDxTextureData::Unlock() {
  if (!surface) return;
  if (lockBuffer.empty()) {
    surface->Unlock();
    return;
  }
  // The buffer covers the whole surface: written back in full, not only the image.
  bool byUtility = madeByD3DX;
  int imageWidth = width, imageHeight = height;
  madeByD3DX = false;
  width = surface->Width();
  height = surface->Height();
  WritePixels(surface->Width(), surface->Height(), lockBuffer.data());
  madeByD3DX = byUtility;
  width = imageWidth;
  height = imageHeight;
  lockBuffer.clear();
}

// Without an image file, an empty surface of the stored size is made again. Otherwise the image,
// and the mask if one is named, is reloaded. Failures are logged and reported to the handler
// through NoteDeviceTrouble.
void TDxTextureData::Restore() {
  TDxDisplayHandler* handler = TDxDisplayHandler::GetInstance();
  if (imageFile.Length() == 0) {
    if (!CreateSurface(width, height)) {
      DebugLog("TDxTextureData::Restore: Failed to re-create a %d x %d texture.", width, height);
      if (handler) handler->NoteDeviceTrouble();
    }
    return;
  }
  TString image = imageFile;
  if (maskFile.Length() == 0) {
    if (!Load(image, nullptr)) {
      DebugLog("TDxTextureData::Restore: Failed to restore from file %s.", image.c_str());
      if (handler) handler->NoteDeviceTrouble();
    }
    return;
  }
  TString mask = maskFile;
  if (!Load(image, &mask)) {
    DebugLog("TDxTextureData::Restore: Failed to restore from file %s and %s.", image.c_str(),
             mask.c_str());
    if (handler) handler->NoteDeviceTrouble();
  }
}

// Only palettised textures use this. Each name is read once and cached. Entries start from the
// surface palette's current colours, or zeros, and the file's colours replace the low three bytes
// while keeping the top byte; for example, 0xFF000000 with 10,20,30 gives 0xFF0A141E. If the file
// cannot be opened, currentPalette is left unchanged.
void TDxTextureData::LoadPalette(const TString& name) {
  if (!(flags & kTexturePalettized)) return;
  if (namedPalettes.find(name) == namedPalettes.end()) {
    TFile file;
    if (!file.Open(name, kFileReadBinary)) {
      DebugLog("Unable to activate palette: %s", name.c_str());
      return;
    }
    std::vector<uint32_t> entries(256, 0);
    if (surface && surface->GetPalette()) surface->GetPalette()->GetEntries(0, 256, entries.data());
    std::vector<TRiffColour> colours;
    if (ReadRiffPalette(file, &colours)) {
      for (size_t i = 0; i < colours.size() && i < entries.size(); ++i) {
        entries[i] = (entries[i] & 0xFF000000u) | (uint32_t(colours[i].red) << 16) |
                     (uint32_t(colours[i].green) << 8) | colours[i].blue;
      }
    }
    namedPalettes[name] = std::move(entries);
  }
  currentPalette = namedPalettes[name].data();
}
