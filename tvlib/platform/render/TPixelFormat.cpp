// Pixel formats of the software rendering device and conversion between them.
#include "tvlib/platform/render/TPixelFormat.h"

#include <bit>
#include <cstring>

namespace sd {

int CountBits(uint32_t v) {
  return std::popcount(v);
}
// Zero gives 0, the same as a mask starting at bit 0. Extract and Place check for an empty mask
// before using the shift.
int LowestSetBit(uint32_t v) {
  return v ? std::countr_zero(v) : 0;
}

bool IsPalettised(const TPixelFormat& f) {
  return (f.flags & kPfPaletteIndexed8) != 0;
}
bool IsDepth(const TPixelFormat& f) {
  return (f.flags & kPfZBuffer) != 0;
}
bool IsArgb32(const TPixelFormat& f) {
  return f == kFmtA8R8G8B8;
}

// A result of 0 marks a format that cannot be stored: 8-bit without a palette, 24-bit depth, and
// any other bit count. So Z16 gives 2, Z24 gives 0, and Z32 gives 4.
int BytesPerPixel(const TPixelFormat& f) {
  switch (f.bitCount) {
    case 8:
      return IsPalettised(f) ? 1 : 0;
    case 16:
      return 2;
    case 24:
      return IsDepth(f) ? 0 : 3;
    case 32:
      return 4;
    default:
      return 0;
  }
}

// Palettised and depth formats need no channel masks. An RGB format needs all three colour masks.
bool IsStorable(const TPixelFormat& f) {
  if (BytesPerPixel(f) == 0) return false;
  if (IsPalettised(f) || IsDepth(f)) return true;
  return (f.flags & kPfRgb) && f.rMask && f.gMask && f.bMask;
}

namespace {

// Widens a channel of `bits` bits to 8 by replicating its high bits into the low ones.
uint32_t Widen(uint32_t c, int bits) {
  // Example with 5 bits: 22 is shifted to 176, and 176 | (176 >> 5) gives 181. 31 becomes 255, and
  // a single bit 1 is replicated to 255. A channel of 8 bits or more keeps only its top 8 bits.
  if (bits >= 8) return c >> (bits - 8);
  if (bits <= 0) return 0;
  uint32_t v = c << (8 - bits);
  for (int have = bits; have < 8; have += bits) v |= v >> bits;
  return v & 0xFF;
}

// A channel's mask with its width and the shift of its lowest bit, worked out once for a row
// rather than for every pixel.
struct TChannelLayout {
  uint32_t mask;
  int bits, low;
};
struct TFormatLayout {
  TChannelLayout a, r, g, b;
};

TChannelLayout ChannelLayout(uint32_t mask) {
  return TChannelLayout{mask, CountBits(mask), LowestSetBit(mask)};
}
TFormatLayout FormatLayout(const TPixelFormat& f) {
  return TFormatLayout{ChannelLayout(f.aMask), ChannelLayout(f.rMask), ChannelLayout(f.gMask),
                       ChannelLayout(f.bMask)};
}

uint32_t Extract(uint32_t raw, const TChannelLayout& c) {
  if (!c.mask) return 0;
  return Widen((raw & c.mask) >> c.low, c.bits);
}

// Narrowing truncates rather than rounds: 181 placed in 5 bits gives 22. Widen then gives back
// 181, so an unpack followed by a pack returns the same raw value.
uint32_t Place(uint32_t c8, const TChannelLayout& c) {
  if (!c.mask) return 0;
  uint32_t v = c.bits >= 8 ? c8 << (c.bits - 8) : c8 >> (8 - c.bits);
  return (v << c.low) & c.mask;
}

uint32_t Unpack(const TFormatLayout& l, uint32_t raw) {
  // A format without an alpha mask reads as opaque.
  uint32_t a = l.a.mask ? Extract(raw, l.a) : 0xFF;
  return (a << 24) | (Extract(raw, l.r) << 16) | (Extract(raw, l.g) << 8) | Extract(raw, l.b);
}

// A channel with no mask is dropped, so a format without an alpha mask loses the alpha.
uint32_t Pack(const TFormatLayout& l, uint32_t argb) {
  return Place(argb >> 24, l.a) | Place((argb >> 16) & 0xFF, l.r) | Place((argb >> 8) & 0xFF, l.g) |
         Place(argb & 0xFF, l.b);
}

}  // namespace

uint32_t RawToArgb(const TPixelFormat& f, uint32_t raw) {
  if (IsArgb32(f)) return raw;
  return Unpack(FormatLayout(f), raw);
}

uint32_t ArgbToRaw(const TPixelFormat& f, uint32_t argb) {
  if (IsArgb32(f)) return argb;
  return Pack(FormatLayout(f), argb);
}

// Sizes 1 to 3 are read as little-endian bytes. Any other size, 0 included, reads 4 bytes in host
// order.
uint32_t ReadRaw(const uint8_t* p, int bytes) {
  switch (bytes) {
    case 1:
      return p[0];
    case 2:
      return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    case 3:
      return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    default: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

void WriteRaw(uint8_t* p, int bytes, uint32_t raw) {
  switch (bytes) {
    case 1:
      p[0] = uint8_t(raw);
      break;
    case 2:
      p[0] = uint8_t(raw);
      p[1] = uint8_t(raw >> 8);
      break;
    case 3:
      p[0] = uint8_t(raw);
      p[1] = uint8_t(raw >> 8);
      p[2] = uint8_t(raw >> 16);
      break;
    default:
      std::memcpy(p, &raw, 4);
      break;
  }
}

// Palette indices address up to 256 entries. Without a palette every pixel becomes opaque black.
void RowToArgb(const TPixelFormat& f, const uint8_t* src, uint32_t* dst, int n,
               const uint32_t* palette) {
  if (IsArgb32(f)) {
    std::memcpy(dst, src, size_t(n) * 4);
    return;
  }
  // The screen's own format, which opaque pictures take: an opaque alpha a pixel, which
  // vectorises (a picture's first draw samples it whole).
  if (f == kFmtX8R8G8B8) {
    for (int i = 0; i < n; ++i) {
      uint32_t raw;
      std::memcpy(&raw, src + size_t(i) * 4, 4);
      dst[i] = raw | 0xFF000000u;
    }
    return;
  }
  if (IsPalettised(f)) {
    for (int i = 0; i < n; ++i) dst[i] = palette ? palette[src[i]] : 0xFF000000u;
    return;
  }
  const int bytes = BytesPerPixel(f);
  const TFormatLayout layout = FormatLayout(f);
  for (int i = 0; i < n; ++i) dst[i] = Unpack(layout, ReadRaw(src + i * bytes, bytes));
}

void RowFromArgb(const TPixelFormat& f, const uint32_t* src, uint8_t* dst, int n) {
  if (IsArgb32(f)) {
    std::memcpy(dst, src, size_t(n) * 4);
    return;
  }
  if (f == kFmtX8R8G8B8) {  // ARGB without its alpha: a mask a pixel, which vectorises
    for (int i = 0; i < n; ++i) {
      const uint32_t raw = src[i] & 0xFFFFFFu;
      std::memcpy(dst + size_t(i) * 4, &raw, 4);
    }
    return;
  }
  // Palettised targets are left unwritten, because no colour is matched back to a palette index.
  if (IsPalettised(f)) return;
  const int bytes = BytesPerPixel(f);
  const TFormatLayout layout = FormatLayout(f);
  for (int i = 0; i < n; ++i) WriteRaw(dst + i * bytes, bytes, Pack(layout, src[i]));
}

}  // namespace sd
