// PNG decoding through libpng, with the transforms the textures expect.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TFile.h"
#include "tvlib/platform/render/TDevice3d.h"
#include "tvlib/render/ImageLoader.h"
#include "tvlib/render/RiffPalette.h"

namespace {

// DecodePng reads and checks the signature itself; png_set_sig_bytes tells libpng those bytes are
// gone.
constexpr int kSignatureBytes = 8;
// The display gamma that the file's gAMA value is corrected to.
constexpr double kScreenGamma = 2.2;
// No chunk but the image data may take more than this much memory to read; the image data is
// bounded by the image's own size instead.
constexpr png_alloc_size_t kMaxChunkBytes = 4u << 20;
// Chunks the textures never use: skipped unread, so a length they claim costs nothing.
constexpr png_byte kSkippedChunks[] = {'t', 'E', 'X', 't', 0, 'z', 'T', 'X', 't', 0,
                                       'i', 'T', 'X', 't', 0, 's', 'P', 'L', 'T', 0,
                                       'p', 'C', 'A', 'L', 0, 's', 'C', 'A', 'L', 0};
// Warnings logged for one file; the rest are dropped.
constexpr int kWarningsLogged = 4;

// What the decode's callbacks share.
struct TPngState {
  // Passed to libpng as both its error pointer and its I/O pointer.
  const TByteSource* source = nullptr;
  int warnings = 0;
};

// libpng's error handler must not return: it logs and jumps back to Decode's setjmp, which answers
// false.
void PngError(png_structp png, png_const_charp message) {
  DebugLog("PNG: %s", message);
  png_longjmp(png, 1);
}

// Counts every warning but logs only the first kWarningsLogged.
void PngWarning(png_structp png, png_const_charp message) {
  auto* state = static_cast<TPngState*>(png_get_error_ptr(png));
  if (state && ++state->warnings <= kWarningsLogged) DebugLog("PNG warning: %s", message);
}

// Any read shorter than asked is an error, so a truncated PNG fails rather than decoding part of
// itself.
void PngRead(png_structp png, png_bytep data, size_t length) {
  auto* state = static_cast<TPngState*>(png_get_io_ptr(png));
  int got = (*state->source)(data, static_cast<int>(length));
  if (got != static_cast<int>(length)) png_error(png, "Read Error");
}

// The smallest power of two at least as large as both sides, and at least 1: 300 by 200 gives 512,
// 0 by 0 gives 1.
int SideFor(int width, int height) {
  int side = 1;
  while (side < width || side < height) side *= 2;
  return side;
}

// The decode proper; on any libpng error it jumps back here and answers false.
bool Decode(png_structp png, png_infop info, TPngState* state, bool palettised,
            const std::vector<uint32_t>* colours, TDecodedImage* out, TImageBuffer* own,
            TImageRows* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, state, PngRead);
  png_set_sig_bytes(png, kSignatureBytes);
  // Images wider or taller than the largest texture are refused while the header is read.
  png_set_user_limits(png, static_cast<png_uint_32>(MaxImageSide()),
                      static_cast<png_uint_32>(MaxImageSide()));
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  // sizeof / 5 works because each name is four letters and a NUL, so the list holds six chunks.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks,
                              static_cast<int>(sizeof kSkippedChunks / 5));
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colourType = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
  bool isPalette = colourType == PNG_COLOR_TYPE_PALETTE;
  // Palettised mode keeps one index byte a pixel: only palette images fit its rows.
  if (palettised && !isPalette) {
    DebugLog("PNG: palettised mode needs a palette image");
    return false;
  }

  png_colorp plte = nullptr;
  int plteCount = 0;
  bool transparent = false;
  // A palette makes 256 entries; those past the file's count stay 0. RIFF colours replace red,
  // green and blue only, and tRNS keeps the alpha: colour 0x112233 with tRNS 128 packs to
  // 0x80112233.
  if (isPalette && png_get_PLTE(png, info, &plte, &plteCount) && plteCount > 0) {
    out->palette.assign(256, 0);
    png_bytep trans = nullptr;
    int transCount = 0;
    png_get_tRNS(png, info, &trans, &transCount, nullptr);
    for (int i = 0; i < plteCount && i < 256; ++i) {
      png_color c = plte[i];
      if (colours && i < static_cast<int>(colours->size())) {
        uint32_t rgb = (*colours)[static_cast<size_t>(i)];
        c.red = static_cast<png_byte>(rgb >> 16);
        c.green = static_cast<png_byte>(rgb >> 8);
        c.blue = static_cast<png_byte>(rgb);
      }
      uint32_t alpha = (trans && i < transCount) ? trans[i] : 255;
      // Any entry below full opacity marks the image transparent, which counts as alpha only in
      // palettised mode.
      if (alpha != 255) transparent = true;
      out->palette[static_cast<size_t>(i)] =
          (alpha << 24) | (uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | c.blue;
    }
  }

  if (depth == 16) png_set_strip_16(png);
  if (palettised) {
    // Indices under 8 bits are unpacked to one byte each; the palette stays unexpanded.
    if (depth < 8) png_set_packing(png);
  } else {
    // Palette, low-depth grey and tRNS transparency expand to 8-bit channels.
    if (isPalette || depth < 8 || png_get_valid(png, info, PNG_INFO_tRNS)) png_set_expand(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
      png_set_gray_to_rgb(png);
    // Blue-green-red order, plus a 0xFF fourth byte where the image has no alpha, gives the
    // texture layout.
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    double fileGamma = 0;
    if (png_get_gAMA(png, info, &fileGamma)) png_set_gamma(png, kScreenGamma, fileGamma);
  }
  // Seven passes for an Adam7 interlaced image, else one.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The header is read again after png_read_update_info, so depth, colour type and rows describe
  // the transformed pixels.
  png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
  out->hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || (palettised && transparent);

  int bytesPerPixel = palettised ? 1 : 4;
  // The transformed layout must be 8-bit, with four channels, or one in palettised mode; anything
  // else is refused.
  if (png_get_channels(png, info) * (depth / 8) != bytesPerPixel || depth != 8) {
    png_error(png, "unexpected pixel layout");
  }
  int side = SideFor(static_cast<int>(width), static_cast<int>(height));
  if (side > MaxImageSide()) png_error(png, "image larger than the largest texture");
  size_t rowBytes = static_cast<size_t>(side) * bytesPerPixel;
  // A row wider than a buffer row would overrun it.
  if (png_get_rowbytes(png, info) > rowBytes) png_error(png, "row longer than the buffer");
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  out->side = side;
  // An interlaced image's rows are written once a pass: they need a whole buffer to build in,
  // which the given rows then take whole.
  TImageRows& target = rows && passes == 1 ? *rows : *own;
  if (!target.Begin(*out, bytesPerPixel)) png_error(png, "no room for the image");
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, target.Row(int(y)), nullptr);
      // RowDone comes only after the last pass, when the row is final.
      if (pass == passes - 1) target.RowDone(int(y));
    }
  }
  png_read_end(png, nullptr);
  // An interlaced image built in the own buffer is copied into the given rows, only width pixels a
  // row; then the own pixels are freed, since rows hold the image.
  if (&target != rows && rows) {
    if (!rows->Begin(*out, bytesPerPixel)) png_error(png, "no room for the image");
    const size_t imageRowBytes = size_t(width) * size_t(bytesPerPixel);
    for (png_uint_32 y = 0; y < height; ++y) {
      std::memcpy(rows->Row(int(y)), own->Row(int(y)), imageRowBytes);
      rows->RowDone(int(y));
    }
    out->pixels = {};
  }
  return true;
}

}  // namespace

// Hands out at most what is left; a negative count reads nothing, and at the end 0 comes back
// without a copy.
TByteSource MemoryByteSource(const uint8_t* data, size_t size, size_t* at) {
  return [data, size, at](void* buffer, int count) {
    size_t n = std::min(size - *at, static_cast<size_t>(std::max(count, 0)));
    if (n == 0) return 0;  // an empty source may have no bytes at all (a null pointer)
    std::memcpy(buffer, data + *at, n);
    *at += n;
    return static_cast<int>(n);
  };
}

bool TImageBuffer::Begin(const TDecodedImage& decoded, int bytesPerPixel) {
  // A buffer of its own, zeroed by calloc: fresh pages come zeroed at no cost, and pages of the
  // padding nobody writes are never touched.
  const size_t side = static_cast<size_t>(decoded.side);
  // Side by side pixels: a 512 side at 4 bytes is 2048 bytes a row, 1 MiB in all.
  rowBytes = side * static_cast<size_t>(bytesPerPixel);
  image->pixels = TZeroedVector<uint8_t>(side * rowBytes);
  return true;
}

int MaxImageSide() {
  return static_cast<int>(sd::TDevice3d::Caps().maxTextureWidth);
}

bool DecodePng(const TByteSource& source, bool palettised,
               const std::vector<uint32_t>* paletteColours, TDecodedImage* out, TImageRows* rows) {
  *out = TDecodedImage{};
  png_byte signature[kSignatureBytes];
  // A short or non-PNG start fails before libpng is set up, with no log line from here.
  if (source(signature, kSignatureBytes) != kSignatureBytes ||
      png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
    return false;
  }
  TPngState state;
  state.source = &source;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, PngError, PngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // The own buffer is always given: an interlaced image needs it even when rows are passed.
  TImageBuffer own(out);
  bool ok = Decode(png, info, &state, palettised, paletteColours, out, &own, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) *out = TDecodedImage{};
  return ok;
}

bool LoadPng(const TString& name, bool palettised, const TString& paletteFile, TDecodedImage* out,
             TImageRows* rows) {
  TFile file;
  if (!file.Open(name, kFileReadBinary)) return false;
  std::vector<uint32_t> colours;
  bool haveColours = false;
  // A palette file that cannot be opened or read is ignored, and the image's own colours are used.
  // Colours pack as 0xRRGGBB, matching Decode's shifts.
  if (paletteFile.Length() > 0) {
    TFile riff;
    std::vector<TRiffColour> entries;
    if (riff.Open(paletteFile, kFileReadBinary) && ReadRiffPalette(riff, &entries)) {
      for (const TRiffColour& c : entries)
        colours.push_back((uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | c.blue);
      haveColours = true;
    }
  }
  TByteSource source = [&file](void* buffer, int count) { return file.Read(buffer, count); };
  bool ok = DecodePng(source, palettised, haveColours ? &colours : nullptr, out, rows);
  if (!ok) DebugLog("LoadPng: failed to load %s", name.c_str());
  return ok;
}
