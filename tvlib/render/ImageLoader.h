// PNG and JPEG decoding into the square buffers the textures upload, or row by row wherever the
// caller's TImageRows put them (a texture's surface).
//
// Needs: libpng 1.6, libjpeg (6b interface), the file layer. The buffer is S x S pixels, S the
// smallest power of two holding the larger side (at least 1); the image sits at the top-left
// and the rest is zero. Pixels are 4 bytes blue, green, red, alpha, or 1-byte palette indices
// in palettised mode (PNG palette images only). Images are outside input: a corrupt, truncated
// or oversized file (S above the device's largest texture) gives false and a log line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "tvlib/core/BufferVectors.h"
#include "tvlib/core/TString.h"

struct TDecodedImage {
  TZeroedVector<uint8_t> pixels;
  int width = 0;
  int height = 0;
  int side = 0;
  bool hasAlpha = false;
  // 256 entries blue, green, red, alpha (alpha from tRNS); empty when the image has no palette.
  std::vector<uint32_t> palette;
};

// Reads up to `count` bytes into `buffer`; answers how many arrived (0 at the end).
using TByteSource = std::function<int(void* buffer, int count)>;

// A source over bytes in memory; `at` counts what was read (it must outlive the source).
TByteSource MemoryByteSource(const uint8_t* data, size_t size, size_t* at);

// The largest side a decoded image may have.
int MaxImageSide();

// Where a decoder puts an image's pixels. Begin learns the image (everything but its pixels)
// and may refuse it, which fails the decode; then, top to bottom, Row(y) answers where row y's
// `width` pixels go and RowDone(y) follows once they are there. Rows may be written more than
// once before their RowDone (interlaced images).
class TImageRows {
 public:
  virtual ~TImageRows() = default;
  virtual bool Begin(const TDecodedImage& image, int bytesPerPixel) = 0;
  virtual uint8_t* Row(int y) = 0;
  virtual void RowDone(int y) = 0;
};

// The rows of the image's own buffer: S x S pixels, all zero, that the decoder writes the image
// over (the decoders' default place).
class TImageBuffer final : public TImageRows {
 public:
  explicit TImageBuffer(TDecodedImage* image) : image(image) {}
  bool Begin(const TDecodedImage& decoded, int bytesPerPixel) override;
  uint8_t* Row(int y) override { return image->pixels.data() + size_t(y) * rowBytes; }
  void RowDone(int) override {}

 private:
  TDecodedImage* image;
  size_t rowBytes = 0;
};

// paletteFile: a RIFF palette whose colours replace the image palette's (empty: none).
bool LoadPng(const TString& name, bool palettised, const TString& paletteFile, TDecodedImage* out,
             TImageRows* rows = nullptr);
bool LoadJpeg(const TString& name, TDecodedImage* out, TImageRows* rows = nullptr);

// The decoders over any byte source (the loaders above pass the file layer). The pixels go to
// `rows` when given (`out` then holds all but the pixels), else into `out`'s buffer.
bool DecodePng(const TByteSource& source, bool palettised,
               const std::vector<uint32_t>* paletteColours, TDecodedImage* out,
               TImageRows* rows = nullptr);
bool DecodeJpeg(const TByteSource& source, TDecodedImage* out, TImageRows* rows = nullptr);
