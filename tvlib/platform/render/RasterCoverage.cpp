// Spans of one colour and batches of coverage glyphs (text): each row of a glyph is runs of equal
// coverage, each a span of its slot's colour with alpha (A c) >> 4, drawn through the combiner
// and the write stage; where the combiner passes the colour through and the write blends by
// alpha, whole rows blend at once (SSE2 here, AVX2 and AVX-512 in their files).
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "tvlib/platform/render/RasterShared.h"

namespace sd {

namespace raster {

namespace {

// Whether a combiner stage gives the diffuse colour itself when the texture reads opaque white
// and the specular colour is 0 (a product with white is exact: round(255 b / 255) = b).
bool StagePassesDiffuse(uint32_t op, uint32_t arg1, uint32_t arg2) {
  auto diffuse = [](uint32_t a) {
    a &= 0xF;
    return a != kTaTexture && a != kTaTFactor && a != kTaSpecular;
  };
  auto white = [](uint32_t a) { return (a & 0xF) == kTaTexture; };
  switch (op) {
    case kTopDisable:
      return true;
    case kTopSelectArg1:
      return diffuse(arg1);
    case kTopSelectArg2:
      return diffuse(arg2);
    default:
      return (diffuse(arg1) && white(arg2)) || (white(arg1) && diffuse(arg2));
  }
}

// One source colour over n pixels, blended by its alpha: round((s a + d (255 - a)) / 255) on
// every channel, four, two and then one pixel at a time (the bits of BlendAlpha4).
inline void BlendColourRun(uint32_t s, uint32_t* dst, int n) {
  const __m128i zero = _mm_setzero_si128();
  const uint32_t a = s >> 24;
  const __m128i sa =
      _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(int(s)), zero), _mm_set1_epi16(int16_t(a)));
  const __m128i inverse = _mm_set1_epi16(int16_t(255 - a));
  auto blend = [&](__m128i d16) {
    return Div255x8(_mm_add_epi16(sa, _mm_mullo_epi16(d16, inverse)));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i r =
        _mm_packus_epi16(blend(_mm_unpacklo_epi8(d, zero)), blend(_mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), r);
  }
  if (i + 2 <= n) {
    __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i));
    __m128i b = blend(_mm_unpacklo_epi8(d, zero));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(b, b));
    i += 2;
  }
  if (i < n) {
    __m128i b = blend(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(dst[i])), zero));
    dst[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(b, b)));
  }
}

// ---- Coverage rows ------------------------------------------------------------------------------

// What a pixel of coverage c (above 16 counts as 16) in a row of this colour draws: the colour
// with alpha (A c) >> 4.
inline uint32_t CoveredColour(uint32_t colour, uint32_t c) {
  return (colour & 0x00FFFFFF) | ((colour >> 24) * std::min(c, 16u) >> 4) << 24;
}

// Coverage 16 in all four (eight) bytes.
constexpr uint32_t kFull4 = 0x10101010u;

inline uint32_t Load4(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Four pixels of one colour blended each by its own alpha a_i = (A c_i) >> 4 from coverage
// c4 (one byte a pixel): round((s a_i + d (255 - a_i)) / 255) on every channel, the source alpha
// being a_i itself. These are the bits of BlendAlpha4 on the colours CoveredColour gives; a_i = 0
// keeps d.
inline __m128i BlendCovered4(const TCoverColour& k, uint32_t c4, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i c16 =
      _mm_min_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(c4)), zero), _mm_set1_epi16(16));
  const __m128i a16 = _mm_srli_epi16(_mm_mullo_epi16(c16, k.alpha), 4);
  const __m128i pairs = _mm_unpacklo_epi16(a16, a16);
  const __m128i al = _mm_unpacklo_epi32(pairs, pairs), ah = _mm_unpackhi_epi32(pairs, pairs);
  const __m128i sl = _mm_or_si128(k.rgb16, _mm_and_si128(al, alphaLanes));
  const __m128i sh = _mm_or_si128(k.rgb16, _mm_and_si128(ah, alphaLanes));
  const __m128i dl = _mm_unpacklo_epi8(d, zero), dh = _mm_unpackhi_epi8(d, zero);
  const __m128i pl =
      _mm_add_epi16(_mm_mullo_epi16(sl, al), _mm_mullo_epi16(dl, _mm_sub_epi16(full, al)));
  const __m128i ph =
      _mm_add_epi16(_mm_mullo_epi16(sh, ah), _mm_mullo_epi16(dh, _mm_sub_epi16(full, ah)));
  return _mm_packus_epi16(Div255x8(pl), Div255x8(ph));
}

// Four pixels by their coverage: skipped without any, stored as the colour itself when an opaque
// colour covers them fully (what the blend gives), blended otherwise.
inline void Cover4(const TCoverColour& k, uint32_t c4, uint32_t* dst) {
  if (c4 == 0) return;
  __m128i* p = reinterpret_cast<__m128i*>(dst);
  _mm_storeu_si128(p,
                   k.opaque && c4 == kFull4 ? k.solid : BlendCovered4(k, c4, _mm_loadu_si128(p)));
}

// A row of 1 to 3 pixels, in registers.
inline void CoverShortRow(const TCoverColour& k, const uint8_t* coverage, uint32_t* dst, int n) {
  uint32_t c4 = coverage[0];
  if (n > 1) c4 |= uint32_t{coverage[1]} << 8;
  if (n > 2) c4 |= uint32_t{coverage[2]} << 16;
  if (c4 == 0) return;
  __m128i d = n == 1 ? _mm_cvtsi32_si128(int(dst[0]))
                     : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst));
  if (n == 3) d = _mm_unpacklo_epi64(d, _mm_cvtsi32_si128(int(dst[2])));
  const __m128i r = BlendCovered4(k, c4, d);
  if (n == 1) {
    dst[0] = uint32_t(_mm_cvtsi128_si32(r));
    return;
  }
  _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), r);
  if (n == 3) dst[2] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(r, 8)));
}

// A row of one colour blended pixel by pixel by its coverage, four pixels at a time, then the
// last 1 to 3. (Groups never overlap: reading back pixels just stored stalls.)
inline void CoverRow(const TCoverColour& k, const uint8_t* coverage, uint32_t* dst, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) Cover4(k, Load4(coverage + i), dst + i);
  if (i < n) CoverShortRow(k, coverage + i, dst + i, n - i);
}

void BlendCoverageGlyphs(const TRasterState& st, const TRasterCoverageGlyph* glyphs, size_t count) {
  WalkCoverageGlyphs<TCoverColour, CoverRow>(st, glyphs, count);
}

// Each pixel plus a constant, saturated per channel.
void AddColourRun(uint32_t add, uint32_t* dst, int n) {
  const __m128i c = _mm_set1_epi32(int(add));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i* p = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(p, _mm_adds_epu8(_mm_loadu_si128(p), c));
  }
  for (; i < n; ++i)
    dst[i] = uint32_t(_mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(int(dst[i])), c)));
}

// round(s a / 255) per channel with the source's own alpha a: what kAddAlpha adds.
uint32_t ScaleByOwnAlpha(uint32_t s) {
  const __m128i zero = _mm_setzero_si128();
  __m128i p = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(s)), zero),
                              _mm_set1_epi16(int16_t(s >> 24)));
  __m128i r = Div255x8(p);
  return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(r, r)));
}

// A span through the general per-pixel stages (alpha test, blend), a chunk at a time.
void WriteSpanGeneral(const TPrim& p, int32_t y, int32_t x0, int32_t x1, uint32_t src) {
  uint32_t colours[kChunk];
  std::fill_n(colours, kChunk, src);
  uint32_t* row = p.st->target + size_t(y) * p.st->targetPitch;
  for (int32_t x = x0; x < x1; x += kChunk) {
    const int n = int(std::min<int32_t>(kChunk, x1 - x));
    WriteGeneral(p, y, x, colours, row + x, n);
  }
}

// Pixels [x0, x1) of row y (inside the scissor) in one colour, as a span: the colour through
// the combiner (unless it passes the diffuse), then the write stage, fast where it may be.
void WriteColourSpan(const TPrim& p, bool fast, bool passesDiffuse, int32_t y, int32_t x0,
                     int32_t x1, uint32_t colour) {
  const TRasterState& st = *p.st;
  const uint32_t src = passesDiffuse ? colour : CombinePixel(st, 0xFFFFFFFF, colour, 0);
  if (!fast) {
    WriteSpanGeneral(p, y, x0, x1, src);
    return;
  }
  uint32_t* dst = st.target + size_t(y) * st.targetPitch + x0;
  const int n = x1 - x0;
  switch (p.write) {
    case TWrite::kBlendAlpha:
      BlendColourRun(src, dst, n);
      break;
    case TWrite::kAddAlpha:
      AddColourRun(ScaleByOwnAlpha(src), dst, n);
      break;
    case TWrite::kAdd:
      if (!p.killZeroAlpha || (src >> 24) != 0) AddColourRun(src, dst, n);
      break;
    default:
      if (!p.killZeroAlpha || (src >> 24) != 0) std::fill_n(dst, n, src);
      break;
  }
}

}  // namespace

}  // namespace raster

using namespace raster;

void RasterCoverage(const TRasterState& st, const TRasterCoverageGlyph* glyphs, size_t count) {
  if (!st.target || st.scissor.IsEmpty() || count == 0) return;
  // The write stage of an untextured primitive without depth.
  TPrim p;
  p.st = &st;
  ChooseFastPaths(&p);
  const bool passesDiffuse =
      StagePassesDiffuse(st.colorOp, st.colorArg1, st.colorArg2) &&
      (st.colorOp == kTopDisable || StagePassesDiffuse(st.alphaOp, st.alphaArg1, st.alphaArg2));
  const bool fast = gFastPaths && p.write != TWrite::kGeneral;
  if (fast && passesDiffuse && p.write == TWrite::kBlendAlpha) {
    if (gAvx512)
      BlendCoverageGlyphsAvx512(st, glyphs, count);
    else if (gAvx2)
      BlendCoverageGlyphsAvx2(st, glyphs, count);
    else
      BlendCoverageGlyphs(st, glyphs, count);
    return;
  }
  for (size_t k = 0; k < count; ++k) {
    const TRasterCoverageGlyph& g = glyphs[k];
    const uint8_t* rowCoverage = g.coverage;
    for (uint32_t j = 0; j < g.rowCount; rowCoverage += g.rows[j].count, ++j) {
      const TRasterGlyphRow& r = g.rows[j];
      int32_t x0, y;
      int n, skip;
      if (!ClipGlyphRow(st.scissor, g, r, &x0, &y, &n, &skip)) continue;
      // Runs of equal coverage, each a span of its covered colour.
      const uint8_t* coverage = rowCoverage + skip;
      const uint32_t colour = g.colours[r.slot & 3];
      for (int i = 0; i < n;) {
        int end = i + 1;
        while (end < n && coverage[end] == coverage[i]) ++end;
        if (coverage[i] != 0)
          WriteColourSpan(p, fast, passesDiffuse, y, x0 + i, x0 + end,
                          CoveredColour(colour, coverage[i]));
        i = end;
      }
    }
  }
}

}  // namespace sd
