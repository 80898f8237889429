// The glyph cache past its cap: it drops the glyphs least recently used, only as many as make
// room, and keeps the others' rows, coverage and (for bare programs) outline bytes intact.
#include "tvlib/render/TGlyphRunCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A glyph of one row whose coverage bytes all hold its number, recorded under a key of its own:
// a font glyph by identity, or a bare program whose bytes hold the number.
struct TFixture {
  TGlyphRunCache cache;
  std::vector<std::vector<uint8_t>> programs = std::vector<std::vector<uint8_t>>(6000);

  explicit TFixture(size_t cap) : cache(cap) {}

  TGlyphKey Key(int n, bool bare) {
    TGlyphKey key;
    key.placement.scaleX = key.placement.scaleY = 1;
    if (!bare) {
      key.placement.glyph = TGlyphPlacement::Glyph(uint64_t(n) + 1000, 0, 0, false);
      key.outlineHash = uint64_t(n);
      return key;
    }
    programs[n].assign(24, uint8_t(n));
    key.outline = programs[n];
    key.outlineHash = uint64_t(n) * 31;
    return key;
  }
  void Record(int n, bool bare) {
    cache.BeginGlyph(Key(n, bare));
    const std::vector<uint8_t> coverage(8, uint8_t(n));
    const TCoverageRow row{2, 3, 8, 1, 0};
    cache.AddRows({&row, 1}, coverage.data());
    cache.EndGlyph();
  }
  // Found with its own row and coverage.
  bool FindIntact(int n, bool bare) {
    TCachedGlyph glyph;
    if (!cache.Find(Key(n, bare), glyph)) return false;
    EXPECT_EQ(glyph.rows.size(), 1u);
    EXPECT_EQ(glyph.rows[0].x0, 2);
    EXPECT_EQ(glyph.rows[0].count, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(glyph.coverage[i], uint8_t(n)) << "glyph " << n;
    return true;
  }
};

TEST(TGlyphRunCache, PastItsCapDropsTheLeastRecentlyUsed) {
  for (const bool bare : {false, true}) {
    SCOPED_TRACE(bare ? "bare programs" : "font glyphs");
    // Room for about twenty glyphs.
    TFixture probe(1 << 20);
    probe.Record(0, bare);
    TFixture f(probe.cache.GetBytes() * 20);
    // Glyph 0 is drawn again after every new glyph, so it is never the least recently used.
    f.Record(0, bare);
    for (int n = 1; n < 200; ++n) {
      f.Record(n, bare);
      ASSERT_TRUE(f.FindIntact(0, bare)) << "after glyph " << n;
      ASSERT_TRUE(f.FindIntact(n, bare));
      ASSERT_LE(f.cache.GetEntryCount(), 21);
    }
    // The newest glyphs are all there; the oldest unused ones are gone.
    EXPECT_GE(f.cache.GetEntryCount(), 10);
    for (int n = 199; n > 199 - 8; --n) EXPECT_TRUE(f.FindIntact(n, bare)) << n;
    EXPECT_FALSE(f.FindIntact(1, bare));
    EXPECT_FALSE(f.FindIntact(100, bare));
  }
}

// Each glyph recorded past the cap drops only as many of the oldest as make room for it (no
// glyph's bytes move, so no frame pays for the whole cache), and every glyph kept is intact.
TEST(TGlyphRunCache, PastItsCapDropsOnlyWhatMakesRoom) {
  TFixture probe(1 << 20);
  probe.Record(0, false);
  TFixture f(probe.cache.GetBytes() * 20);
  for (int n = 0; n < 300; ++n) {
    f.Record(n, false);
    ASSERT_EQ(f.cache.GetEntryCount(), std::min(n + 1, 20)) << "after glyph " << n;
  }
  for (int n = 0; n < 300; ++n) EXPECT_EQ(f.FindIntact(n, false), n >= 280) << n;
}

// Past the first chains' count the chains double: every glyph is still found, its own.
TEST(TGlyphRunCache, ThousandsOfGlyphsAreAllFound) {
  for (const bool bare : {false, true}) {
    SCOPED_TRACE(bare ? "bare programs" : "font glyphs");
    TFixture f(64u << 20);
    for (int n = 0; n < 6000; ++n) f.Record(n, bare);
    ASSERT_EQ(f.cache.GetEntryCount(), 6000);
    for (int n = 0; n < 6000; ++n) ASSERT_TRUE(f.FindIntact(n, bare)) << n;
  }
}

}  // namespace
