// Loading a texture from an image request: the options after "?", the extension fallback, the
// mask, the surface size rule and the upload (through the palette for palettised textures).
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TFileIndex.h"
#include "tvlib/render/TDxDisplayHandler.h"
#include "tvlib/render/TDxDisplayHandlerData.h"
#include "tvlib/render/TDxTextureData.h"
#include "tvlib/render/TImageLoader.h"

namespace {

// True when word appears anywhere in text, so ".png" also matches inside a name like "a.png.bak".
bool Contains(const TString& text, const char* word) {
  return text.Find(word) >= 0;
}

bool HasImageExtension(const TString& name) {
  return Contains(name, ".png") || Contains(name, ".jpg");
}

// The palette file named by "palette": from 8 characters after the word to "," or the end.
TString PaletteOption(const TString& options) {
  int at = options.Find("palette");
  if (at < 0) return TString();
  // Skips the word and the one character after it, for example "?palette=a.pal,rt": at is 1, start
  // is 9, rest is "a.pal,rt", and the comma at 5 leaves "a.pal".
  int start = at + 8;
  if (start >= options.Length()) return TString();
  TString rest = options.Substr(start);
  int comma = rest.FindChar(',');
  return comma >= 0 ? rest.Substr(0, comma) : rest;
}

}  // namespace

// The decoder is chosen by ".png" first, then ".jpg"; a name with neither answers false and leaves
// every output untouched. A non-null palette asks LoadPng for palette indices instead of colours.
bool TDxTextureData::DecodeInto(const TString& name, const TString& paletteFile,
                                TZeroedVector<uint8_t>* pixels, int* imageWidth, int* imageHeight,
                                int* side, bool* alpha, std::vector<uint32_t>* palette) {
  TDecodedImage image;
  bool ok = false;
  if (Contains(name, ".png")) {
    ok = LoadPng(name, palette != nullptr, paletteFile, &image);
    if (ok && alpha) *alpha = image.hasAlpha;
  } else if (Contains(name, ".jpg")) {
    ok = LoadJpeg(name, &image);
    if (ok && alpha) *alpha = false;
  }
  if (!ok) return false;
  *pixels = std::move(image.pixels);
  *imageWidth = image.width;
  *imageHeight = image.height;
  *side = image.side;
  if (palette) *palette = std::move(image.palette);
  return true;
}

bool TDxTextureData::Load(const TString& request, const TString* mask) {
  TString name = request;
  TString paletteFile;
  int question = request.FindChar('?');
  if (question >= 0) {
    // The options keep the '?', and each word is matched anywhere in them, in no particular order.
    TString options = request.Substr(question);
    if (Contains(options, "slow")) flags |= kTextureSystemMemory;
    if (Contains(options, "simple")) flags |= kTexturePlainSurface;
    if (Contains(options, "rt")) flags |= kTextureRenderTarget;
    // Clearing detection keeps the PNG check further down from overriding a forced alpha.
    if (Contains(options, "alpha")) flags = (flags | kTextureHasAlpha) & ~kTextureDetectAlpha;
    if (Contains(options, "palettized")) flags |= kTexturePalettized;
    paletteFile = PaletteOption(options);
    name = request.Substr(0, question);
  }
  if (!FileExists(name)) {
    if (HasImageExtension(name)) return false;
    // The flags already set from the options stay on this object, so the retry keeps them even
    // though its request has no '?'.
    return Load(name + ".png", mask) || Load(name + ".jpg", mask);
  }

  TZeroedVector<uint8_t> pixels;
  std::vector<uint32_t> palette;
  int imageWidth = 0, imageHeight = 0, side = 0;
  bool palettized = (flags & kTexturePalettized) != 0;
  bool fileAlpha = false;
  if (!DecodeInto(name, paletteFile, &pixels, &imageWidth, &imageHeight, &side, &fileAlpha,
                  palettized ? &palette : nullptr)) {
    return false;
  }
  // Only a PNG with detection on decides alpha from the file; a JPEG keeps the flags as they were.
  if (Contains(name, ".png") && (flags & kTextureDetectAlpha)) {
    flags = fileAlpha ? (flags | kTextureHasAlpha) : (flags & ~kTextureHasAlpha);
  }

  if (mask) {
    if (!FileExists(*mask)) {
      if (HasImageExtension(*mask)) return false;
      TString jpg = *mask + ".jpg", png = *mask + ".png";
      // The whole load is retried with the same request, so the image is decoded again; the mask
      // tries ".jpg" before ".png", the reverse of the image's order.
      return Load(request, &jpg) || Load(request, &png);
    }
    TZeroedVector<uint8_t> maskPixels;
    int maskWidth = 0, maskHeight = 0, maskSide = 0;
    if (!DecodeInto(*mask, TString(), &maskPixels, &maskWidth, &maskHeight, &maskSide, nullptr,
                    nullptr)) {
      return false;
    }
    // A mask of another size is ignored: the image keeps its own alpha.
    if (maskSide == side && !palettized) {
      // Pixels are blue, green, red, alpha, so the mask's red byte becomes the image's alpha; an
      // equal side means both buffers share one layout.
      for (size_t i = 0; i + 3 < pixels.size(); i += 4) pixels[i + 3] = maskPixels[i + 2];
    }
  }

  TDxDisplayHandler* handler = TDxDisplayHandler::GetInstance();
  int surfaceHeight = 1;
  while (surfaceHeight < imageHeight) surfaceHeight *= 2;
  if (handler && handler->RequiresSquareTextures() && !(flags & kTexturePlainSurface))
    surfaceHeight = side;
  if (!CreateSurface(side, surfaceHeight)) return false;
  // These hold the image's size, not the surface's; UploadPalettized limits its rows by height.
  width = imageWidth;
  height = imageHeight;
  // Without a surface nothing is uploaded, yet the load still succeeds.
  if (surface) {
    if (!palettized) {
      if (!WritePixels(side, surfaceHeight, reinterpret_cast<const uint32_t*>(pixels.data())))
        return false;
    } else if (palette.empty() || !UploadPalettized(pixels, side, palette)) {
      return false;
    }
  }
  // Both are set only on success; imageFile keeps the options after '?'.
  maskFile = mask ? *mask : TString();
  imageFile = request;
  return true;
}

bool TDxTextureData::UploadPalettized(const TZeroedVector<uint8_t>& indices, int side,
                                      const std::vector<uint32_t>& palette) {
  TDxDisplayHandler* handler = TDxDisplayHandler::GetInstance();
  if (!handler || !handler->Data().directDraw) return false;
  std::shared_ptr<sd::TPalette> object;
  sd::HR hr = handler->Data().directDraw->CreatePalette(sd::kPaletteCaps8BitAllow256,
                                                        palette.data(), &object);
  if (sd::Failed(hr)) {
    if (hr == sd::kErrOutOfVideoMemory) handler->HandleOutOfVideoMemory();
    // A failed palette creation still answers true with no pixels written; only running out of
    // video memory is reported to the handler.
    return true;
  }
  surface->SetPalette(object);
  sd::TLocked locked;
  if (sd::Succeeded(surface->Lock(nullptr, &locked, sd::kLockWait))) {
    // Source rows are side bytes apart and destination rows pitch bytes apart; both counts are
    // clamped to what the surface holds.
    int rows = std::min(height, surface->Height());
    int cols = std::min(side, surface->Width());
    for (int y = 0; y < rows; ++y) {
      std::copy_n(indices.data() + static_cast<size_t>(y) * side, cols,
                  locked.bits + static_cast<size_t>(y) * locked.pitch);
    }
    surface->Unlock();
  }
  std::vector<uint32_t> entries(256, 0);
  object->GetEntries(0, 256, entries.data());
  // The entries are read back from the palette object, and currentPalette points into this stored
  // vector.
  namedPalettes["default"] = std::move(entries);
  currentPalette = namedPalettes["default"].data();
  return true;
}
