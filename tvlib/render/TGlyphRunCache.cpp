// The glyph cache; see TGlyphRunCache.h.
#include "tvlib/render/TGlyphRunCache.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <functional>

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

TGlyphRunCache::TGlyphRunCache(size_t capBytes) : mCapBytes(capBytes), mRecent(kRecentSlots) {
  // Every entry takes its record and at least the coverage's slack of the cap: past the cap the
  // cache drops before it records, so it never holds more than this many (and one recording).
  const size_t most = capBytes / (sizeof(TEntry) + sd::kCoverageReadSlack) + 2;
  while (mChainBits < kMostFirstChainBits && (size_t{1} << mChainBits) < most) ++mChainBits;
  mHeads.assign(size_t{1} << mChainBits, -1);
  const size_t room = std::min(most, size_t{1} << kMostFirstChainBits);
  mEntries.reserve(room);
  mNext.reserve(room);
  mLastUse.reserve(room);
  mByUse.reserve(room);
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
  for (int e = mHeads[Chain(key.placement, key.outlineHash)]; e >= 0; e = mNext[e]) {
    const TEntry& entry = mEntries[e];
    if (entry.record.placement == key.placement && entry.outlineHash == key.outlineHash &&
        (!bare || (entry.outlineLength == key.outline.size() &&
                   std::memcmp(entry.outline, key.outline.data(), key.outline.size()) == 0))) {
      if (!bare) mRecent[RecentSlot(key.placement)] = entry.record;
      mLastUse[e] = ++mClock;
      glyph = GlyphOf(entry.record);
      return true;
    }
  }
  return false;
}

void TGlyphRunCache::BeginGlyph(const TGlyphKey& key) {
  if (mBytes >= mCapBytes) DropLeastRecent();
  if (mFreeSlots.empty()) {
    mFreeSlots.push_back(static_cast<uint32_t>(mEntries.size()));
    mEntries.emplace_back();
    mNext.push_back(-1);
    mLastUse.push_back(0);
  }
  mRecording = mFreeSlots.back();
  mFreeSlots.pop_back();
  TEntry& entry = mEntries[mRecording];
  entry.record = TGlyphRecord{};
  entry.record.placement = key.placement;
  entry.record.entry = mRecording;
  entry.outlineHash = key.outlineHash;
  mNext[mRecording] = -1;
  mLastUse[mRecording] = ++mClock;
  mRows.clear();
  mCoverage.clear();
  if (key.placement.Identity() != 0)
    mOutline.clear();
  else
    mOutline.assign(key.outline.begin(), key.outline.end());
}

void TGlyphRunCache::AddRows(std::span<const TCoverageRow> rows, const uint8_t* coverage) {
  for (const TCoverageRow& row : rows) {
    mRows.push_back({row.x0, row.row, row.count, row.slot});
    mCoverage.insert(mCoverage.end(), coverage + row.offset, coverage + row.offset + row.count);
  }
}

TCachedGlyph TGlyphRunCache::EndGlyph() {
  TEntry& entry = mEntries[mRecording];
  TGlyphRecord& record = entry.record;
  record.rowCount = static_cast<uint32_t>(mRows.size());
  if (record.rowCount != 0) {
    sd::TRasterGlyphBox box{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    for (const sd::TRasterGlyphRow& row : mRows) {
      box.left = std::min(box.left, row.x0);
      box.right = std::max(box.right, static_cast<int16_t>(row.x0 + row.count));
      box.top = std::min(box.top, row.row);
      box.bottom = std::max(box.bottom, static_cast<int16_t>(row.row + 1));
    }
    record.box = box;
  }
  // One block: the rows, the coverage with the slack the display reads past it, the program.
  const size_t rowBytes = mRows.size() * sizeof(sd::TRasterGlyphRow);
  const size_t coverageBytes = mCoverage.size() + sd::kCoverageReadSlack;
  entry.blockBytes = rowBytes + coverageBytes + mOutline.size();
  entry.block = std::make_unique_for_overwrite<uint8_t[]>(entry.blockBytes);
  uint8_t* at = entry.block.get();
  if (rowBytes != 0) std::memcpy(at, mRows.data(), rowBytes);
  record.rows = reinterpret_cast<const sd::TRasterGlyphRow*>(at);
  at += rowBytes;
  if (!mCoverage.empty()) std::memcpy(at, mCoverage.data(), mCoverage.size());
  std::memset(at + mCoverage.size(), 0, sd::kCoverageReadSlack);
  record.coverage = at;
  at += coverageBytes;
  if (!mOutline.empty()) std::memcpy(at, mOutline.data(), mOutline.size());
  entry.outline = at;
  entry.outlineLength = mOutline.size();
  mBytes += entry.blockBytes + sizeof(TEntry);
  mByUse.emplace_back(mLastUse[mRecording], mRecording);
  std::push_heap(mByUse.begin(), mByUse.end(), std::greater<>());
  if (static_cast<size_t>(GetEntryCount()) > mHeads.size()) {
    ++mChainBits;
    RebuildChains();
  } else {
    int& head = mHeads[Chain(record.placement, entry.outlineHash)];
    mNext[mRecording] = head;
    head = static_cast<int>(mRecording);
  }
  if (record.placement.Identity() != 0) mRecent[RecentSlot(record.placement)] = record;
  return GlyphOf(record);
}

void TGlyphRunCache::DropLeastRecent() {
  // A time on top that is out of date goes back with the glyph's last use: each use is put back
  // at most once, so the drops cost a few steps each however full the cache is.
  while (mBytes >= mCapBytes && !mByUse.empty()) {
    std::pop_heap(mByUse.begin(), mByUse.end(), std::greater<>());
    const auto [time, e] = mByUse.back();
    if (mLastUse[e] != time) {
      mByUse.back().first = mLastUse[e];
      std::push_heap(mByUse.begin(), mByUse.end(), std::greater<>());
      continue;
    }
    mByUse.pop_back();
    Drop(e);
  }
}

void TGlyphRunCache::Drop(uint32_t e) {
  TEntry& entry = mEntries[e];
  for (int* link = &mHeads[Chain(entry.record.placement, entry.outlineHash)]; *link >= 0;
       link = &mNext[*link]) {
    if (*link == static_cast<int>(e)) {
      *link = mNext[e];
      break;
    }
  }
  TGlyphRecord& recent = mRecent[RecentSlot(entry.record.placement)];
  if (recent.coverage == entry.record.coverage) recent = TGlyphRecord{};
  mBytes -= entry.blockBytes + sizeof(TEntry);
  entry.block.reset();
  entry.record = TGlyphRecord{};
  mNext[e] = -1;
  mFreeSlots.push_back(e);
  ++mDropCount;
}

void TGlyphRunCache::RebuildChains() {
  mHeads.assign(size_t{1} << mChainBits, -1);
  for (size_t e = 0; e < mEntries.size(); ++e) {
    TEntry& entry = mEntries[e];
    if (!entry.block) continue;  // a slot of a dropped glyph
    int& head = mHeads[Chain(entry.record.placement, entry.outlineHash)];
    mNext[e] = head;
    head = static_cast<int>(e);
  }
}
