// The pixel pipeline of a span, a chunk of pixels at a time: texels (point or bilinear,
// affine or perspective-correct), colours, the stage-0 combiner, then alpha test, depth test and
// blending into the target. Every stage has a general per-pixel form; the fast forms (1:1 texel
// rows, trivial combiner stages, SSE2 and AVX2 writes, the one-pass AVX2 run of textures drawn
// unscaled at fractions of a pixel) are used only where the set-up found they give the same
// bits.
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tvlib/platform/render/RasterShared.h"

namespace sd::raster {

namespace {

bool Compare(uint32_t func, uint32_t a, uint32_t b) {
  switch (func) {
    case kCmpNever:
      return false;
    case kCmpLess:
      return a < b;
    case kCmpEqual:
      return a == b;
    case kCmpLessEqual:
      return a <= b;
    case kCmpGreater:
      return a > b;
    case kCmpNotEqual:
      return a != b;
    case kCmpGreaterEqual:
      return a >= b;
    default:
      return true;
  }
}

// ---- Texels -------------------------------------------------------------------------------------

// Bilinear blend with 8-bit weights, in two stages that each round to 8 bits: down each column
// c = (t0 (256 - wv) + t1 wv + 128) >> 8, then across (cL (256 - wu) + cR wu + 128) >> 8. A stage
// is computed as a 256 + (b - a) w, whose true value fits 16 bits, so 16-bit lanes that wrap give
// it exactly. Zero weights give the texel itself. pair0 holds texels (x, y) and (x + 1, y),
// pair1 the two below, each in its low 64 bits.
inline uint32_t BilerpPairs(__m128i pair0, __m128i pair1, uint32_t wu, uint32_t wv) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  __m128i w = _mm_cvtsi32_si128(int(wu << 16 | wv));
  __m128i wvs = _mm_unpacklo_epi64(_mm_shufflelo_epi16(w, 0x00), _mm_shufflelo_epi16(w, 0x00));
  __m128i wus = _mm_shufflelo_epi16(w, 0x55);
  __m128i row0 = _mm_unpacklo_epi8(pair0, zero), row1 = _mm_unpacklo_epi8(pair1, zero);
  __m128i col =
      _mm_add_epi16(_mm_slli_epi16(row0, 8), _mm_mullo_epi16(_mm_sub_epi16(row1, row0), wvs));
  col = _mm_srli_epi16(_mm_add_epi16(col, half), 8);  // left texel in lanes 0-3, right in 4-7
  __m128i right = _mm_srli_si128(col, 8);
  __m128i h =
      _mm_add_epi16(_mm_slli_epi16(col, 8), _mm_mullo_epi16(_mm_sub_epi16(right, col), wus));
  h = _mm_srli_epi16(_mm_add_epi16(h, half), 8);
  return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(h, h)));
}

inline __m128i Pair(uint32_t a, uint32_t b) {
  return _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(a)), _mm_cvtsi32_si128(int(b)));
}

}  // namespace

uint32_t Sample(const TPrim& p, int64_t u, int64_t v) {
  const TRasterTexture& t = *p.tex;
  const TRasterState& st = *p.st;
  if (!p.linear) {
    int32_t x = Address(u >> 16, t.width, st.addressU);
    int32_t y = Address(v >> 16, t.height, st.addressV);
    return t.texels[size_t(y) * t.pitch + x];
  }
  int64_t ub = u - 32768, vb = v - 32768;
  uint32_t wu = uint32_t(ub >> 8) & 255, wv = uint32_t(vb >> 8) & 255;
  int64_t cx = ub >> 16, cy = vb >> 16;
  if (cx >= 0 && cx + 1 < t.width && cy >= 0 && cy + 1 < t.height) {
    // All four texels inside: addressing changes nothing, and each pair is adjacent.
    const uint32_t* r0 = t.texels + size_t(cy) * t.pitch + cx;
    return BilerpPairs(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)),
                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + t.pitch)), wu, wv);
  }
  int32_t x0 = Address(cx, t.width, st.addressU);
  int32_t x1 = Address(cx + 1, t.width, st.addressU);
  const uint32_t* r0 = t.texels + size_t(Address(cy, t.height, st.addressV)) * t.pitch;
  const uint32_t* r1 = t.texels + size_t(Address(cy + 1, t.height, st.addressV)) * t.pitch;
  return BilerpPairs(Pair(r0[x0], r0[x1]), Pair(r1[x0], r1[x1]), wu, wv);
}

namespace {

// The texels of a run of n pixels that map 1:1 onto texel columns with zero bilinear weight
// (what a texture drawn unscaled at whole pixels gives), or null when they do not.
const uint32_t* TexelRow(const TPrim& p, int64_t u, int64_t v, int n) {
  if (p.ux != 65536 || p.vx != 0) return nullptr;
  if (p.linear) {
    u -= 32768;
    v -= 32768;
    if (((u >> 8) & 255) || ((v >> 8) & 255)) return nullptr;
  }
  int64_t col = u >> 16, row = v >> 16;
  const TRasterTexture& t = *p.tex;
  if (col < 0 || col + n > t.width || row < 0 || row >= t.height) return nullptr;
  return t.texels + size_t(row) * t.pitch + col;
}

void FetchTexels(const TPrim& p, int32_t y, int32_t x, int n, uint32_t* out) {
  if (!p.tex) {
    std::fill_n(out, n, 0xFFFFFFFFu);
    return;
  }
  if (!p.persp) {
    int64_t u = p.u0 + p.ux * (x - p.ox) + p.uy * (y - p.oy);
    int64_t v = p.v0 + p.vx * (x - p.ox) + p.vy * (y - p.oy);
    if (gFastPaths) {
      if (const uint32_t* row = TexelRow(p, u, v, n)) {
        std::memcpy(out, row, size_t(n) * 4);
        return;
      }
      if (gAvx2 && p.linear) return BilinearRunAvx2(p, u, v, n, out);
    }
    for (int i = 0; i < n; ++i) out[i] = Sample(p, u + p.ux * i, v + p.vx * i);
    return;
  }
  double dy = y - p.oy;
  for (int i = 0; i < n; ++i) {
    double dx = x + i - p.ox;
    double q = p.q0 + p.qx * dx + p.qy * dy;
    if (!(q > 1e-12)) q = 1e-12;  // behind the eye only through rounding at a clipped edge
    double u = (p.uq0 + p.uqx * dx + p.uqy * dy) / q;
    double v = (p.vq0 + p.vqx * dx + p.vqy * dy) / q;
    out[i] = Sample(p, ToFixed16(u), ToFixed16(v));
  }
}

void FetchColours(const TPrim& p, const TColourPlane& c, int32_t y, int32_t x, int n,
                  uint32_t* out) {
  if (c.constant) {
    std::fill_n(out, n, c.value);
    return;
  }
  std::fill_n(out, n, 0u);
  for (int ch = 0; ch < 4; ++ch) {
    int64_t v = c.base[ch] + c.gx[ch] * (x - p.ox) + c.gy[ch] * (y - p.oy);
    for (int i = 0; i < n; ++i) {
      int64_t s = (v + c.gx[ch] * i) >> 16;
      out[i] |= uint32_t(std::clamp<int64_t>(s, 0, 255)) << (ch * 8);
    }
  }
}

}  // namespace

// ---- Combiner -----------------------------------------------------------------------------------

uint32_t Modulate(uint32_t a, uint32_t b) {
  uint32_t r = 0;
  for (int s = 0; s < 32; s += 8) r |= Mul255((a >> s) & 255, (b >> s) & 255) << s;
  return r;
}

namespace {

uint32_t Arg(uint32_t which, uint32_t tex, uint32_t diff, uint32_t spec, uint32_t factor) {
  switch (which & 0xF) {
    case kTaTexture:
      return tex;
    case kTaTFactor:
      return factor;
    case kTaSpecular:
      return spec;
    default:
      return diff;  // diffuse, and the current colour of stage 0
  }
}

uint32_t Operate(uint32_t op, uint32_t a, uint32_t b) {
  switch (op) {
    case kTopSelectArg1:
      return a;
    case kTopSelectArg2:
      return b;
    default:
      return Modulate(a, b);
  }
}

}  // namespace

uint32_t CombinePixel(const TRasterState& st, uint32_t tex, uint32_t diff, uint32_t spec) {
  if (st.colorOp == kTopDisable) return diff;
  uint32_t f = st.textureFactor;
  uint32_t rgb = Operate(st.colorOp, Arg(st.colorArg1, tex, diff, spec, f),
                         Arg(st.colorArg2, tex, diff, spec, f));
  uint32_t a = st.alphaOp == kTopDisable
                   ? diff
                   : Operate(st.alphaOp, Arg(st.alphaArg1, tex, diff, spec, f),
                             Arg(st.alphaArg2, tex, diff, spec, f));
  return (rgb & 0x00FFFFFF) | (a & 0xFF000000);
}

namespace {

uint32_t AddSpecular(uint32_t c, uint32_t spec) {
  uint32_t r = c & 0xFF000000;
  for (int s = 0; s < 24; s += 8)
    r |= std::min<uint32_t>(255, ((c >> s) & 255) + ((spec >> s) & 255)) << s;
  return r;
}

// ---- Blending -----------------------------------------------------------------------------------

uint32_t Factor(uint32_t f, int s, uint32_t src, uint32_t dst) {
  switch (f) {
    case kBlendZero:
      return 0;
    case kBlendOne:
      return 255;
    case kBlendSrcColor:
      return (src >> s) & 255;
    case kBlendInvSrcColor:
      return 255 - ((src >> s) & 255);
    case kBlendSrcAlpha:
      return src >> 24;
    case kBlendInvSrcAlpha:
      return 255 - (src >> 24);
    case kBlendDestAlpha:
      return dst >> 24;
    case kBlendInvDestAlpha:
      return 255 - (dst >> 24);
    case kBlendDestColor:
      return (dst >> s) & 255;
    case kBlendInvDestColor:
      return 255 - ((dst >> s) & 255);
    default:
      return 255;
  }
}

// One blend rounds once: round((s fs + d fd) / 255) per channel, saturated. (255 is odd, so a
// quotient never ends in exactly one half, and (x + 127) / 255 rounds it.)
uint32_t BlendPixel(const TRasterState& st, uint32_t src, uint32_t dst) {
  uint32_t r = 0;
  for (int s = 0; s < 32; s += 8) {
    uint32_t c = (((src >> s) & 255) * Factor(st.srcBlend, s, src, dst) +
                  ((dst >> s) & 255) * Factor(st.destBlend, s, src, dst) + 127) /
                 255;
    r |= std::min<uint32_t>(c, 255) << s;
  }
  return r;
}

template <TWrite kMode>
void Run(const uint32_t* src, uint32_t* dst, int n, bool killZeroAlpha) {
  if (gAvx2)
    WriteRunAvx2(kMode, src, dst, n, killZeroAlpha);
  else
    WriteRun<kMode>(src, dst, n, killZeroAlpha);
}

void WriteFast(const TPrim& p, const uint32_t* src, uint32_t* dst, int n) {
  switch (p.write) {
    case TWrite::kBlendAlpha:
      return Run<TWrite::kBlendAlpha>(src, dst, n, false);
    case TWrite::kAddAlpha:
      return Run<TWrite::kAddAlpha>(src, dst, n, false);
    case TWrite::kAdd:
      return Run<TWrite::kAdd>(src, dst, n, p.killZeroAlpha);
    default:
      if (p.killZeroAlpha) return Run<TWrite::kCopy>(src, dst, n, true);
      std::memcpy(dst, src, size_t(n) * 4);
  }
}

// ---- Spans --------------------------------------------------------------------------------------

uint32_t DepthValue(const TPrim& p, int32_t x, int32_t y) {
  double z = p.z0 + p.zx * (x - p.ox) + p.zy * (y - p.oy);
  z = std::clamp(z, 0.0, 1.0);
  return uint32_t(z * double(p.st->depthMax) + 0.5);
}

}  // namespace

void WriteGeneral(const TPrim& p, int32_t y, int32_t x, const uint32_t* src, uint32_t* dst, int n) {
  const TRasterState& st = *p.st;
  uint8_t* zrow = p.depthTest ? st.depth + size_t(y) * st.depthPitch : nullptr;
  for (int i = 0; i < n; ++i) {
    uint32_t s = src[i];
    if (st.alphaTest && !Compare(st.alphaFunc, s >> 24, st.alphaRef & 255)) continue;
    if (zrow) {
      uint8_t* zp = zrow + size_t(x + i) * st.depthBytes;
      uint32_t z = DepthValue(p, x + i, y);
      uint32_t stored = st.depthBytes == 2 ? uint32_t(zp[0] | zp[1] << 8) : ReadRaw(zp, 4);
      if (!Compare(st.zFunc, z, stored)) continue;
      if (st.zWrite) WriteRaw(zp, st.depthBytes, z);
    }
    dst[i] = st.blend ? BlendPixel(st, s, dst[i]) : s;
  }
}

namespace {

// dst = src with its alpha replaced: the opaque draw of a texture.
void CopyWithAlpha(const uint32_t* src, uint32_t* dst, int n, uint32_t alpha) {
  int i = 0;
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF), a = _mm_set1_epi32(int(alpha));
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_and_si128(s, rgb), a));
  }
  for (; i < n; ++i) dst[i] = (src[i] & 0x00FFFFFF) | alpha;
}

// A whole span whose texels come 1:1 from one texture row and pass the combiner unchanged (or
// with a constant alpha) goes straight from the texture to the target.
bool ShadeTexelRun(const TPrim& p, int32_t y, int32_t x0, int32_t x1, uint32_t* row) {
  if (!p.tex || p.persp || p.addSpecular || p.write == TWrite::kGeneral) return false;
  bool opaque = p.combine == TCombine::kTextureOpaque && p.write == TWrite::kCopy;
  if (p.combine != TCombine::kTexture && !opaque) return false;
  int n = x1 - x0;
  const uint32_t* texels = TexelRow(p, p.u0 + p.ux * (x0 - p.ox) + p.uy * (y - p.oy),
                                    p.v0 + p.vx * (x0 - p.ox) + p.vy * (y - p.oy), n);
  if (!texels) return false;
  if (opaque && gAvx2)
    CopyWithAlphaAvx2(texels, row + x0, n, p.st->textureFactor & 0xFF000000);
  else if (opaque)
    CopyWithAlpha(texels, row + x0, n, p.st->textureFactor & 0xFF000000);
  else
    WriteFast(p, texels, row + x0, n);
  return true;
}

// Whether the spans take the one-pass AVX2 run: a texture drawn bilinear, unscaled and unrotated
// (at a fraction of a pixel, or it would take the texel rows), through the texture or kScaled
// combine, blended or added by alpha. Fading particles and sprites at sub-pixel places.
bool ShadesShifted(const TPrim& p) {
  return gAvx2 && p.tex && p.linear && !p.persp && p.ux == 65536 && p.vx == 0 && !p.addSpecular &&
         (p.combine == TCombine::kTexture || p.combine == TCombine::kScaled) &&
         (p.write == TWrite::kBlendAlpha || p.write == TWrite::kAddAlpha);
}

}  // namespace

void ShadeSpan(const TPrim& p, int32_t y, int32_t x0, int32_t x1) {
  const TRasterState& st = *p.st;
  uint32_t tex[kChunk], diff[kChunk], spec[kChunk], src[kChunk];
  uint32_t* row = st.target + size_t(y) * st.targetPitch;
  if (gFastPaths && ShadeTexelRun(p, y, x0, x1, row)) return;
  if (gFastPaths && ShadesShifted(p)) {
    ShadeShiftedSpanAvx2(p, p.u0 + p.ux * (x0 - p.ox) + p.uy * (y - p.oy),
                         p.v0 + p.vx * (x0 - p.ox) + p.vy * (y - p.oy), x1 - x0, row + x0);
    return;
  }
  for (int32_t x = x0; x < x1; x += kChunk) {
    int n = int(std::min<int32_t>(kChunk, x1 - x));
    FetchTexels(p, y, x, n, tex);
    if (gFastPaths && p.combine == TCombine::kTexture) {
      std::memcpy(src, tex, size_t(n) * 4);
    } else if (gFastPaths && p.combine == TCombine::kTextureOpaque) {
      uint32_t alpha = st.textureFactor & 0xFF000000;
      for (int i = 0; i < n; ++i) src[i] = (tex[i] & 0x00FFFFFF) | alpha;
    } else if (gFastPaths && p.combine == TCombine::kScaled) {
      if (gAvx2)
        ScaleTexelsAvx2(tex, src, n, p.scale, p.add);
      else
        ScaleTexels(tex, src, n, p.scale, p.add);
    } else {
      FetchColours(p, p.diffuse, y, x, n, diff);
      FetchColours(p, p.specular, y, x, n, spec);
      for (int i = 0; i < n; ++i) src[i] = CombinePixel(st, tex[i], diff[i], spec[i]);
    }
    if (p.addSpecular) {
      FetchColours(p, p.specular, y, x, n, spec);
      for (int i = 0; i < n; ++i) src[i] = AddSpecular(src[i], spec[i]);
    }
    if (gFastPaths && p.write != TWrite::kGeneral)
      WriteFast(p, src, row + x, n);
    else
      WriteGeneral(p, y, x, src, row + x, n);
  }
}

}  // namespace sd::raster
