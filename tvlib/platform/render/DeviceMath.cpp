// Matrix helpers of the software rendering device.
#include "tvlib/platform/render/DeviceMath.h"

#include <cmath>

namespace sd {

namespace {
TVector3 Sub(const TVector3& a, const TVector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
TVector3 Cross(const TVector3& a, const TVector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
}  // namespace

// Computes r[i][j] as row i of a times column j of b. With row vectors, v r applies a first and
// then b.
TMatrix Multiply(const TMatrix& a, const TMatrix& b) {
  TMatrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

// The z axis points from eye towards at, and x is up crossed with z. If up is parallel to that
// line, the cross product is zero, Normalise leaves it so, and x and y come out zero.
TMatrix MatrixLookAtLH(const TVector3& eye, const TVector3& at, const TVector3& up) {
  TVector3 z = Normalise(Sub(at, eye));
  TVector3 x = Normalise(Cross(up, z));
  // This needs no normalising when z and x are unit length and perpendicular.
  TVector3 y = Cross(z, x);
  TMatrix r;
  r.m[0][0] = x.x, r.m[0][1] = y.x, r.m[0][2] = z.x;
  r.m[1][0] = x.y, r.m[1][1] = y.y, r.m[1][2] = z.y;
  r.m[2][0] = x.z, r.m[2][1] = y.z, r.m[2][2] = z.z;
  // The translation row makes eye map to the origin.
  r.m[3][0] = -Dot(x, eye), r.m[3][1] = -Dot(y, eye), r.m[3][2] = -Dot(z, eye);
  r.m[3][3] = 1.0f;
  return r;
}

TMatrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  // This is the cotangent of half the angle: fovY = pi/2 gives 1.
  float yScale = 1.0f / std::tan(fovY / 2.0f);
  TMatrix r;
  r.m[0][0] = yScale / aspect;
  r.m[1][1] = yScale;
  // Depth becomes zFar (z - zNear) / (zFar - zNear) with w = z (set by m[2][3]). After the divide,
  // z = zNear gives 0 and z = zFar gives 1.
  r.m[2][2] = zFar / (zFar - zNear);
  r.m[2][3] = 1.0f;
  r.m[3][2] = -zNear * zFar / (zFar - zNear);
  return r;
}

TMatrix MatrixOrthoLH(float w, float h, float zNear, float zFar) {
  TMatrix r;
  r.m[0][0] = 2.0f / w;
  r.m[1][1] = 2.0f / h;
  // Depth is (z - zNear) / (zFar - zNear), from 0 at zNear to 1 at zFar, with no divide.
  r.m[2][2] = 1.0f / (zFar - zNear);
  r.m[3][2] = zNear / (zNear - zFar);
  r.m[3][3] = 1.0f;
  return r;
}

TMatrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear,
                               float zFar) {
  TMatrix r;
  r.m[0][0] = 2.0f / (right - left);
  r.m[1][1] = 2.0f / (top - bottom);
  r.m[2][2] = 1.0f / (zFar - zNear);
  // These offsets map left to -1 and right to 1. For example, left 0 and right 640 send x = 640 to
  // 2 - 1 = 1.
  r.m[3][0] = (left + right) / (left - right);
  r.m[3][1] = (top + bottom) / (bottom - top);
  r.m[3][2] = zNear / (zNear - zFar);
  r.m[3][3] = 1.0f;
  return r;
}

TVector3 Vec3BaryCentric(const TVector3& a, const TVector3& b, const TVector3& c, float f,
                         float g) {
  // f = g = 0 gives a, f = 1 gives b, and g = 1 gives c.
  return {a.x + f * (b.x - a.x) + g * (c.x - a.x), a.y + f * (b.y - a.y) + g * (c.y - a.y),
          a.z + f * (b.z - a.z) + g * (c.z - a.z)};
}

}  // namespace sd
