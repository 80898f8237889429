// Loading a texture from an image request: the options after "?", the extension fallback, the
// mask, the surface size rule and the upload (through the palette for palettised textures).
#include <algorithm>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/platform/render/TPixelFormat.h"
#include "tvlib/render/ImageLoader.h"
#include "tvlib/render/TDxDisplayHandler.h"
#include "tvlib/render/TDxDisplayHandlerData.h"
#include "tvlib/render/TDxTextureData.h"

namespace {

// A match anywhere in the text counts, not only at the end.
bool Contains(const TString& text, const char* word) {
  return text.Find(word) >= 0;
}

bool HasImageExtension(const TString& name) {
  return Contains(name, ".png") || Contains(name, ".jpg");
}

// The palette file named by "palette": from 8 characters after the word to "," or the end.
TString PaletteOption(const TString& options) {
  // 8 is the length of "palette" plus one separator character. For example "?palette=p.png,slow"
  // gives "p.png".
  int at = options.Find("palette");
  if (at < 0) return TString();
  int start = at + 8;
  if (start >= options.Length()) return TString();
  TString rest = options.Substr(start);
  int comma = rest.FindChar(',');
  return comma >= 0 ? rest.Substr(0, comma) : rest;
}

}  // namespace

// An image decoded straight into the texture's surface: the surface is made once the image's
// size is known, and each row goes through one row of its own into the surface's format, so no
// buffer of the whole image is made or touched. A surface that is written otherwise (not made by
// the utility path, or with mipmap levels built from the image) takes the image's own buffer and
// the upload after the decode.
class TDxTextureData::TSurfaceRows final : public TImageRows {
 public:
  // The buffer decodes into the image member, which Finish uploads on the fallback path.
  TSurfaceRows(TDxTextureData* texture, bool detectAlpha)
      : texture(texture), detectAlpha(detectAlpha), buffer(&image) {}
  // Destroying the object unlocks a surface still locked by a decode that stopped part way.
  ~TSurfaceRows() override { Abandon(); }

  bool Begin(const TDecodedImage& decoded, int bytesPerPixel) override {
    TDxTextureData& t = *texture;
    if (detectAlpha)
      t.flags = decoded.hasAlpha ? (t.flags | kTextureHasAlpha) : (t.flags & ~kTextureHasAlpha);
    TDxDisplayHandler* handler = TDxDisplayHandler::GetInstance();
    // The surface height is the next power of two, for example 100 gives 128; devices that require
    // square textures take the side instead.
    surfaceHeight = 1;
    while (surfaceHeight < decoded.height) surfaceHeight *= 2;
    if (handler && handler->RequiresSquareTextures() && !(t.flags & kTexturePlainSurface))
      surfaceHeight = decoded.side;
    side = decoded.side;
    if (!t.CreateSurface(decoded.side, surfaceHeight)) return false;
    t.width = decoded.width;
    t.height = decoded.height;
    // Rows are written straight into the surface only when it was made by the utility path, has no
    // mip levels and locks.
    if (t.surface && t.madeByD3DX && t.mipLevels == 0 &&
        sd::Succeeded(t.surface->Lock(nullptr, &locked, sd::kLockWait))) {
      // Rows and columns beyond the surface are decoded and then dropped.
      rows = std::min(decoded.height, std::min(surfaceHeight, t.surface->Height()));
      columns = std::min(decoded.width, std::min(decoded.side, t.surface->Width()));
    } else {
      locked = {};
      // Otherwise the decode falls back to the whole-image buffer.
      if (t.surface) return buffer.Begin(decoded, bytesPerPixel);
    }
    // The scratch row holds one image row of 32-bit pixels.
    row.resize(size_t(decoded.width));  // without a surface the rows go nowhere
    return true;
  }
  uint8_t* Row(int y) override {
    if (!locked.bits && texture->surface) return buffer.Row(y);
    return reinterpret_cast<uint8_t*>(row.data());
  }
  // Converts the finished scratch row into the surface's pixel format at row y of the locked
  // surface.
  void RowDone(int y) override {
    if (locked.bits && y < rows)
      sd::RowFromArgb(texture->surface->Format(), row.data(),
                      locked.bits + size_t(y) * size_t(locked.pitch), columns);
  }
  // Side is set only once Begin has run.
  bool Begun() const { return side != 0; }
  void Abandon() {
    if (locked.bits) texture->surface->Unlock();
    locked = {};
  }
  // After a whole decode: the surface unlocked, or the buffer uploaded.
  bool Finish() {
    if (locked.bits) {
      locked = {};
      return sd::Succeeded(texture->surface->Unlock());
    }
    // A load that made no surface counts as a success with nothing to upload.
    if (!texture->surface) return true;
    return texture->WritePixels(side, surfaceHeight,
                                reinterpret_cast<const uint32_t*>(image.pixels.data()));
  }

 private:
  TDxTextureData* texture;
  bool detectAlpha;
  TDecodedImage image;
  TImageBuffer buffer;
  sd::TLocked locked;
  TUnfilledVector<uint32_t> row;
  int side = 0, surfaceHeight = 0, rows = 0, columns = 0;
};

bool TDxTextureData::LoadStraight(const TString& name) {
  const bool png = Contains(name, ".png");
  if (!png && !Contains(name, ".jpg")) return false;
  // Alpha is detected only for PNG, and only when the flags ask for it.
  TSurfaceRows rows(this, png && (flags & kTextureDetectAlpha));
  TDecodedImage image;
  if (png ? LoadPng(name, false, TString(), &image, &rows) : LoadJpeg(name, &image, &rows))
    return rows.Finish();
  // Abandon unlocks first, then the partly written surface is dropped.
  if (rows.Begun()) {  // an image that failed half way leaves no surface of it
    rows.Abandon();
    surface.reset();
  }
  return false;
}

bool TDxTextureData::DecodeInto(const TString& name, const TString& paletteFile,
                                TZeroedVector<uint8_t>* pixels, int* imageWidth, int* imageHeight,
                                int* side, bool* alpha, std::vector<uint32_t>* palette) {
  TDecodedImage image;
  bool ok = false;
  if (Contains(name, ".png")) {
    // A palette is asked of the PNG loader only when the caller passes a place for one.
    ok = LoadPng(name, palette != nullptr, paletteFile, &image);
    if (ok && alpha) *alpha = image.hasAlpha;
  } else if (Contains(name, ".jpg")) {
    ok = LoadJpeg(name, &image);
    // JPEG images never report alpha.
    if (ok && alpha) *alpha = false;
  }
  // On failure the outputs are left untouched.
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
  // The options include the "?" itself; each option only adds flags, except "alpha", which also
  // turns off detection.
  int question = request.FindChar('?');
  if (question >= 0) {
    TString options = request.Substr(question);
    if (Contains(options, "slow")) flags |= kTextureSystemMemory;
    if (Contains(options, "simple")) flags |= kTexturePlainSurface;
    if (Contains(options, "rt")) flags |= kTextureRenderTarget;
    if (Contains(options, "alpha")) flags = (flags | kTextureHasAlpha) & ~kTextureDetectAlpha;
    if (Contains(options, "palettized")) flags |= kTexturePalettized;
    paletteFile = PaletteOption(options);
    name = request.Substr(0, question);
  }
  // A missing name without an extension is retried with ".png", then ".jpg". The retry has no
  // options, but the flags set here stay, and imageFile records the retried name.
  if (!FileExists(name)) {
    if (HasImageExtension(name)) return false;
    return Load(name + ".png", mask) || Load(name + ".jpg", mask);
  }

  bool palettized = (flags & kTexturePalettized) != 0;
  // Without a mask or a palette, the image is decoded straight into the surface.
  if (!mask && !palettized) {
    if (!LoadStraight(name)) return false;
    maskFile = TString();
    imageFile = request;
    return true;
  }
  TZeroedVector<uint8_t> pixels;
  std::vector<uint32_t> palette;
  int imageWidth = 0, imageHeight = 0, side = 0;
  bool fileAlpha = false;
  if (!DecodeInto(name, paletteFile, &pixels, &imageWidth, &imageHeight, &side, &fileAlpha,
                  palettized ? &palette : nullptr)) {
    return false;
  }
  if (Contains(name, ".png") && (flags & kTextureDetectAlpha)) {
    flags = fileAlpha ? (flags | kTextureHasAlpha) : (flags & ~kTextureHasAlpha);
  }

  if (mask) {
    // A missing mask is retried with ".jpg", then ".png", each through a fresh Load of the whole
    // request.
    if (!FileExists(*mask)) {
      if (HasImageExtension(*mask)) return false;
      TString jpg = *mask + ".jpg", png = *mask + ".png";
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
      // The mask's byte at offset 2 of each pixel (red, in blue-green-red-alpha order) becomes the
      // image's alpha byte.
      for (size_t i = 0; i + 3 < pixels.size(); i += 4) pixels[i + 3] = maskPixels[i + 2];
    }
  }

  TDxDisplayHandler* handler = TDxDisplayHandler::GetInstance();
  int surfaceHeight = 1;
  while (surfaceHeight < imageHeight) surfaceHeight *= 2;
  if (handler && handler->RequiresSquareTextures() && !(flags & kTexturePlainSurface))
    surfaceHeight = side;
  if (!CreateSurface(side, surfaceHeight)) return false;
  width = imageWidth;
  height = imageHeight;
  // CreateSurface can succeed without a surface; the load then counts as done with nothing
  // uploaded.
  if (surface) {
    if (!palettized) {
      if (!WritePixels(side, surfaceHeight, reinterpret_cast<const uint32_t*>(pixels.data())))
        return false;
    } else if (palette.empty() || !UploadPalettized(pixels, side, palette)) {
      return false;
    }
  }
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
  // Only out of video memory is reported; the method returns true without writing pixels.
  if (sd::Failed(hr)) {
    if (hr == sd::kErrOutOfVideoMemory) handler->HandleOutOfVideoMemory();
    return true;
  }
  surface->SetPalette(object);
  sd::TLocked locked;
  // The indices are one byte a pixel, side bytes a row, copied into rows pitch bytes apart.
  if (sd::Succeeded(surface->Lock(nullptr, &locked, sd::kLockWait))) {
    int rows = std::min(height, surface->Height());
    int cols = std::min(side, surface->Width());
    for (int y = 0; y < rows; ++y) {
      std::copy_n(indices.data() + static_cast<size_t>(y) * side, cols,
                  locked.bits + static_cast<size_t>(y) * locked.pitch);
    }
    surface->Unlock();
  }
  // The 256 entries are read back from the palette object. currentPalette points into the map's
  // vector and stays valid until "default" is replaced.
  std::vector<uint32_t> entries(256, 0);
  object->GetEntries(0, 256, entries.data());
  namedPalettes["default"] = std::move(entries);
  currentPalette = namedPalettes["default"].data();
  return true;
}
