// The glyph cache; see TGlyphRunCache.h.
#include "tvlib/render/TGlyphRunCache.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#include "tvlib/render/VecOutline.h"

TOutlineRef TOutlineRef::Of(const uint8_t* program) {
  size_t length = 0;
  for (int step; (step = VecOpLength(program[length])) != 0 && program[length] != kOpEnd;)
    length += step;
  TOutlineRef ref;
  ref.bytes = std::span<const uint8_t>(program, length + 1);  // with the end (or unknown) byte
  // Eight bytes a step, folding the high bits down so each byte reaches the chain index.
  uint64_t hash = 0xCBF29CE484222325ull;
  size_t at = 0;
  for (; at + 8 <= ref.bytes.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, program + at, 8);
    hash = (hash ^ word) * 0x100000001B3ull;
    hash ^= hash >> 32;
  }
  for (; at < ref.bytes.size(); ++at) hash = (hash ^ program[at]) * 0x100000001B3ull;
  ref.hash = hash;
  return ref;
}

uint64_t TOutlineRef::NewIdentities(size_t count) {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(count, std::memory_order_relaxed);
}

int TGlyphRunCache::Chain(const TGlyphPlacement& p, uint64_t outlineHash) const {
  auto pair = [](float low, float high) {
    return uint64_t{std::bit_cast<uint32_t>(low)} | uint64_t{std::bit_cast<uint32_t>(high)} << 32;
  };
  // Independent products, so that no multiply waits for the one before it. The outline's hash
  // stands for a font glyph's identity as well.
  uint64_t hash = outlineHash ^ (p.glyph & 0xFF);
  hash ^= pair(p.scaleX, p.scaleY) * 0x9E3779B97F4A7C15ull;
  hash ^= pair(p.strokeWidth[0], p.strokeWidth[1]) * 0xC2B2AE3D27D4EB4Full;
  hash ^= pair(p.cosAngle, p.sinAngle) * 0x165667B19E3779F9ull;
  hash = (hash ^ hash >> 31) * 0xBF58476D1CE4E5B9ull;
  return static_cast<int>(hash >> (64 - mChainBits));  // the best-mixed bits
}

bool TGlyphRunCache::FindOnChain(const TGlyphKey& key, TCachedGlyph& glyph) {
  const bool bare = key.placement.Identity() == 0;
  for (int e = mHeads[Chain(key.placement, key.outlineHash)]; e >= 0; e = mEntries[e].next) {
    const TEntry& entry = mEntries[e];
    if (entry.record.placement == key.placement && entry.outlineHash == key.outlineHash &&
        (!bare || (entry.outlineLength == key.outline.size() &&
                   std::memcmp(mOutlines.data() + entry.outlineStart, key.outline.data(),
                               key.outline.size()) == 0))) {
      if (!bare) mRecent[RecentSlot(key.placement)] = entry.record;
      mLastUse[e] = ++mClock;
      glyph = GlyphOf(entry.record);
      return true;
    }
  }
  return false;
}

void TGlyphRunCache::BeginGlyph(const TGlyphKey& key) {
  if (GetBytes() >= mCapBytes) DropLeastRecent();
  const size_t outlineLength = key.placement.Identity() != 0 ? 0 : key.outline.size();
  TEntry entry{};
  entry.record.placement = key.placement;
  entry.record.firstRow = static_cast<uint32_t>(mRows.size());
  entry.record.firstCoverage = static_cast<uint32_t>(mCoverage.size());
  entry.record.entry = static_cast<uint32_t>(mEntries.size());
  entry.outlineHash = key.outlineHash;
  entry.outlineStart = mOutlines.size();
  entry.outlineLength = outlineLength;
  entry.next = -1;
  mEntries.push_back(entry);
  mLastUse.push_back(++mClock);
  mOutlines.insert(mOutlines.end(), key.outline.begin(), key.outline.begin() + outlineLength);
}

void TGlyphRunCache::AddRows(std::span<const TCoverageRow> rows, const uint8_t* coverage) {
  for (const TCoverageRow& row : rows) {
    mRows.push_back({row.x0, row.row, row.count, row.slot});
    mCoverage.insert(mCoverage.end(), coverage + row.offset, coverage + row.offset + row.count);
  }
}

TCachedGlyph TGlyphRunCache::EndGlyph() {
  TEntry& entry = mEntries.back();
  TGlyphRecord& record = entry.record;
  record.rowCount = static_cast<uint32_t>(mRows.size() - record.firstRow);
  if (record.rowCount != 0) {
    sd::TRasterGlyphBox box{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    for (size_t i = record.firstRow; i < mRows.size(); ++i) {
      const sd::TRasterGlyphRow& row = mRows[i];
      box.left = std::min(box.left, row.x0);
      box.right = std::max(box.right, static_cast<int16_t>(row.x0 + row.count));
      box.top = std::min(box.top, row.row);
      box.bottom = std::max(box.bottom, static_cast<int16_t>(row.row + 1));
    }
    record.box = box;
  }
  mCoverage.insert(mCoverage.end(), sd::kCoverageReadSlack, 0);
  if (mEntries.size() > mHeads.size()) {
    ++mChainBits;
    RebuildChains();
  } else {
    int& head = mHeads[Chain(record.placement, entry.outlineHash)];
    entry.next = head;
    head = static_cast<int>(mEntries.size()) - 1;
  }
  if (record.placement.Identity() != 0) mRecent[RecentSlot(record.placement)] = record;
  return GlyphOf(record);
}

size_t TGlyphRunCache::CoverageBytes(const TEntry& entry) const {
  size_t bytes = sd::kCoverageReadSlack;
  const TGlyphRecord& record = entry.record;
  for (uint32_t r = 0; r < record.rowCount; ++r) bytes += mRows[record.firstRow + r].count;
  return bytes;
}

void TGlyphRunCache::DropLeastRecent() {
  // The most recently used first, kept while they fit in half the cap (so that the bytes moved
  // come to at most one for every byte recorded since the last time).
  std::vector<uint32_t> order(mEntries.size());
  for (uint32_t e = 0; e < order.size(); ++e) order[e] = e;
  std::sort(order.begin(), order.end(),
            [&](uint32_t a, uint32_t b) { return mLastUse[a] > mLastUse[b]; });
  const size_t keepBytes = mCapBytes / 2;
  std::vector<bool> keep(mEntries.size(), false);
  size_t used = 0;
  for (const uint32_t e : order) {
    const TEntry& entry = mEntries[e];
    used += entry.record.rowCount * sizeof(sd::TRasterGlyphRow) + CoverageBytes(entry) +
            sizeof(TEntry) + entry.outlineLength;
    if (used > keepBytes) break;
    keep[e] = true;
  }

  std::vector<TEntry> entries;
  std::vector<uint64_t> lastUse;
  std::vector<sd::TRasterGlyphRow> rows;
  std::vector<uint8_t> coverage, outlines;
  for (uint32_t e = 0; e < mEntries.size(); ++e) {
    if (!keep[e]) continue;
    TEntry entry = mEntries[e];
    TGlyphRecord& record = entry.record;
    const size_t coverageBytes = CoverageBytes(entry);
    rows.insert(rows.end(), mRows.begin() + record.firstRow,
                mRows.begin() + record.firstRow + record.rowCount);
    coverage.insert(coverage.end(), mCoverage.begin() + record.firstCoverage,
                    mCoverage.begin() + record.firstCoverage + coverageBytes);
    outlines.insert(outlines.end(), mOutlines.begin() + entry.outlineStart,
                    mOutlines.begin() + entry.outlineStart + entry.outlineLength);
    record.firstRow = static_cast<uint32_t>(rows.size() - record.rowCount);
    record.firstCoverage = static_cast<uint32_t>(coverage.size() - coverageBytes);
    record.entry = static_cast<uint32_t>(entries.size());
    entry.outlineStart = outlines.size() - entry.outlineLength;
    entries.push_back(entry);
    lastUse.push_back(mLastUse[e]);
  }
  mEntries = std::move(entries);
  mLastUse = std::move(lastUse);
  mRows = std::move(rows);
  mCoverage = std::move(coverage);
  mOutlines = std::move(outlines);
  std::fill(mRecent.begin(), mRecent.end(), TGlyphRecord{});
  RebuildChains();
}

void TGlyphRunCache::RebuildChains() {
  mHeads.assign(size_t{1} << mChainBits, -1);
  for (size_t e = 0; e < mEntries.size(); ++e) {
    TEntry& entry = mEntries[e];
    int& head = mHeads[Chain(entry.record.placement, entry.outlineHash)];
    entry.next = head;
    head = static_cast<int>(e);
  }
}
