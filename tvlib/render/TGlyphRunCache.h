// The rasteriser's memory of glyphs it has already swept: per glyph, sub-pixel phase and
// transform, the rows of coverage it produced (as the sweep hands them out), so a repeated glyph
// is replayed instead of rasterised. Rows hold coverage and colour slot, not colours, so a
// replay takes the colours current at the time.
//
// Entries are found through chains hashed on the whole key (the outline alone would put every
// size and angle of a glyph on one chain), at least as many chains as entries, so that a lookup
// costs the same in a full cache as in an empty one: at first as many as the cap can hold
// entries (at least 2048; doubled should the entries pass them), with room for that many
// entries kept from the start, so that no frame while the cache fills pays for moving or
// filing them all again. A font's glyphs are matched by an identity
// given at load and never given again in the run, so a font freed and another loaded at the
// same address never replays the old glyphs; bare programs are matched by their bytes, which
// the cache keeps a copy of. A font's glyph is looked for first where it was last found or
// recorded with the same phase (text asks for the same few glyphs over and over), and only then
// on its chain. The cache has a memory cap (animated scales and rotations would otherwise grow it
// without bound): each glyph's rows, coverage and bytes are a block of their own, and when a new
// glyph would start past the cap, the least recently found or recorded glyphs are dropped one at
// a time until it is not, and nothing else moves. They are found in a heap of the times of use,
// which a use does not touch: a time found out of date when it comes to the top is put back
// with the glyph's last use. So text that keeps changing costs about the same from frame to
// frame, with no frame that pays for the whole cache, and the glyphs on screen stay. A glyph
// found stays where it is until the next BeginGlyph.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "tvlib/platform/render/Raster.h"
#include "tvlib/render/TVecSweep.h"

// A cached glyph: its rows (as the display reads them, relative to the glyph's whole-pixel
// origin), top to bottom, the box they lie in, and their coverage bytes back to back, followed by
// the readable bytes the display's coverage glyphs need (sd::kCoverageReadSlack).
struct TCachedGlyph {
  std::span<const sd::TRasterGlyphRow> rows;
  sd::TRasterGlyphBox box;
  const uint8_t* coverage = nullptr;
};

// An outline program's bytes up to and including its end (or first unknown) byte, and the
// hash the cache files them by. Finding them walks and hashes the whole program, so a font
// makes them once when it loads and a glyph drawn from it needs neither. A font's glyphs
// also carry their points, cut once, and their identity (none for a bare program).
struct TOutlineRef {
  std::span<const uint8_t> bytes;
  uint64_t hash = 0;
  const TVecGlyphPoints* points = nullptr;
  // Nonzero: the glyph's identity, which no other outline gets in this run of the program
  // (below 2^56: see TGlyphPlacement).
  uint64_t identity = 0;
  static TOutlineRef Of(const uint8_t* program);
  // The first of count identities never handed out before.
  static uint64_t NewIdentities(size_t count);
};

// What a glyph is drawn with besides its outline program: the outline's identity with the
// glyph's phases and shear in one word, and the transform. Compared by their bits (a NaN
// finds itself again), without a branch a field.
struct TGlyphPlacement {
  // The identity (0 for a bare program) above the shear (bit 4) and the phases (bits 0-3).
  uint64_t glyph = 0;
  float scaleX = 0, scaleY = 0;
  float strokeWidth[2] = {0, 0};
  float cosAngle = 0, sinAngle = 0;

  static uint64_t Glyph(uint64_t identity, int phaseX, int phaseY, bool italic) {
    return identity << 8 | uint64_t{italic} << 4 | uint64_t(phaseY) << 2 | uint64_t(phaseX);
  }
  uint64_t Identity() const { return glyph >> 8; }
  int PhaseX() const { return static_cast<int>(glyph & 3); }
  int PhaseY() const { return static_cast<int>(glyph >> 2 & 3); }
  bool Italic() const { return (glyph >> 4 & 1) != 0; }
  // Field by field, in the fields' own widths: a placement just made is read back as it was
  // written, with no wider load waiting on narrower stores.
  bool operator==(const TGlyphPlacement& o) const {
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    const uint32_t transform = (bits(scaleX) ^ bits(o.scaleX)) | (bits(scaleY) ^ bits(o.scaleY)) |
                               (bits(strokeWidth[0]) ^ bits(o.strokeWidth[0])) |
                               (bits(strokeWidth[1]) ^ bits(o.strokeWidth[1])) |
                               (bits(cosAngle) ^ bits(o.cosAngle)) |
                               (bits(sinAngle) ^ bits(o.sinAngle));
    return ((glyph ^ o.glyph) | transform) == 0;
  }
};

struct TGlyphKey {
  TGlyphPlacement placement;
  // The outline program's bytes (SetOutline) and their hash.
  std::span<const uint8_t> outline;
  uint64_t outlineHash = 0;

  void SetOutline(const TOutlineRef& ref) {
    outline = ref.bytes;
    outlineHash = ref.hash;
  }
};

class TGlyphRunCache {
 public:
  static constexpr size_t kDefaultCapBytes = 4u << 20;

  explicit TGlyphRunCache(size_t capBytes = kDefaultCapBytes);

  // The rows of a cached glyph; false when it is not cached. (The recent slot is looked at
  // here, inline, as every glyph drawn asks.)
  bool Find(const TGlyphKey& key, TCachedGlyph& glyph) {
    if (key.placement.Identity() != 0) {
      const TGlyphRecord& recent = mRecent[RecentSlot(key.placement)];
      if (recent.placement == key.placement) {
        mLastUse[recent.entry] = ++mClock;
        glyph = GlyphOf(recent);
        return true;
      }
    }
    return FindOnChain(key, glyph);
  }
  // Starts recording a glyph (dropping the least recently used first while the cache is past
  // its cap), then AddRows with its rows as the sweep hands them out, and EndGlyph, which
  // answers the glyph recorded.
  void BeginGlyph(const TGlyphKey& key);
  void AddRows(std::span<const TCoverageRow> rows, const uint8_t* coverage);
  TCachedGlyph EndGlyph();

  int GetEntryCount() const { return static_cast<int>(mEntries.size() - mFreeSlots.size()); }
  // Glyphs dropped to keep within the cap since the cache was made.
  size_t GetDropCount() const { return mDropCount; }
  size_t GetBytes() const { return mBytes; }

 private:
  static constexpr int kFewestChainBits = 11, kMostFirstChainBits = 20;
  // A glyph's placement, its rows and coverage and its entry: all a replay needs, in one line of
  // memory.
  struct alignas(64) TGlyphRecord {
    TGlyphPlacement placement;
    const sd::TRasterGlyphRow* rows = nullptr;
    const uint8_t* coverage = nullptr;
    uint32_t rowCount = 0;
    sd::TRasterGlyphBox box;
    uint32_t entry = 0;
  };
  struct TEntry {
    TGlyphRecord record;
    uint64_t outlineHash = 0;
    // The rows, the coverage bytes with their slack, and a bare program's bytes.
    std::unique_ptr<uint8_t[]> block;
    size_t blockBytes = 0;
    const uint8_t* outline = nullptr;
    size_t outlineLength = 0;
  };
  static constexpr int kRecentBits = 9;
  static constexpr int kRecentSlots = 1 << kRecentBits;
  int Chain(const TGlyphPlacement& placement, uint64_t outlineHash) const;
  // Files every entry on its chain again (after the chains doubled).
  void RebuildChains();
  // Where a font's glyph at its phase was last found or recorded (no hash of the transform:
  // the placement there is compared whole).
  static int RecentSlot(const TGlyphPlacement& placement) {
    const uint32_t glyph = static_cast<uint32_t>(placement.glyph);
    return static_cast<int>((glyph * 0x9E3779B1u) >> (32 - kRecentBits));
  }
  bool FindOnChain(const TGlyphKey& key, TCachedGlyph& glyph);
  // Drops the least recently used glyphs until the cache is within its cap.
  void DropLeastRecent();
  void Drop(uint32_t e);
  static TCachedGlyph GlyphOf(const TGlyphRecord& record) {
    return {std::span<const sd::TRasterGlyphRow>(record.rows, record.rowCount), record.box,
            record.coverage};
  }

  size_t mCapBytes;
  size_t mBytes = 0;  // the entries' blocks and records
  size_t mDropCount = 0;
  int mChainBits = kFewestChainBits;
  std::vector<int> mHeads;
  // Per recent slot a copy of the record of the font's glyph last found or recorded there
  // (emptied with its glyph: no key has an identity of 0 there).
  std::vector<TGlyphRecord> mRecent;
  std::vector<TEntry> mEntries;
  // Per entry, the next on its chain (-1: the last): apart from the entries, so that unlinking a
  // dropped glyph walks its chain in a few lines of memory.
  std::vector<int> mNext;
  std::vector<uint32_t> mFreeSlots;  // entries dropped, to be used again
  // Per entry, the clock when it was last found or recorded.
  std::vector<uint64_t> mLastUse;
  uint64_t mClock = 0;
  // The entries by a time of use no later than their last (the earliest on top): {time, entry}.
  std::vector<std::pair<uint64_t, uint32_t>> mByUse;
  // The glyph being recorded: its entry, rows, coverage bytes and (bare) program bytes.
  uint32_t mRecording = 0;
  std::vector<sd::TRasterGlyphRow> mRows;
  std::vector<uint8_t> mCoverage;
  std::vector<uint8_t> mOutline;
};
