// The rasteriser of the software rendering device: which paths draw, and the primitives.
//
// A primitive is set up once (edges in 1/256-pixel integers, attribute planes, mip level, which
// fast paths apply: RasterSetup.cpp), then drawn as horizontal spans (RasterSpans.cpp); the two
// triangles of a quad whose planes agree are drawn row by row as one span. Lines light a pixel a
// step along their major axis. Coverage glyphs are in RasterCoverage.cpp; the AVX2 and AVX-512
// forms of the stages in RasterAvx2.cpp and RasterAvx512.cpp.
#include "tvlib/platform/render/Raster.h"

#include <algorithm>
#include <cmath>

#include "tvlib/platform/render/RasterShared.h"

namespace sd {

namespace raster {

namespace {

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

bool HasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("bmi2") &&
                          __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
  return has;
}

}  // namespace

bool gFastPaths = true;
bool gAvx2 = HasAvx2();
bool gAvx512 = HasAvx512();

namespace {

// floor(a / b) for b > 0. A 64-bit division costs tens of cycles and runs three times per row of
// every triangle, so the quotient is estimated in double precision and then corrected exactly.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = int64_t(double(a) / double(b));  // truncated; the loops below round down
  while (q * b > a) --q;
  while ((q + 1) * b <= a) ++q;
  return q;
}
int64_t CeilDiv(int64_t a, int64_t b) {
  return -FloorDiv(-a, b);
}  // b > 0

int64_t Snap(float f) {
  double d = std::clamp(double(f), -kMaxCoord, kMaxCoord);
  return int64_t(std::floor(d * 256.0 + 0.5));
}

bool Finite(const TRasterVertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// ---- Triangles ----------------------------------------------------------------------------------

// A triangle ready to be drawn row by row: its primitive, the rows it may cover, and the edges
// that bound each row.
struct TTriangleRows {
  // Edge a->b: E(p) = (Xb - Xa)(py - Ya) - (Yb - Ya)(px - Xa), positive inside. A pixel on the
  // edge (E = 0) belongs to the triangle only for a top edge or a left edge.
  // In row j, E(i) = c + i step with c = dx (256 j - ya) + dy xa and step = -256 dy. A horizontal
  // edge limits the rows and a vertical one the columns, once; only slanted edges bound each row.
  struct TEdge {
    int64_t dx, dy, xa, ya, bias;
  };
  TPrim p;
  TEdge slanted[3];
  int slantedCount = 0;
  int64_t lo0 = 0, hi0 = 0, top = 0, bottom = -1;

  // The columns [lo, hi] of row j (from top to bottom) inside the triangle: false when none are.
  bool Row(int64_t j, int64_t* lo, int64_t* hi) const {
    *lo = lo0, *hi = hi0;
    for (int k = 0; k < slantedCount; ++k) {
      const TEdge& e = slanted[k];
      int64_t c = e.dx * (j * 256 - e.ya) + e.dy * e.xa;
      if (e.dy < 0)
        *lo = std::max(*lo, CeilDiv(e.bias - c, -e.dy * 256));
      else
        *hi = std::min(*hi, FloorDiv(c - e.bias, e.dy * 256));
    }
    return *lo <= *hi;
  }
};

// Sets a triangle up for drawing: false when it draws nothing (culled, empty, outside the
// scissor).
bool SetupTriangleRows(const TRasterState& st, const TRasterVertex& va, const TRasterVertex& vb,
                       const TRasterVertex& vc, TTriangleRows* out) {
  if (!st.target || st.scissor.IsEmpty() || !Finite(va) || !Finite(vb) || !Finite(vc)) return false;
  const TRasterVertex* v[3] = {&va, &vb, &vc};
  int64_t X[3], Y[3];
  for (int k = 0; k < 3; ++k) X[k] = Snap(v[k]->x), Y[k] = Snap(v[k]->y);
  int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return false;
  bool clockwise = area > 0;  // on screen, y growing downwards
  if ((st.cullMode == kCullCcw && !clockwise) || (st.cullMode == kCullCw && clockwise))
    return false;
  if (!clockwise) {
    std::swap(v[1], v[2]);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
  }
  int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
  int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
  int32_t left = int32_t(std::max<int64_t>(st.scissor.left, CeilDiv(minX, 256)));
  int32_t right = int32_t(std::min<int64_t>(st.scissor.right - 1, FloorDiv(maxX, 256)));
  int32_t top = int32_t(std::max<int64_t>(st.scissor.top, CeilDiv(minY, 256)));
  int32_t bottom = int32_t(std::min<int64_t>(st.scissor.bottom - 1, FloorDiv(maxY, 256)));
  if (left > right || top > bottom) return false;

  TPlaneMap m;
  m.x0 = X[0] / 256.0, m.y0 = Y[0] / 256.0;
  m.dx1 = (X[1] - X[0]) / 256.0, m.dy1 = (Y[1] - Y[0]) / 256.0;
  m.dx2 = (X[2] - X[0]) / 256.0, m.dy2 = (Y[2] - Y[0]) / 256.0;
  m.det = m.dx1 * m.dy2 - m.dx2 * m.dy1;
  m.ox = left, m.oy = top;
  TTriangleRows& t = *out;
  SetupPrim(&t.p, st, m, v, va);

  t.slantedCount = 0;
  t.lo0 = left, t.hi0 = right, t.top = top, t.bottom = bottom;
  for (int k = 0; k < 3; ++k) {
    int a = k, b = (k + 1) % 3;
    TTriangleRows::TEdge e{X[b] - X[a], Y[b] - Y[a], X[a], Y[a], 0};
    bool topLeft = e.dy < 0 || (e.dy == 0 && e.dx > 0);
    e.bias = topLeft ? 0 : 1;
    if (e.dy == 0) {  // dx (256 j - ya) >= bias
      if (e.dx > 0)
        t.top = std::max(t.top, CeilDiv(e.bias + e.dx * e.ya, e.dx * 256));
      else
        t.bottom = std::min(t.bottom, FloorDiv(-e.dx * e.ya - e.bias, -e.dx * 256));
    } else if (e.dx == 0) {  // dy xa - 256 dy i >= bias
      if (e.dy < 0)
        t.lo0 = std::max(t.lo0, CeilDiv(e.bias - e.dy * e.xa, -e.dy * 256));
      else
        t.hi0 = std::min(t.hi0, FloorDiv(e.dy * e.xa - e.bias, e.dy * 256));
    } else {
      t.slanted[t.slantedCount++] = e;
    }
  }
  return t.top <= t.bottom;
}

void ShadeRows(const TTriangleRows& t) {
  for (int64_t j = t.top; j <= t.bottom; ++j) {
    int64_t lo, hi;
    if (t.Row(j, &lo, &hi)) ShadeSpan(t.p, int32_t(j), int32_t(lo), int32_t(hi + 1));
  }
}

}  // namespace

}  // namespace raster

using namespace raster;

void SetRasterPaths(TRasterPaths paths) {
  gFastPaths = paths != TRasterPaths::kGeneral;
  gAvx2 = (paths == TRasterPaths::kAvx2 || paths == TRasterPaths::kAvx512) && HasAvx2();
  gAvx512 = paths == TRasterPaths::kAvx512 && HasAvx512();
}

TRasterPaths RasterPaths() {
  if (!gFastPaths) return TRasterPaths::kGeneral;
  if (gAvx512) return TRasterPaths::kAvx512;
  return gAvx2 ? TRasterPaths::kAvx2 : TRasterPaths::kSse2;
}

TRasterPaths BestRasterPaths() {
  if (HasAvx512()) return TRasterPaths::kAvx512;
  return HasAvx2() ? TRasterPaths::kAvx2 : TRasterPaths::kSse2;
}

void RasterTriangle(const TRasterState& st, const TRasterVertex& va, const TRasterVertex& vb,
                    const TRasterVertex& vc) {
  TTriangleRows t;
  if (SetupTriangleRows(st, va, vb, vc, &t)) ShadeRows(t);
}

void RasterTrianglePair(const TRasterState& st, const TRasterVertex (&first)[3],
                        const TRasterVertex (&second)[3]) {
  TTriangleRows t[2];
  const bool drawn[2] = {SetupTriangleRows(st, first[0], first[1], first[2], &t[0]),
                         SetupTriangleRows(st, second[0], second[1], second[2], &t[1])};
  if (!drawn[0] || !drawn[1] || !gFastPaths || t[0].p != t[1].p) {
    for (int k = 0; k < 2; ++k)
      if (drawn[k]) ShadeRows(t[k]);
    return;
  }
  // Every pixel is shaded as the two triangles drawn one after the other would shade it: rows are
  // independent, and within a row the first triangle's span goes before the second's.
  for (int64_t j = std::min(t[0].top, t[1].top); j <= std::max(t[0].bottom, t[1].bottom); ++j) {
    int64_t lo[2] = {0, 0}, hi[2] = {0, 0};
    const bool in0 = j >= t[0].top && j <= t[0].bottom && t[0].Row(j, &lo[0], &hi[0]);
    const bool in1 = j >= t[1].top && j <= t[1].bottom && t[1].Row(j, &lo[1], &hi[1]);
    if (in0 && in1 && (hi[0] + 1 == lo[1] || hi[1] + 1 == lo[0])) {
      ShadeSpan(t[0].p, int32_t(j), int32_t(std::min(lo[0], lo[1])),
                int32_t(std::max(hi[0], hi[1]) + 1));
      continue;
    }
    if (in0) ShadeSpan(t[0].p, int32_t(j), int32_t(lo[0]), int32_t(hi[0] + 1));
    if (in1) ShadeSpan(t[1].p, int32_t(j), int32_t(lo[1]), int32_t(hi[1] + 1));
  }
}

void RasterLine(const TRasterState& st, const TRasterVertex& va, const TRasterVertex& vb) {
  if (!st.target || st.scissor.IsEmpty() || !Finite(va) || !Finite(vb)) return;
  double dx = double(vb.x) - va.x, dy = double(vb.y) - va.y;
  bool xMajor = std::fabs(dx) >= std::fabs(dy);
  if ((xMajor ? dx : dy) == 0) return;
  // Walk from the smaller major coordinate; attributes follow the walk.
  const TRasterVertex* v[2] = {&va, &vb};
  if ((xMajor ? dx : dy) < 0) std::swap(v[0], v[1]);
  double x0 = std::clamp<double>(v[0]->x, -kMaxCoord, kMaxCoord);
  double y0 = std::clamp<double>(v[0]->y, -kMaxCoord, kMaxCoord);
  double x1 = std::clamp<double>(v[1]->x, -kMaxCoord, kMaxCoord);
  double y1 = std::clamp<double>(v[1]->y, -kMaxCoord, kMaxCoord);
  double from = xMajor ? x0 : y0, to = xMajor ? x1 : y1;
  double slope = xMajor ? (y1 - y0) / (x1 - x0) : (x1 - x0) / (y1 - y0);
  int64_t first = int64_t(std::ceil(from)), last = int64_t(std::ceil(to)) - 1;
  const TRect& s = st.scissor;
  first = std::max<int64_t>(first, xMajor ? s.left : s.top);
  last = std::min<int64_t>(last, (xMajor ? s.right : s.bottom) - 1);
  if (first > last) return;

  TPlaneMap m;
  m.line = true;
  m.x0 = x0, m.y0 = y0;
  (xMajor ? m.kx : m.ky) = 1.0 / (to - from);
  m.ox = int32_t(xMajor ? first : 0);
  m.oy = int32_t(xMajor ? 0 : first);
  TPrim p;
  SetupPrim(&p, st, m, v, va);
  if (xMajor && y0 == y1) {
    // A level line lights one row: shaded as a span in one pass, pixel for pixel as below.
    const int64_t row = int64_t(std::floor(y0 + 0.5));
    if (row >= s.top && row < s.bottom)
      ShadeSpan(p, int32_t(row), int32_t(first), int32_t(last + 1));
    return;
  }
  for (int64_t t = first; t <= last; ++t) {
    int64_t minor = int64_t(std::floor((xMajor ? y0 : x0) + (double(t) - from) * slope + 0.5));
    int64_t px = xMajor ? t : minor, py = xMajor ? minor : t;
    if (px < s.left || px >= s.right || py < s.top || py >= s.bottom) continue;
    ShadeSpan(p, int32_t(py), int32_t(px), int32_t(px + 1));
  }
}

}  // namespace sd
