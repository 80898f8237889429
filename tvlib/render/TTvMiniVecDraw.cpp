// The anti-aliased vector rasteriser's colours, outputs and glyph cache use; the scan
// conversion itself is TVecSweep.
#include "tvlib/render/TTvMiniVecDraw.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "tvlib/core/DebugLog.h"
#include "tvlib/platform/render/Raster.h"
#include "tvlib/render/TTexture.h"

namespace {
// Origins beyond this are as good as off any display and stay exact in float.
constexpr float kOriginLimit = 1 << 24;

// floor(v) clamped to the limit; NaN counts as 0. (Truncation corrected downwards: std::floor
// is a library call on the baseline processor, and this runs for every glyph.)
int FloorToInt(float v) {
  if (std::isnan(v)) return 0;
  v = std::clamp(v, -kOriginLimit, kOriginLimit);
  const int truncated = static_cast<int>(v);
  return truncated - (static_cast<float>(truncated) > v);
}

// A float to a byte, truncated; NaN counts as 0.
uint8_t ToByte(float v) {
  return v > 0 ? static_cast<uint8_t>(std::min(v, 255.0f)) : 0;
}

// Four coverage bytes as one word, the first in the low byte.
uint32_t Coverage4(const uint8_t* coverage) {
  uint32_t c4;
  std::memcpy(&c4, coverage, 4);
  return c4;
}

// n pixels at p blended by the blend's groups of four, where the pixels and coverage bytes up to
// the next multiple of four past n may be read (and the pixels written back unchanged): the last
// 1-3 pixels go as a group of four whose extra coverage is masked off (by a table, not a shift),
// so they come out as they were. Inlined into its caller, so that it takes the caller's
// instruction set.
template <typename TBlend>
inline __attribute__((always_inline)) void PaddedRow(const TBlend& blend, uint8_t* p, int n,
                                                     const uint8_t* coverage) {
  static constexpr uint32_t kFirstPixels[4] = {0, 0xFF, 0xFFFF, 0xFFFFFF};
  const uint8_t* const end = coverage + (n & ~3);
  for (; coverage != end; coverage += 4, p += 16) blend.Group(p, Coverage4(coverage));
  if ((n & 3) != 0) blend.Group(p, Coverage4(coverage) & kFirstPixels[n & 3]);
}

// Blends a colour over pixels, each by its own alpha a = (A c) >> 4 from the colour's alpha A
// and the pixel's coverage c: each of blue, green and red becomes (old (255 - a) + new a) / 255,
// truncated; the alpha byte stays. Four pixels at a time in 16-bit lanes; x / 255 truncated is
// ((x + 1) 257) >> 16 for every x up to 255 * 255. Pixels without coverage come out as they
// were, so groups without any are skipped.
class TBlendOver {
 public:
  explicit TBlendOver(uint32_t colour)
      : mColour16(_mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), _mm_setzero_si128())),
        mAlpha(_mm_set1_epi16(int16_t(colour >> 24))) {}

  // n pixels at p.
  void Row(uint8_t* p, int n, const uint8_t* coverage) const {
    int i = 0;
    for (; i + 4 <= n; i += 4, p += 16) Group(p, Coverage4(coverage + i));
    const int rest = n - i;
    if (rest == 0) return;
    uint32_t c4 = coverage[i];
    if (rest > 1) c4 |= uint32_t{coverage[i + 1]} << 8;
    if (rest > 2) c4 |= uint32_t{coverage[i + 2]} << 16;
    if (c4 == 0) return;
    auto pixel = [p](int k) {
      int32_t v;
      std::memcpy(&v, p + 4 * k, 4);
      return _mm_cvtsi32_si128(v);
    };
    __m128i old = pixel(0);
    if (rest > 1) old = _mm_unpacklo_epi32(old, pixel(1));
    if (rest > 2) old = _mm_unpacklo_epi64(old, pixel(2));
    __m128i r = Blend(c4, old);
    for (int k = 0; k < rest; ++k, r = _mm_srli_si128(r, 4)) {
      const int32_t v = _mm_cvtsi128_si32(r);
      std::memcpy(p + 4 * k, &v, 4);
    }
  }

  // Four pixels at p.
  void Group(uint8_t* p, uint32_t c4) const {
    if (c4 == 0) return;
    __m128i* q = reinterpret_cast<__m128i*>(p);
    _mm_storeu_si128(q, Blend(c4, _mm_loadu_si128(q)));
  }

 private:
  __m128i Blend(uint32_t c4, __m128i old) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a16 = _mm_srli_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(c4)), zero), mAlpha), 4);
    const __m128i pairs = _mm_unpacklo_epi16(a16, a16);
    // Each pixel's a on its colour channels and 0 on its alpha channel, which so stays as it was.
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i al =
        _mm_and_si128(_mm_shuffle_epi32(pairs, _MM_SHUFFLE(1, 1, 0, 0)), colourLanes);
    const __m128i ah =
        _mm_and_si128(_mm_shuffle_epi32(pairs, _MM_SHUFFLE(3, 3, 2, 2)), colourLanes);
    // old (255 - a) + new a as old 255 + (new - old) a: the two agree modulo 2^16, and the sum
    // fits 16 bits, so the lanes' wrapping products give it exactly.
    auto half = [&](__m128i old16, __m128i a) {
      const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(old16, _mm_set1_epi16(255)),
                                        _mm_mullo_epi16(_mm_sub_epi16(mColour16, old16), a));
      return _mm_mulhi_epu16(_mm_add_epi16(sum, _mm_set1_epi16(1)), _mm_set1_epi16(257));
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(old, zero), al),
                            half(_mm_unpackhi_epi8(old, zero), ah));
  }

  __m128i mColour16, mAlpha;
};

// TBlendOver's groups with AVX2, giving the same bytes: a group's four pixels are one register
// of 16-bit lanes, so each step of the arithmetic is done once a group, not twice.
#define TV_AVX2 __attribute__((target("avx2")))
class TBlendOverAvx2 {
 public:
  TV_AVX2 explicit TBlendOverAvx2(uint32_t colour)
      : mColour16(_mm256_cvtepu8_epi16(_mm_set1_epi32(int(colour)))),
        mAlpha(_mm256_set1_epi16(int16_t(colour >> 24))) {}

  // Four pixels at p. Groups without coverage are not skipped: a coverage of 0 gives the pixels
  // back as they were, and in text such groups come and go too irregularly for the branch to be
  // predicted.
  TV_AVX2 void Group(uint8_t* p, uint32_t c4) const {
    __m128i* q = reinterpret_cast<__m128i*>(p);
    const __m128i old = _mm_loadu_si128(q);
    // Pixel k's coverage byte (k of c4) on its three colour lanes, 0 on its alpha lane; pixels
    // 0 and 1 in the low half, 2 and 3 in the high half.
    const __m256i spread =
        _mm256_setr_epi8(0, -1, 0, -1, 0, -1, -1, -1, 1, -1, 1, -1, 1, -1, -1, -1,  //
                         2, -1, 2, -1, 2, -1, -1, -1, 3, -1, 3, -1, 3, -1, -1, -1);
    const __m256i c = _mm256_shuffle_epi8(_mm256_set1_epi32(int(c4)), spread);
    const __m256i a = _mm256_srli_epi16(_mm256_mullo_epi16(c, mAlpha), 4);
    const __m256i old16 = _mm256_cvtepu8_epi16(old);
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(old16, _mm256_set1_epi16(255)),
                                         _mm256_mullo_epi16(_mm256_sub_epi16(mColour16, old16), a));
    const __m256i blended =
        _mm256_mulhi_epu16(_mm256_add_epi16(sum, _mm256_set1_epi16(1)), _mm256_set1_epi16(257));
    _mm_storeu_si128(
        q, _mm_packus_epi16(_mm256_castsi256_si128(blended), _mm256_extracti128_si256(blended, 1)));
  }

 private:
  __m256i mColour16, mAlpha;
};

// A glyph's rows blended by padded rows of the blend type, whose colour is made again only
// where a row's slot changes (a glyph's rows are mostly of one slot).
template <typename TBlend>
inline __attribute__((always_inline)) void BlendRows(std::span<const sd::TRasterGlyphRow> rows,
                                                     const uint32_t slotColours[4], uint8_t* origin,
                                                     int pitch, const uint8_t* coverage) {
  uint8_t slot = rows.empty() ? 0 : rows.front().slot;
  TBlend blend(slotColours[slot]);
  for (const sd::TRasterGlyphRow& r : rows) {
    if (r.slot != slot) {
      slot = r.slot;
      blend = TBlend(slotColours[slot]);
    }
    PaddedRow(blend, origin + static_cast<ptrdiff_t>(pitch) * r.row + 4 * r.x0, r.count, coverage);
    coverage += r.count;
  }
}
TV_AVX2 void BlendRowsAvx2(std::span<const sd::TRasterGlyphRow> rows, const uint32_t slotColours[4],
                           uint8_t* origin, int pitch, const uint8_t* coverage) {
  BlendRows<TBlendOverAvx2>(rows, slotColours, origin, pitch, coverage);
}

// Pixels at least half covered as whole, the others as not covered at all.
void Threshold(const uint8_t* coverage, int count, uint8_t* out) {
  for (int i = 0; i < count; ++i) out[i] = coverage[i] >= 8 ? 16 : 0;
}
}  // namespace

TTvMiniVecDraw::TTvMiniVecDraw(TCoverageDrawer drawer, size_t cacheCapBytes)
    : mDrawer(std::move(drawer)), mCache(cacheCapBytes) {}

void TTvMiniVecDraw::SetColor(int colourIndex, const float rgba[4], float alphaScale) {
  if (colourIndex < 0 || colourIndex > 255) return;
  const uint32_t rgb =
      ToByte(rgba[0] * 255) << 16 | ToByte(rgba[1] * 255) << 8 | ToByte(rgba[2] * 255);
  SetColourBytes(colourIndex, rgb, ToByte(ToByte(rgba[3] * 255) * alphaScale));
}

void TTvMiniVecDraw::SetColourBytes(int colourIndex, uint32_t rgb, uint32_t alpha) {
  mSlotColours[SlotOfColour(colourIndex)] = alpha << 24 | rgb;
}

void TTvMiniVecDraw::DefineColour(int index, uint8_t red, uint8_t green, uint8_t blue,
                                  bool opaque) {
  SetColourBytes(index, red << 16 | green << 8 | blue, opaque ? 255 : 0);
}

bool TTvMiniVecDraw::BeginDraw(float x, float y, const TLockedPixels* target,
                               std::shared_ptr<void> owner) {
  mDeclined = !(std::fabs(x) < kOriginLimit && std::fabs(y) < kOriginLimit);
  if (mDeclined) return false;
  // Floors, so that a point left of or above pixel 0 gets the phase it really has.
  mOriginX = FloorToInt(x);
  mOriginY = FloorToInt(y);
  mPhaseX = FloorToInt(x * 4) - 4 * mOriginX;
  mPhaseY = FloorToInt(y * 4) - 4 * mOriginY;
  mPhaseX = std::clamp(mPhaseX, 0, 3);
  mPhaseY = std::clamp(mPhaseY, 0, 3);
  const uint8_t* pixels = target ? target->pixels : nullptr;
  if (pixels != mTarget.pixels) {
    EndDraw();
    if (target) mTarget = *target;
  }
  if (owner) mTargetOwner = std::move(owner);
  return true;
}

void TTvMiniVecDraw::FillOutline(const uint8_t* outline, float x, float y) {
  if (outline) FillOutline(TOutlineRef::Of(outline), x, y);
}

void TTvMiniVecDraw::FillOutline(const TOutlineRef& outline, float x, float y) {
  if (outline.bytes.empty() || mDeclined) return;
  // Rounding the quarter to an even one moves the glyph by a quarter pixel at most.
  const int quarterX = FloorToInt(mPhaseX + x);
  const int qx = halfPixelPhases ? (quarterX + 1) & ~1 : quarterX;
  const int qy = FloorToInt(mPhaseY + y);
  mGlyphX = mOriginX + (qx >> 2);
  mGlyphY = mOriginY + (qy >> 2);
  TGlyphKey key;
  key.SetOutline(outline);
  TGlyphPlacement& placement = key.placement;
  placement.glyph = TGlyphPlacement::Glyph(outline.identity, qx & 3, qy & 3, italic != 0);
  placement.scaleX = scaleX;
  placement.scaleY = scaleY;
  placement.strokeWidth[0] = strokeWidth[0];
  placement.strokeWidth[1] = strokeWidth[0] != 0.0f ? strokeWidth[1] : 0.0f;
  placement.cosAngle = cosAngle;
  placement.sinAngle = sinAngle;

  TCachedGlyph glyph;
  if (mCache.Find(key, glyph)) {
    DrawGlyph(glyph);
    return;
  }
  // Recording may drop glyphs whose rows the pending batch points into.
  Flush();
  const TVecTransform transform{scaleX,
                                scaleY,
                                cosAngle,
                                sinAngle,
                                {placement.strokeWidth[0], placement.strokeWidth[1]},
                                placement.Italic()};
  mCache.BeginGlyph(key);
  mSweep.Fill(outline.bytes.data(), outline.points, transform, placement.PhaseX(),
              placement.PhaseY(), *this);
  DrawGlyph(mCache.EndGlyph());
}

void TTvMiniVecDraw::Rows(std::span<const TCoverageRow> rows, const uint8_t* coverage) {
  mCache.AddRows(rows, coverage);
}

void TTvMiniVecDraw::DrawGlyph(const TCachedGlyph& glyph) {
  const uint8_t* coverage = flatShading ? FlatCoverage(glyph) : glyph.coverage;
  if (mTarget.pixels) {
    if (!replaceTarget && PaddedInTarget(glyph.box)) {
      BlendGlyph(glyph, coverage);
      return;
    }
    for (const sd::TRasterGlyphRow& r : glyph.rows) {
      WriteRow(mGlyphX + r.x0, mGlyphY + r.row, coverage, r.count, mSlotColours[r.slot]);
      coverage += r.count;
    }
    return;
  }
  if (glyph.rows.empty()) return;
  sd::TRasterCoverageGlyph& out = mBatch[mCount];
  out.x = mGlyphX;
  out.y = mGlyphY;
  std::memcpy(out.colours, mSlotColours, sizeof(out.colours));
  out.rows = glyph.rows.data();
  out.rowCount = static_cast<uint32_t>(glyph.rows.size());
  out.box = glyph.box;
  out.coverage = coverage;
  if (++mCount == kBatchSize) Flush();
}

bool TTvMiniVecDraw::PaddedInTarget(const sd::TRasterGlyphBox& box) const {
  // Rows end at most three pixels short of a multiple of four past their start.
  constexpr int kPad = 3;
  return mGlyphX + box.left >= 0 && mGlyphX + box.right + kPad <= mTarget.width &&
         mGlyphY + box.top >= 0 && mGlyphY + box.bottom <= mTarget.height;
}

void TTvMiniVecDraw::BlendGlyph(const TCachedGlyph& glyph, const uint8_t* coverage) {
  uint8_t* const origin = mTarget.pixels + static_cast<ptrdiff_t>(mTarget.pitch) * mGlyphY +
                          4 * static_cast<ptrdiff_t>(mGlyphX);
  // The display's choice of instruction sets serves the text drawn into targets as well.
  if (sd::RasterPaths() >= sd::TRasterPaths::kAvx2)
    BlendRowsAvx2(glyph.rows, mSlotColours, origin, mTarget.pitch, coverage);
  else
    BlendRows<TBlendOver>(glyph.rows, mSlotColours, origin, mTarget.pitch, coverage);
}

const uint8_t* TTvMiniVecDraw::FlatCoverage(const TCachedGlyph& glyph) {
  size_t bytes = 0;
  for (const sd::TRasterGlyphRow& r : glyph.rows) bytes += r.count;
  if (mFlatCoverage.empty()) mFlatCoverage.resize(kFlatBytes + sd::kCoverageReadSlack);
  if (mFlatUsed + bytes > mFlatCoverage.size() - sd::kCoverageReadSlack) {
    // Nothing points into the scratch once the batch is drawn (a target is written at once).
    Flush();
    if (bytes > mFlatCoverage.size() - sd::kCoverageReadSlack)
      mFlatCoverage.resize(bytes + sd::kCoverageReadSlack);
  }
  uint8_t* flat = mFlatCoverage.data() + mFlatUsed;
  Threshold(glyph.coverage, static_cast<int>(bytes), flat);
  // Into a target the glyph is written at once: the scratch is free again.
  if (!mTarget.pixels) mFlatUsed += bytes;
  return flat;
}

void TTvMiniVecDraw::Flush() {
  if (mCount == 0) return;
  if (mDrawer)
    mDrawer(std::span<const sd::TRasterCoverageGlyph>(mBatch, static_cast<size_t>(mCount)));
  mCount = 0;
  mFlatUsed = 0;
}

void TTvMiniVecDraw::WriteRow(int x0, int y, const uint8_t* coverage, int count, uint32_t colour) {
  if (y < 0 || y >= mTarget.height) return;
  const int start = std::max(0, x0), end = std::min(mTarget.width, x0 + count);
  if (start >= end) return;
  coverage += start - x0;
  uint8_t* p = mTarget.pixels + static_cast<ptrdiff_t>(mTarget.pitch) * y + 4 * start;
  if (!replaceTarget) {
    TBlendOver(colour).Row(p, end - start, coverage);
    return;
  }
  const uint32_t alpha = colour >> 24;
  for (int i = 0; i < end - start; ++i, p += 4) {
    if (coverage[i] == 0) continue;
    const uint32_t covered = (colour & 0x00FFFFFF) | (alpha * coverage[i] >> 4) << 24;
    std::memcpy(p, &covered, 4);
  }
}

bool TTvMiniVecDraw::BeginDraw(float x, float y, const std::shared_ptr<TTexture>& target) {
  if (target != mTargetTexture) {
    EndDraw();
    if (target) {
      int width = 0, height = 0;
      if (target->Lock(&mTarget.pixels, &width, &height, &mTarget.pitch)) {
        mTarget.width = width;
        mTarget.height = height;
        mTargetTexture = target;
      } else {
        // An empty target, not the display: the text meant for the texture is dropped.
        static uint8_t nowhere[4];
        mTarget = {nowhere, 0, 0, 0};
        DebugLog("TTvMiniVecDraw::BeginDraw: the target texture cannot be locked");
        return BeginDraw(x, y, &mTarget);
      }
    }
  }
  return BeginDraw(x, y, mTargetTexture ? &mTarget : nullptr);
}

void TTvMiniVecDraw::EndDraw() {
  Flush();
  if (mTargetTexture) mTargetTexture->Unlock();
  mTargetTexture.reset();
  mTarget = {};
  mTargetOwner.reset();
}

uint32_t TTvMiniVecDraw::GetPixel(int x, int y) const {
  if (!mTarget.pixels || x < 0 || y < 0 || x >= mTarget.width || y >= mTarget.height) return 0;
  const uint8_t* p = mTarget.pixels + static_cast<ptrdiff_t>(mTarget.pitch) * y + 4 * x;
  return p[0] | (p[1] << 8) | (p[2] << 16);
}
