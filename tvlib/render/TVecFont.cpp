// Parsing and metrics of ".mvec" vector fonts; see TVecFont.h.
#include "tvlib/render/TVecFont.h"

#include <algorithm>
#include <cstring>

#include "tvlib/core/DebugLog.h"
#include "tvlib/render/VecOutline.h"

namespace {
// The header holds the "MVC4" magic at byte 0 and the glyph count as a 16-bit value at byte 4; the
// glyph records follow at byte 12.
constexpr size_t kHeaderSize = 12;
// Each record holds a 32-bit code at 0, five 16-bit fields from 4 to 12 and a 32-bit program
// offset at 14, so it ends at 14 + 4 = 18.
constexpr size_t kRecordSize = 18;
// Shares of the whole line taken as padding, leaving 1 - 0.15 - 0.05 = 0.8 for the glyph body.
constexpr float kPaddingAbove = 0.15f;
constexpr float kPaddingBelow = 0.05f;
constexpr uint32_t kCodeW = 87;
constexpr uint32_t kCodeUnderscore = 95;
}  // namespace

bool TVecFont::Load(std::vector<uint8_t> image) {
  mImage = std::move(image);
  Clear();
  if (Parse()) {
    IndexGlyphs();
    DeriveMetrics();
    // Both vectors are sized before the loop because each outline keeps a pointer into mPoints,
    // and a later resize would leave those pointers dangling.
    mOutlines.resize(mCodes.size());
    mPoints.resize(mCodes.size());
    // Identities are one consecutive block, so glyph i gets firstIdentity + i.
    const uint64_t firstIdentity = TOutlineRef::NewIdentities(mCodes.size());
    for (size_t i = 0; i < mCodes.size(); ++i) {
      const uint8_t* program = GetGlyphData(static_cast<int>(i));
      mPoints[i] = TVecGlyphPoints::Of(program);
      mOutlines[i] = TOutlineRef::Of(program);
      mOutlines[i].points = &mPoints[i];
      mOutlines[i].identity = firstIdentity + i;
    }
    return true;
  }
  // A refused image leaves no glyphs, zeroed metrics and no image bytes.
  Clear();
  mImage.clear();
  return false;
}

void TVecFont::Clear() {
  mCodes.clear();
  mMetrics.clear();
  std::fill(std::begin(mAsciiGlyphs), std::end(mAsciiGlyphs), int16_t{-1});
  mFitScales.clear();
  mOutlines.clear();
  mPoints.clear();
  mAscent = mDescent = 0;
  mFlag = 0;
  mScale = 1.0f;
}

bool TVecFont::Parse() {
  const size_t size = mImage.size();
  if (size < kHeaderSize || std::memcmp(mImage.data(), "MVC4", 4) != 0) {
    DebugLog("TVecFont::Load: not an MVC4 image (%zu bytes)", size);
    return false;
  }
  const size_t count = ReadU16(&mImage[4]);
  // The byte offset where the records end; every outline program must start at or after it.
  const size_t programs = kHeaderSize + kRecordSize * count;
  if (programs > size) {
    DebugLog("TVecFont::Load: %zu glyph records do not fit in %zu bytes", count, size);
    return false;
  }
  mCodes.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* record = &mImage[kHeaderSize + kRecordSize * i];
    mCodes[i] = ReadU32(record + kCode);
    // Lookups are binary searches: codes must ascend strictly.
    if (i > 0 && mCodes[i] <= mCodes[i - 1]) {
      DebugLog("TVecFont::Load: glyph %zu is out of code order", i);
      return false;
    }
    const size_t offset = ReadU32(record + kOffset);
    // The offset must lie inside the image, and the program must reach its end opcode before the
    // image ends, so GetGlyphData never returns an unchecked pointer.
    if (offset < programs || offset >= size ||
        MeasureProgram(&mImage[offset], size - offset) == 0) {
      DebugLog("TVecFont::Load: glyph %zu has a bad outline program at %zu", i, offset);
      return false;
    }
  }
  return true;
}

void TVecFont::IndexGlyphs() {
  const int count = GetGlyphCount();
  mMetrics.resize(mCodes.size());
  for (int i = 0; i < count; ++i) {
    mMetrics[i] = {RecordUnits(i, kLeft), RecordUnits(i, kRight), RecordUnits(i, kAdvance)};
    // Codes below 128 get a direct table entry; strict code order means no entry is written twice.
    if (mCodes[i] < kAsciiCodes) mAsciiGlyphs[mCodes[i]] = static_cast<int16_t>(i);
  }
}

size_t TVecFont::MeasureProgram(const uint8_t* data, size_t size) {
  size_t at = 0;
  while (at < size) {
    const int length = VecOpLength(data[at]);
    // An unknown opcode (length 0) or an operation running past size refuses the whole program.
    if (length == 0 || size - at < static_cast<size_t>(length)) return 0;
    if (data[at] == kOpEnd) return at + 1;
    at += length;
  }
  return 0;
}

int16_t TVecFont::RecordS16(int glyph, TRecordField field) const {
  return ReadS16(&mImage[kHeaderSize + kRecordSize * glyph + field]);
}

float TVecFont::RecordUnits(int glyph, TRecordField field) const {
  if (glyph < 0 || glyph >= GetGlyphCount()) return 0.0f;
  // Fields are signed 1/128 units; for example, 256 becomes 2.0.
  return RecordS16(glyph, field) / 128.0f;
}

void TVecFont::DeriveMetrics() {
  const int count = GetGlyphCount();
  // The ascent is the height of "W"; a font without one uses its tallest ASCII ink.
  const int w = FindGlyph(kCodeW);
  float tallest = 0;
  // Codes ascend, so the loop stops at the first non-ASCII glyph. Tops are negative above the
  // baseline, so -top is the ink height.
  for (int i = 0; i < count && mCodes[i] < 128; ++i) {
    tallest = std::max(tallest, -RecordUnits(i, kTop));
    if (mCodes[i] != kCodeUnderscore) mDescent = std::max(mDescent, RecordUnits(i, kBottom));
  }
  mAscent = w >= 0 ? -RecordUnits(w, kTop) : tallest;

  const float above = mAscent + GetLinePadding(true);
  const float below = mDescent + GetLinePadding(false);
  mFitScales.assign(count, 1.0f);
  for (int i = 0; i < count; ++i) {
    // A line without height above or below cannot be overreached on that side.
    const float f1 = above > 0 ? -RecordUnits(i, kTop) / above : 0.0f;
    const float f2 = below > 0 ? RecordUnits(i, kBottom) / below : 0.0f;
    if (f1 > 1 || f2 > 1) mFitScales[i] = 1.0f / std::max(f1, f2);
  }
}

int TVecFont::FindGlyphBeyondAscii(uint32_t code) const {
  int low = 0;
  int high = GetGlyphCount() - 1;
  // This binary search relies on the strictly ascending codes that Parse enforces.
  while (low <= high) {
    const int middle = (low + high) / 2;
    if (mCodes[middle] == code) return middle;
    if (mCodes[middle] < code) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return -1;
}

const uint8_t* TVecFont::GetGlyphData(int glyph) const {
  if (glyph < 0 || glyph >= GetGlyphCount()) return nullptr;
  return &mImage[ReadU32(&mImage[kHeaderSize + kRecordSize * glyph + kOffset])];
}

float TVecFont::GetBodyFraction() {
  return 1.0f - kPaddingAbove - kPaddingBelow;
}

float TVecFont::GetLinePadding(bool above) const {
  // Example: ascent 8 and descent 2 give 10 × 0.15 / 0.8 = 1.875 above and 0.625 below, so the
  // body is 0.8 of the 12.5-unit line.
  return (mAscent + mDescent) * (above ? kPaddingAbove : kPaddingBelow) / GetBodyFraction();
}
