// A primitive's set-up: the planes of its colours, its texture level and coordinates, its depth,
// and which fast stages give exactly the general stages' bits for it.
#include <algorithm>
#include <cmath>

#include "tvlib/platform/render/RasterShared.h"

namespace sd::raster {

namespace {

// Turns three vertex colours into four 8-bit channel planes in 16.16 fixed point, with steps
// clamped to kMaxStep.
void SetupColour(const TPlaneMap& m, bool flat, uint32_t c0, uint32_t c1, uint32_t c2,
                 TColourPlane* out) {
  // A line's third vertex is its second, so c0 == c1 is enough there. A constant plane lets the
  // fast combiner forms treat the colour as a known value.
  out->constant = flat || (c0 == c1 && (m.line || c0 == c2));
  out->value = c0;
  if (out->constant) return;
  for (int ch = 0; ch < 4; ++ch) {
    int s = ch * 8;
    double base, gx, gy;
    // Example for the rounding below: a base of 100.6 becomes 100.6 * 65536 + 32768, which is
    // 101.1 * 65536, and shifting right by 16 later gives 101.
    m.Plane((c0 >> s) & 255, (c1 >> s) & 255, (c2 >> s) & 255, &base, &gx, &gy);
    out->base[ch] = ToFixed16(base) + 32768;  // rounds when the fraction is dropped
    out->gx[ch] = ToFixed16(gx, kMaxStep);
    out->gy[ch] = ToFixed16(gy, kMaxStep);
  }
}

// In stage 0 the current colour is the diffuse colour, as Arg in the combiner also treats it.
bool IsDiffuseArg(uint32_t a) {
  return (a & 0xF) == kTaDiffuse || (a & 0xF) == kTaCurrent;
}

// A combiner stage as kScaled's scale and add on the channels `mask` selects, when its result
// is the texel scaled by a constant or a constant (the diffuse, specular and current colours
// are constant only when their planes are): false when it is not (a texel times a texel, or a
// stepped colour).
bool StageAsScale(const TPrim& p, uint32_t op, uint32_t arg1, uint32_t arg2, uint32_t mask,
                  uint32_t* scale, uint32_t* add) {
  const TRasterState& st = *p.st;
  // An argument's constant value; false for the texture.
  auto constant = [&](uint32_t arg, bool* known, uint32_t* value) {
    // A texture argument leaves `known` untouched. The texture factor is always known. Diffuse,
    // current, specular and any other argument are known only when their plane is constant.
    switch (arg & 0xF) {
      case kTaTexture:
        return false;
      case kTaTFactor:
        *value = st.textureFactor;
        return true;
      case kTaSpecular:
        *known = p.specular.constant;
        *value = p.specular.value;
        return true;
      default:
        *known = p.diffuse.constant;
        *value = p.diffuse.value;
        return true;
    }
  };
  // Both start as known so that a texture argument does not block the modulate case.
  bool known1 = true, known2 = true;
  uint32_t k1 = 0, k2 = 0;
  const bool const1 = constant(arg1, &known1, &k1), const2 = constant(arg2, &known2, &k2);
  uint32_t s = 0, a = 0;
  // Each call writes only the channels of its mask, and each of those channels gets either a scale
  // or an add, never both.
  switch (op) {
    case kTopSelectArg1:
    case kTopSelectArg2: {
      const bool first = op == kTopSelectArg1;
      // Selecting the texture becomes scale 255. Selecting a known constant becomes an add.
      // Selecting a stepped colour has no such form.
      if (!(first ? const1 : const2))
        s = 0xFFFFFFFF;  // round(t 255 / 255) = t
      else if (first ? known1 : known2)
        a = first ? k1 : k2;
      else
        return false;
      break;
    }
    default:  // modulate
      // Refuses a stepped argument and texture times texture. Two constants fold into one add.
      // With one constant, that constant scales the texel: for example, a channel of 128 turns
      // texel 200 into round(200 * 128 / 255) = 100.
      if (!(known1 && known2) || (!const1 && !const2)) return false;
      if (const1 && const2)
        a = Modulate(k1, k2);
      else
        s = const1 ? k1 : k2;
      break;
  }
  *scale |= s & mask;
  *add |= a & mask;
  return true;
}

}  // namespace

// Only moves fields away from their TPrim defaults, ORing into scale and add, so it relies on a
// fresh TPrim whose depthTest is already set.
void ChooseFastPaths(TPrim* p) {
  const TRasterState& st = *p->st;
  bool whiteDiffuse = p->diffuse.constant && p->diffuse.value == 0xFFFFFFFF;
  // Modulating by constant white counts as the texture itself, like scale 255 in StageAsScale.
  bool colourIsTexture = (st.colorOp == kTopSelectArg1 && st.colorArg1 == kTaTexture) ||
                         (st.colorOp == kTopModulate && whiteDiffuse &&
                          ((st.colorArg1 == kTaTexture && IsDiffuseArg(st.colorArg2)) ||
                           (st.colorArg2 == kTaTexture && IsDiffuseArg(st.colorArg1))));
  bool alphaIsTexture = (st.alphaOp == kTopSelectArg1 && st.alphaArg1 == kTaTexture) ||
                        (st.alphaOp == kTopModulate && whiteDiffuse &&
                         ((st.alphaArg1 == kTaTexture && IsDiffuseArg(st.alphaArg2)) ||
                          (st.alphaArg2 == kTaTexture && IsDiffuseArg(st.alphaArg1))));
  bool alphaIsFactor = (st.alphaOp == kTopSelectArg1 && st.alphaArg1 == kTaTFactor) ||
                       (st.alphaOp == kTopSelectArg2 && st.alphaArg2 == kTaTFactor);
  // kScaled needs both stages enabled, because a disabled stage passes the diffuse colour instead.
  // The colour call fills the RGB bytes and the alpha call the top byte.
  if (colourIsTexture && alphaIsTexture)
    p->combine = TCombine::kTexture;
  else if (colourIsTexture && alphaIsFactor)
    p->combine = TCombine::kTextureOpaque;
  else if (st.colorOp != kTopDisable && st.alphaOp != kTopDisable &&
           StageAsScale(*p, st.colorOp, st.colorArg1, st.colorArg2, 0x00FFFFFF, &p->scale,
                        &p->add) &&
           StageAsScale(*p, st.alphaOp, st.alphaArg1, st.alphaArg2, 0xFF000000, &p->scale, &p->add))
    p->combine = TCombine::kScaled;

  // Writes: no depth test, and an alpha test that passes everything or drops exactly alpha 0.
  bool testPassesAll = !st.alphaTest || st.alphaFunc == kCmpAlways ||
                       (st.alphaFunc == kCmpGreaterEqual && (st.alphaRef & 255) == 0);
  // With reference 1 and greater-or-equal, only alpha 0 fails: 0 >= 1 is false, while 1 >= 1 is
  // true.
  bool testDropsZero = st.alphaTest && st.alphaFunc == kCmpGreaterEqual && (st.alphaRef & 255) == 1;
  // A depth test or any other alpha test leaves write at kGeneral.
  if (p->depthTest || !(testPassesAll || testDropsZero)) return;
  // A constant alpha from the texture factor that is not 0 passes the test everywhere.
  bool alphaNeverZero =
      p->combine == TCombine::kTextureOpaque && (st.textureFactor & 0xFF000000) != 0;
  // kTextureOpaque gives every pixel the factor's alpha, so a non-zero factor alpha never needs
  // the kill step.
  p->killZeroAlpha = testDropsZero && !alphaNeverZero;
  if (!st.blend)
    p->write = TWrite::kCopy;
  else if (st.srcBlend == kBlendSrcAlpha && st.destBlend == kBlendInvSrcAlpha)
    p->write = TWrite::kBlendAlpha;
  else if (st.srcBlend == kBlendSrcAlpha && st.destBlend == kBlendOne)
    p->write = TWrite::kAddAlpha;
  else if (st.srcBlend == kBlendOne && st.destBlend == kBlendOne)
    p->write = TWrite::kAdd;
}

// v holds three vertices for a triangle and two for a line. p keeps the address of st, so st must
// outlive p.
void SetupPrim(TPrim* p, const TRasterState& st, const TPlaneMap& m, const TRasterVertex* const* v,
               const TRasterVertex& first) {
  p->st = &st;
  p->ox = m.ox;
  p->oy = m.oy;
  const TRasterVertex& a = *v[0];
  const TRasterVertex& b = *v[1];
  // Plane in line mode ignores the third value.
  const TRasterVertex& c = m.line ? *v[1] : *v[2];
  double base;
  // With no levels, tex stays null, which the span stages read as opaque white.
  if (st.levelCount > 0) {
    const TRasterTexture& top = st.levels[0];
    double gux, guy, gvx, gvy;
    m.Plane(a.u * top.width, b.u * top.width, c.u * top.width, &base, &gux, &guy);
    m.Plane(a.v * top.height, b.v * top.height, c.v * top.height, &base, &gvx, &gvy);
    // rho is the longer per-pixel texel footprint in the top level. For example, rho 3 gives
    // floor(log2 3 + 0.5) = 2, and rho 2.5 gives floor(1.82) = 1.
    double rho = std::max(std::hypot(gux, gvx), std::hypot(guy, gvy));
    size_t level = 0;
    if (rho > 1.0 && st.mipFilter != kTfpNone && st.levelCount > 1)
      level = size_t(std::clamp(std::floor(std::log2(rho) + 0.5), 0.0, double(st.levelCount - 1)));
    p->tex = &st.levels[level];
    // Minification (rho above 1) uses minFilter; otherwise magFilter is used.
    p->linear = rho > 1.0 ? st.minFilter == kTfnLinear : st.magFilter == kTfgLinear;
    double w = p->tex->width, h = p->tex->height;
    // With equal rhw, u and v step linearly in the chosen level's texels. Otherwise rhw, u·rhw and
    // v·rhw are planed and then divided per pixel.
    p->persp = !(a.rhw == b.rhw && a.rhw == c.rhw);
    if (!p->persp) {
      double gx, gy;
      m.Plane(a.u * w, b.u * w, c.u * w, &base, &gx, &gy);
      p->u0 = ToFixed16(base), p->ux = ToFixed16(gx, kMaxStep), p->uy = ToFixed16(gy, kMaxStep);
      m.Plane(a.v * h, b.v * h, c.v * h, &base, &gx, &gy);
      p->v0 = ToFixed16(base), p->vx = ToFixed16(gx, kMaxStep), p->vy = ToFixed16(gy, kMaxStep);
    } else {
      m.Plane(a.rhw, b.rhw, c.rhw, &p->q0, &p->qx, &p->qy);
      m.Plane(a.u * w * a.rhw, b.u * w * b.rhw, c.u * w * c.rhw, &p->uq0, &p->uqx, &p->uqy);
      m.Plane(a.v * h * a.rhw, b.v * h * b.rhw, c.v * h * c.rhw, &p->vq0, &p->vqx, &p->vqy);
    }
  }
  bool flat = st.shadeMode == kShadeFlat;
  SetupColour(m, flat, flat ? first.diffuse : a.diffuse, b.diffuse, c.diffuse, &p->diffuse);
  if (flat) p->diffuse.value = first.diffuse;
  SetupColour(m, flat, flat ? first.specular : a.specular, b.specular, c.specular, &p->specular);
  if (flat) p->specular.value = first.specular;
  // Adding a specular colour whose RGB is 0 changes nothing, so that step is skipped.
  p->addSpecular =
      st.specularEnable && !(p->specular.constant && (p->specular.value & 0x00FFFFFF) == 0);
  // Needs a bound depth buffer as well as zEnable, and the z plane is built only then.
  p->depthTest = st.zEnable && st.depth;
  if (p->depthTest) m.Plane(a.z, b.z, c.z, &p->z0, &p->zx, &p->zy);
  // Must run last, because it reads the colour planes and depthTest.
  ChooseFastPaths(p);
}

}  // namespace sd::raster
