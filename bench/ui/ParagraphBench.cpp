// A paragraph of 500 words (plain text, one face at 16 pixels, wrapped in a 600-pixel box)
// beside its references, in interleaved rounds:
// - its layout against a greedy line-breaking loop over the same font's advances;
// - its first draw (a new rasteriser, so every glyph placement is rasterised) against FreeType
//   with a bitmap cache (empty each round; unhinted, as the rasteriser does not hint) drawing
//   the same lines at whole-pixel pen positions, each bitmap blended into the same kind of
//   32-bit target. FreeType draws at the pixels to the em the engine's size 16 comes to (the
//   engine's sizes are not ems), so that both fill the same area.
// - text that keeps changing (a timer and a guest's name at their sizes, a score and a score
//   popping up that swell and shrink), drawn every round by one long-lived rasteriser, whose
//   glyph cache so fills past its cap again and again, against FreeType with a cache of its own
//   as a FreeType user has one (its cache manager's least recently used glyph bitmaps, 4 MiB
//   as the engine's cache, sizes in 64ths of a point at 72 dpi), in 100,000 rounds: the median,
//   upper quartile and mean show whether the cost grows as the cache fills, and the longest
//   round whether the cache, full, makes a frame pay for itself.
// The first draw also reports how many glyph placements the rasteriser swept (its cache entries)
// for the paragraph's distinct characters, and what placing glyphs at half-pixel phases instead
// of quarter ones changes in the pixels (a channel's difference, 0-255).
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/support/Interleaved.h"
#include "bench/ui/BenchTextServices.h"
#include "tvlib/render/TTvMiniVecDraw.h"
#include "tvlib/render/TVecFont.h"
#include "tvlib/ui/TTextBlock.h"

namespace {

constexpr float kWhite[4] = {1, 1, 1, 1};
constexpr int kWidth = 600, kHeight = 1200, kSize = 16;
const char* const kFace = "fonts/arial.mvec";

// 500 words drawn from a small vocabulary by a fixed sequence, with a full stop now and then.
std::string MakeParagraph() {
  static const char* const kWords[] = {
      "the",     "guests",  "arrive",  "early",  "and",       "Velka",   "seats",      "them",
      "beside",  "friends", "while",   "music",  "plays",     "softly",  "under",      "lanterns",
      "a",       "cake",    "waits",   "for",    "speeches",  "of",      "aunts",      "uncles",
      "wedding", "table",   "flowers", "bright", "reception", "quickly", "Marguerite", "serves"};
  std::string text;
  uint32_t seed = 12345;
  for (int i = 0; i < 500; ++i) {
    seed = seed * 1103515245u + 12345u;
    if (i > 0) text += (i % 13 == 0) ? ". " : " ";
    text += kWords[(seed >> 16) % std::size(kWords)];
  }
  return text + ".";
}

// The reference layout: per character the advance of its glyph, lines broken at the last blank
// before the box's edge (a word wider than the box is cut before the overflowing character).
struct TGreedyLine {
  size_t first, last;  // byte range [first, last)
};
void GreedyLayout(const std::string& text, const TVecFont& font, float scale, float width,
                  std::vector<TGreedyLine>& lines) {
  lines.clear();
  size_t start = 0, breakAt = 0;
  float pen = 0, breakPen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') breakAt = i, breakPen = pen;
    const int glyph = font.FindGlyph(static_cast<unsigned char>(text[i]));
    pen += font.GetGlyphAdvance(glyph) * scale;
    if (pen <= width) continue;
    if (breakAt > start) {
      lines.push_back({start, breakAt});
      start = breakAt + 1;
      pen -= breakPen + font.GetGlyphAdvance(font.FindGlyph(' ')) * scale;
    } else {
      lines.push_back({start, i});
      start = i;
      pen = font.GetGlyphAdvance(glyph) * scale;
    }
    breakAt = start;
  }
  lines.push_back({start, text.size()});
}

// The pixels to the em a run is drawn at: its scale is quarter pixels per outline unit, and an
// em is 192 units.
float EmPixels(const TTextRun& run) {
  return run.scale / 4 * 192;
}

struct TParagraph {
  TBenchTextServices services{kFace, "fonts/default.mvec"};
  std::string text = MakeParagraph();
  std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t{kWidth} * kHeight * 4);
  TLockedPixels target{pixels.data(), kWidth * 4, kWidth, kHeight};
  std::unique_ptr<TTextBlock, void (*)(TTextBlock*)> block{
      TTextBlock::Create(text.c_str(), kWidth, kHeight, 0, kFace, kSize, kWhite),
      TTextBlock::Delete};

  void Draw() const {
    block->Draw(TRect{0, 0, kWidth - 1, kHeight - 1}, 1.0f, 0, 1.0f, true, &target);
  }
  size_t DistinctCharacters() const { return std::set<char>(text.begin(), text.end()).size(); }
};

void BM_ParagraphLayout(benchmark::State& state) {
  TParagraph paragraph;
  const TTextRun& run = paragraph.block->GetLines().front().runs.front();
  const TVecFont& font = *run.font;
  const float scale = run.scale / 4, width = kWidth;
  std::vector<TGreedyLine> lines;
  CompareInterleaved(
      state,
      [&] {
        paragraph.block->Layout();
        benchmark::DoNotOptimize(paragraph.block->GetLines().data());
      },
      [&] {
        GreedyLayout(paragraph.text, font, scale, width, lines);
        benchmark::DoNotOptimize(lines.data());
      });
  state.counters["lines"] = paragraph.block->GetLineCount();
  state.counters["greedy_lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_ParagraphLayout)->Unit(benchmark::kMicrosecond);

// Blends white over n pixels by their 8-bit coverage a, keeping their alpha: each channel
// becomes (old (255 - a) + 255 a) / 255, truncated as the engine divides, ((v + 1) 257) >> 16.
// Four pixels at a time in 16-bit lanes (groups without coverage skipped), as the engine blends.
void BlendWhite(uint8_t* p, const uint8_t* coverage, int n) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i alphaByte = _mm_set1_epi32(int(0xFF000000u));
  auto blend = [&](uint32_t c4, __m128i old) {
    const __m128i a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(c4)), zero);
    const __m128i pairs = _mm_unpacklo_epi16(a16, a16);
    auto half = [&](__m128i old16, __m128i a) {
      const __m128i sum =
          _mm_add_epi16(_mm_mullo_epi16(full, a), _mm_mullo_epi16(old16, _mm_sub_epi16(full, a)));
      return _mm_mulhi_epu16(_mm_add_epi16(sum, _mm_set1_epi16(1)), _mm_set1_epi16(257));
    };
    const __m128i blended =
        _mm_packus_epi16(half(_mm_unpacklo_epi8(old, zero), _mm_unpacklo_epi32(pairs, pairs)),
                         half(_mm_unpackhi_epi8(old, zero), _mm_unpackhi_epi32(pairs, pairs)));
    return _mm_or_si128(_mm_and_si128(old, alphaByte), _mm_andnot_si128(alphaByte, blended));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4, p += 16) {
    uint32_t c4;
    std::memcpy(&c4, coverage + i, 4);
    if (c4 == 0) continue;
    auto* q = reinterpret_cast<__m128i*>(p);
    _mm_storeu_si128(q, blend(c4, _mm_loadu_si128(q)));
  }
  for (; i < n; ++i, p += 4) {
    const uint32_t a = coverage[i];
    for (int c = 0; c < 3; ++c)
      p[c] = static_cast<uint8_t>(((p[c] * (255 - a) + 255 * a + 1) * 257) >> 16);
  }
}

void BlendBitmap(const FT_Bitmap& bitmap, int x, int y, const TLockedPixels& target) {
  const int x0 = std::max(0, x), x1 = std::min(target.width, x + static_cast<int>(bitmap.width));
  if (x0 >= x1) return;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int ty = y + static_cast<int>(row);
    if (ty < 0 || ty >= target.height) continue;
    const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(bitmap.pitch) * row;
    uint8_t* dst = target.pixels + static_cast<ptrdiff_t>(target.pitch) * ty;
    BlendWhite(dst + 4 * x0, src + (x0 - x), x1 - x0);
  }
}

// The paragraph drawn by FreeType from a face opened once, through a bitmap cache that starts
// empty each round (each character rendered once, then copied from the cache), lines placed
// as the greedy layout breaks them, pens at whole pixels.
struct TFreeTypeParagraph {
  struct TBitmap {
    bool cached = false;
    int left = 0, top = 0, advance = 0;
    FT_Bitmap bitmap{};
    std::vector<uint8_t> bytes;
  };
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::vector<TGreedyLine> lines;
  float lineHeight = 0;
  explicit TFreeTypeParagraph(const TParagraph& paragraph) {
    FT_Init_FreeType(&library);
    FT_New_Face(library, TV_FONT_SANS, 0, &face);
    const TTextRun& run = paragraph.block->GetLines().front().runs.front();
    if (face) FT_Set_Char_Size(face, 0, std::lround(EmPixels(run) * 64), 72, 72);
    GreedyLayout(paragraph.text, *run.font, run.scale / 4, kWidth, lines);
    lineHeight = static_cast<float>(paragraph.block->GetLines().front().height);
  }
  ~TFreeTypeParagraph() {
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  const TBitmap& Glyph(std::vector<TBitmap>& cache, unsigned char code) const {
    TBitmap& glyph = cache[code];
    if (glyph.cached) return glyph;
    glyph.cached = true;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.bitmap = slot->bitmap;
    const size_t size =
        size_t{slot->bitmap.rows} * static_cast<size_t>(std::abs(slot->bitmap.pitch));
    glyph.bytes.assign(slot->bitmap.buffer, slot->bitmap.buffer + size);
    glyph.bitmap.buffer = glyph.bytes.data();
    return glyph;
  }
  void Draw(const std::string& text, const TLockedPixels& target) const {
    if (!face) return;
    std::vector<TBitmap> cache(256);
    float y = kSize;
    for (const TGreedyLine& line : lines) {
      int pen = 0;
      for (size_t i = line.first; i < line.last; ++i) {
        const TBitmap& glyph = Glyph(cache, static_cast<unsigned char>(text[i]));
        BlendBitmap(glyph.bitmap, pen + glyph.left, static_cast<int>(y) - glyph.top, target);
        pen += glyph.advance;
      }
      y += lineHeight;
    }
  }
};

// FreeType as its users draw text that keeps changing: through its cache manager, which keeps
// the least recently used glyph bitmaps within 4 MiB (the engine's glyph cache's cap), the face
// at 16 sizes and its character map, each line at its size in 64ths of a point at 72 dpi, every
// bitmap blended as the paragraph's are, pens at whole pixels.
struct TFreeTypeCached {
  FT_Library library = nullptr;
  FTC_Manager manager = nullptr;
  FTC_SBitCache bitmaps = nullptr;
  FTC_CMapCache characters = nullptr;
  static constexpr unsigned long kCacheBytes = 4u << 20;
  // Room for the sizes a round draws at and those the swelling lines were at just before.
  static constexpr unsigned kSizes = 16;

  static FT_Error OpenFace(FTC_FaceID, FT_Library library, FT_Pointer, FT_Face* face) {
    return FT_New_Face(library, TV_FONT_SANS, 0, face);
  }
  // The one face's identity for the cache.
  static FTC_FaceID Face() {
    static char face;
    return &face;
  }
  TFreeTypeCached() {
    FT_Init_FreeType(&library);
    if (FTC_Manager_New(library, 1, kSizes, kCacheBytes, OpenFace, nullptr, &manager) != 0 ||
        FTC_SBitCache_New(manager, &bitmaps) != 0 || FTC_CMapCache_New(manager, &characters) != 0)
      bitmaps = nullptr;
  }
  ~TFreeTypeCached() {
    if (manager) FTC_Manager_Done(manager);
    FT_Done_FreeType(library);
  }
  void Draw(const std::string& text, float emPixels, int x, int y,
            const TLockedPixels& target) const {
    if (!bitmaps) return;
    FTC_ScalerRec scaler{};
    scaler.face_id = Face();
    scaler.width = scaler.height = static_cast<FT_UInt>(std::lround(emPixels * 64));
    scaler.pixel = 0;
    scaler.x_res = scaler.y_res = 72;
    int pen = x;
    for (const char c : text) {
      const FT_UInt index =
          FTC_CMapCache_Lookup(characters, Face(), -1, static_cast<unsigned char>(c));
      FTC_SBit glyph = nullptr;
      if (FTC_SBitCache_LookupScaler(bitmaps, &scaler, FT_LOAD_RENDER | FT_LOAD_NO_HINTING, index,
                                     &glyph, nullptr) != 0)
        continue;
      FT_Bitmap bitmap{};
      bitmap.rows = glyph->height;
      bitmap.width = glyph->width;
      bitmap.pitch = glyph->pitch;
      bitmap.buffer = glyph->buffer;
      BlendBitmap(bitmap, pen + glyph->left, y - glyph->top, target);
      pen += glyph->xadvance;
    }
  }
};

// What half-pixel phases change: the paragraph's lines drawn glyph by glyph with quarter and
// with half-pixel phases, white on black; the mean and largest difference of a channel over
// the pixels either draws, and the share of those that differ at all.
struct TPhaseDifference {
  double mean = 0, largest = 0, changed = 0;
};
TPhaseDifference MeasurePhaseDifference(const TParagraph& paragraph) {
  const TTextRun& run = paragraph.block->GetLines().front().runs.front();
  const TVecFont& font = *run.font;
  std::vector<TGreedyLine> lines;
  GreedyLayout(paragraph.text, font, run.scale / 4, kWidth, lines);
  std::vector<uint8_t> drawn[2];
  for (int half = 0; half < 2; ++half) {
    drawn[half].assign(size_t{kWidth} * kHeight * 4, 0);
    TLockedPixels target{drawn[half].data(), kWidth * 4, kWidth, kHeight};
    TTvMiniVecDraw draw;
    draw.halfPixelPhases = static_cast<uint8_t>(half);
    draw.SetColor(1, kWhite, 1.0f);
    draw.scaleX = draw.scaleY = run.scale;
    float y = kSize;
    for (const TGreedyLine& line : lines) {
      draw.BeginDraw(0.5f, y, &target);
      float pen = 0;
      for (size_t i = line.first; i < line.last; ++i) {
        const int glyph = font.FindGlyph(static_cast<unsigned char>(paragraph.text[i]));
        draw.FillOutline(font.GetGlyphOutline(glyph), pen, 0);
        pen += font.GetGlyphAdvance(glyph) * run.scale;
      }
      draw.EndDraw();
      y += static_cast<float>(paragraph.block->GetLines().front().height);
    }
  }
  TPhaseDifference d;
  double sum = 0;
  size_t inked = 0, changed = 0;
  for (size_t i = 0; i < drawn[0].size(); i += 4) {
    if (drawn[0][i] == 0 && drawn[1][i] == 0) continue;
    ++inked;
    const int diff = std::abs(int{drawn[0][i]} - int{drawn[1][i]});
    sum += diff;
    changed += diff != 0;
    d.largest = std::max(d.largest, double(diff));
  }
  d.mean = inked ? sum / double(inked) : 0;
  d.changed = inked ? double(changed) / double(inked) : 0;
  return d;
}

void BM_ParagraphFirstDraw(benchmark::State& state) {
  TParagraph paragraph;
  TFreeTypeParagraph freetype(paragraph);
  CompareInterleaved(
      state,
      [&] {
        paragraph.services.draw = std::make_unique<TTvMiniVecDraw>();
        paragraph.Draw();
        benchmark::DoNotOptimize(paragraph.pixels.data());
      },
      [&] {
        freetype.Draw(paragraph.text, paragraph.target);
        benchmark::DoNotOptimize(paragraph.pixels.data());
      });
  state.counters["placements"] = paragraph.services.draw->GetCache().GetEntryCount();
  state.counters["characters"] = static_cast<double>(paragraph.DistinctCharacters());
  state.counters["em_pixels"] = EmPixels(paragraph.block->GetLines().front().runs.front());
  const TPhaseDifference difference = MeasurePhaseDifference(paragraph);
  state.counters["half_phase_mean_diff"] = difference.mean;
  state.counters["half_phase_max_diff"] = difference.largest;
  state.counters["half_phase_changed"] = difference.changed;
}
BENCHMARK(BM_ParagraphFirstDraw)->Unit(benchmark::kMicrosecond);

// One round of changing text: what each line says and its size in pixels to the em.
struct TChangingLine {
  std::string text;
  float emPixels;
  float y;
};
std::vector<TChangingLine> ChangingLines(int round) {
  static const char* const kNames[] = {"Marguerite",  "Aunt Odile", "Uncle Bertram", "Velka",
                                       "Cousin Ines", "the Groom",  "Grandmother",   "Paulo"};
  char score[32], timer[32], popup[32];
  std::snprintf(score, sizeof score, "Score: %d", 12450 + 37 * round);
  std::snprintf(timer, sizeof timer, "%d:%02d", 9 - round / 60 % 10, 59 - round % 60);
  std::snprintf(popup, sizeof popup, "+%d", 50 * (1 + round % 9));
  // The score and the pop-up swell and shrink, never at quite the same size twice.
  const float zoom = 1 + 0.25f * std::sin(float(round) * 0.37f);
  return {{score, 24 * zoom, 40},
          {timer, 16, 80},
          {std::string("Seat ") + kNames[round % 8], 12, 110},
          {kNames[(round / 3) % 8], 48, 180},
          {popup, 32 * zoom, 260}};
}

void BM_ChangingText(benchmark::State& state) {
  TParagraph paragraph;
  const TVecFont& font = *paragraph.block->GetLines().front().runs.front().font;
  TTvMiniVecDraw draw;
  draw.SetColor(1, kWhite, 1.0f);
  TFreeTypeCached freetype;
  int engineRound = 0, referenceRound = 0;
  std::vector<size_t> dropped;  // per engine round: the glyphs the cache dropped in it
  dropped.reserve(size_t(state.max_iterations));  // no growth inside a timed round
  const TRoundTimes rounds = CompareInterleaved(
      state,
      [&] {
        const size_t drops = draw.GetCache().GetDropCount();
        for (const TChangingLine& line : ChangingLines(engineRound++)) {
          draw.scaleX = draw.scaleY = 4 * line.emPixels / 192;
          draw.BeginDraw(10.5f, line.y, &paragraph.target);
          float pen = 0;
          for (const char c : line.text) {
            const int glyph = font.FindGlyph(static_cast<unsigned char>(c));
            draw.FillOutline(font.GetGlyphOutline(glyph), pen, 0);
            pen += font.GetGlyphAdvance(glyph) * draw.scaleX;
          }
        }
        draw.EndDraw();
        benchmark::DoNotOptimize(paragraph.pixels.data());
        dropped.push_back(draw.GetCache().GetDropCount() - drops);
      },
      [&] {
        for (const TChangingLine& line : ChangingLines(referenceRound++))
          freetype.Draw(line.text, line.emPixels, 10, int(line.y), paragraph.target);
        benchmark::DoNotOptimize(paragraph.pixels.data());
      });
  // Rounds that would make a frame late by themselves.
  auto over = [](const std::vector<double>& times, double micros) {
    return double(std::count_if(times.begin(), times.end(), [&](double t) { return t > micros; }));
  };
  state.counters["engine_rounds_over_1ms"] = over(rounds.engine, 1000);
  state.counters["reference_rounds_over_1ms"] = over(rounds.reference, 1000);
  // The machine's share of those against the cache's: the glyphs dropped in an engine round over
  // 1 ms against those of every round (a round the cache made long drops more than most) and
  // the most that one round dropped.
  double overDrops = 0, allDrops = 0;
  for (size_t i = 0; i < rounds.engine.size(); ++i) {
    allDrops += double(dropped[i]);
    if (rounds.engine[i] > 1000) overDrops += double(dropped[i]);
  }
  const double overRounds = over(rounds.engine, 1000);
  state.counters["engine_drops_a_round"] = allDrops / double(rounds.engine.size());
  state.counters["engine_drops_a_round_over_1ms"] = overRounds > 0 ? overDrops / overRounds : 0;
  state.counters["engine_most_drops_a_round"] =
      double(*std::max_element(dropped.begin(), dropped.end()));
  state.counters["cache_entries"] = draw.GetCache().GetEntryCount();
  state.counters["cache_kib"] = double(draw.GetCache().GetBytes()) / 1024;
}
BENCHMARK(BM_ChangingText)->Iterations(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
