// The 3-D operations of the display handler over the software device.
#include "tvlib/render/TDx3dDisplayHandler.h"

#include <cmath>

#include "tvlib/core/TColor32.h"
#include "tvlib/platform/render/DeviceMath.h"
#include "tvlib/render/LightRecords.h"
#include "tvlib/render/TDxDisplayHandlerData.h"

namespace {

// Below this determinant a ray counts as parallel to the triangle.
constexpr float kParallelEpsilon = 0.0001f;
constexpr float kDefaultFieldOfView = 0.7853982f;

// Copies row i of the engine matrix into row i of the device matrix, element by element, with no
// transposition. FromDevice is its exact inverse, so a set followed by a get returns the same
// rows.
sd::TMatrix ToDevice(const TMat4& m) {
  sd::TMatrix r;
  for (int i = 0; i < 4; ++i) {
    r.m[i][0] = m.rows[i].x;
    r.m[i][1] = m.rows[i].y;
    r.m[i][2] = m.rows[i].z;
    r.m[i][3] = m.rows[i].w;
  }
  return r;
}

TMat4 FromDevice(const sd::TMatrix& m) {
  TMat4 r;
  for (int i = 0; i < 4; ++i) r.rows[i] = TVec4{m.m[i][0], m.m[i][1], m.m[i][2], m.m[i][3]};
  return r;
}

sd::TVector3 V(const float v[3]) {
  return sd::TVector3{v[0], v[1], v[2]};
}
sd::TColorValue C(const float c[4]) {
  return sd::TColorValue{c[0], c[1], c[2], c[3]};
}

void Sub(const float a[3], const float b[3], float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}
void Cross(const float a[3], const float b[3], float out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}
float Dot(const float a[3], const float b[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

}  // namespace

// Does nothing without a device. The device's result goes through Check only when checkMemory is
// set. SetWorldMatrix passes false, so a failed world transform goes unreported, while the view
// and projection setters pass true.
void TDx3dDisplayHandler::SetTransform(uint32_t which, const TMat4& matrix, bool checkMemory) {
  sd::TDevice3d* device = Data().device;
  if (!device) return;
  sd::HR hr = device->SetTransform(which, ToDevice(matrix));
  if (checkMemory) Check(hr);
}

// Leaves *matrix untouched when there is no device, no output pointer, or the device read fails.
void TDx3dDisplayHandler::GetTransform(uint32_t which, TMat4* matrix) {
  sd::TDevice3d* device = Data().device;
  if (!device || !matrix) return;
  sd::TMatrix m;
  if (sd::Succeeded(Check(device->GetTransform(which, &m)))) *matrix = FromDevice(m);
}

// Tests a ray against the triangle using edges e1 = b - a and e2 = c - a. If det is not positive,
// s is taken reversed and det negated, so both faces of the triangle can be hit and u, v and the
// distance keep their signs against a positive det. u and v are barycentric weights scaled by det.
// Example: a (0,0,0), b (1,0,0), c (0,1,0), origin (0.25,0.25,-1), direction (0,0,1) gives det 1,
// u 0.25, v 0.25 and distance 1, and the hit point is built from weights 0.25 and 0.25.
bool TDx3dDisplayHandler::IntersectTriangle(const float origin[3], const float direction[3],
                                            const float a[3], const float b[3], const float c[3],
                                            float* distance, float hit[3]) {
  float e1[3], e2[3], p[3], s[3], q[3];
  Sub(b, a, e1);
  Sub(c, a, e2);
  Cross(direction, e2, p);
  float det = Dot(e1, p);
  if (det > 0) {
    Sub(origin, a, s);
  } else {
    Sub(a, origin, s);
    det = -det;
  }
  // After the sign flip det holds its absolute value; below the epsilon the ray is treated as
  // parallel and misses.
  if (det < kParallelEpsilon) return false;
  float u = Dot(s, p);
  // A hit needs u in [0, det], v at least 0 and u + v at most det, so the point lies inside or on
  // the triangle.
  if (u < 0 || u > det) return false;
  Cross(s, e1, q);
  float v = Dot(direction, q);
  if (v < 0 || u + v > det) return false;
  // The distance is in multiples of the direction's length and is not tested for sign, so a
  // triangle behind the origin still reports a hit with a negative distance.
  if (distance) *distance = Dot(e2, q) / det;
  if (hit) {
    sd::TVector3 point = sd::Vec3BaryCentric(V(a), V(b), V(c), u / det, v / det);
    hit[0] = point.x;
    hit[1] = point.y;
    hit[2] = point.z;
  }
  return true;
}

void TDx3dDisplayHandler::SetMaterial(const TMaterial& material) {
  sd::TDevice3d* device = Data().device;
  if (!device) return;
  sd::TMaterial m;
  m.diffuse = C(material.diffuse);
  m.ambient = C(material.ambient);
  m.specular = C(material.specular);
  m.emissive = C(material.emissive);
  m.power = material.power;
  Check(device->SetMaterial(m));
}

// A negative index is ignored, and a null light only disables the slot. The slot is enabled before
// the light is written and turned back off if the write fails, so a rejected light is not left
// switched on.
void TDx3dDisplayHandler::SetLight(int index, const TLight* light) {
  sd::TDevice3d* device = Data().device;
  if (!device || index < 0) return;
  uint32_t slot = static_cast<uint32_t>(index);
  if (!light) {
    Check(device->LightEnable(slot, false));
    return;
  }
  if (sd::Failed(Check(device->LightEnable(slot, true)))) return;
  sd::TLight l;
  // Any light type other than point or spot becomes directional.
  l.type = light->type == kLightTypePoint  ? sd::kLightPoint
           : light->type == kLightTypeSpot ? sd::kLightSpot
                                           : sd::kLightDirectional;
  l.diffuse = C(light->diffuse);
  l.specular = C(light->specular);
  l.ambient = C(light->ambient);
  l.position = V(light->position);
  l.direction = V(light->direction);
  l.range = light->range;
  l.attenuation0 = light->attenuation[0];
  l.attenuation1 = light->attenuation[1];
  l.attenuation2 = light->attenuation[2];
  l.theta = light->theta;
  l.phi = light->phi;
  l.falloff = 1.0f;
  if (sd::Failed(Check(device->SetLight(slot, l)))) device->LightEnable(slot, false);
}

// Re-applies the 3-D state on every call: depth test and writes, clipping, linear filtering, and
// cull mode 3, which SetCullMode maps to counter-clockwise culling. Specular is switched on only
// when noSpecular is clear, and it is never switched off here.
bool TDx3dDisplayHandler::Begin3d() {
  if (!Data().device) return false;
  if (!Data().noSpecular) SetRenderState(sd::kRsSpecularEnable, 1);
  SetRenderState(sd::kRsZEnable, 1);
  SetRenderState(sd::kRsZWriteEnable, 1);
  SetRenderState(sd::kRsClipping, 1);
  SetModulateStage(sd::kTaCurrent);
  SetStageState(sd::kTssMinFilter, sd::kTfnLinear);
  SetStageState(sd::kTssMagFilter, sd::kTfgLinear);
  SetTextureAddressMode(1, 1);
  SetCullMode(3);
  return true;
}

// A hidden host refuses the mode change unless force is set, returning false without touching the
// device. After the base mode set, a valid device gets default world and view matrices and a
// perspective with aspect 0, so it follows the new viewport. It also gets white ambient light and
// a material with white diffuse and specular, grey ambient and black emissive. The base result is
// returned either way.
bool TDx3dDisplayHandler::SetDisplay(int width, int height, bool fullScreen, bool force, bool quiet,
                                     bool embedded) {
  TRenderHost* host = Data().host;
  if (host && !host->IsVisible() && !force) return false;
  bool result = TDxDisplayHandler::SetDisplay(width, height, fullScreen, force, quiet, embedded);
  if (IsDeviceValid()) {
    SetWorldMatrix(TMat4{});
    SetViewMatrix(TMat4{});
    SetPerspective(0.1f, 1000.0f, kDefaultFieldOfView, 0.0f);
    SetAmbientColor(1, 1, 1, 1);
    TMaterial material;
    const float white[4] = {1, 1, 1, 1}, grey[4] = {0.5f, 0.5f, 0.5f, 1}, black[4] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
      material.diffuse[i] = white[i];
      material.ambient[i] = grey[i];
      material.specular[i] = white[i];
      material.emissive[i] = black[i];
    }
    material.power = 1.0f;
    SetMaterial(material);
  }
  return result;
}

// A negative vertex count is sent as 0. Any result other than kOk marks the device broken, unlike
// DrawIndexedVertices, which only checks the result. Both restore the vertex transforms for the
// format afterwards, whether the draw succeeded or failed.
void TDx3dDisplayHandler::DrawVertices(int primitive, const TVertexSet& vertices) {
  sd::TDevice3d* device = Data().device;
  if (!device) return;
  int format = vertices.GetFormat();
  uint32_t fvf = SelectVertexFormat(format);
  sd::HR hr = device->DrawPrimitive(static_cast<uint32_t>(primitive), fvf, vertices.GetVertices(),
                                    static_cast<uint32_t>(std::max(vertices.GetCount(), 0)));
  if (hr != sd::kOk) {
    Check(hr);
    MarkDeviceBroken();
  }
  RestoreVertexTransforms(format);
}

void TDx3dDisplayHandler::DrawIndexedVertices(int primitive, const TVertexSet& vertices,
                                              const uint16_t* indices, int indexCount) {
  sd::TDevice3d* device = Data().device;
  if (!device) return;
  int format = vertices.GetFormat();
  uint32_t fvf = SelectVertexFormat(format);
  Check(device->DrawIndexedPrimitive(static_cast<uint32_t>(primitive), fvf, vertices.GetVertices(),
                                     static_cast<uint32_t>(std::max(vertices.GetCount(), 0)),
                                     indices, static_cast<uint32_t>(std::max(indexCount, 0))));
  RestoreVertexTransforms(format);
}

void TDx3dDisplayHandler::SetWorldMatrix(const TMat4& matrix) {
  SetTransform(sd::kTransformWorld, matrix, false);
}

void TDx3dDisplayHandler::SetViewMatrix(const TMat4& matrix) {
  SetTransform(sd::kTransformView, matrix, true);
}

// The cached projection is updated only when a device exists, and it is updated even if the device
// rejects the matrix.
void TDx3dDisplayHandler::SetProjectionMatrix(const TMat4& matrix) {
  if (!Data().device) return;
  SetTransform(sd::kTransformProjection, matrix, true);
  Data().projection = matrix;
}

// Goes through SetViewMatrix, so its result is checked the same way as a direct view set.
void TDx3dDisplayHandler::SetViewLookAt(const float eye[3], const float at[3], const float up[3]) {
  if (!Data().device) return;
  SetViewMatrix(FromDevice(sd::MatrixLookAtLH(V(eye), V(at), V(up))));
}

// nearZ and farZ are stored before the matrix is built. An aspect of 0 means the current
// viewport's height over its width; a 0,0,800,600 viewport gives 600 / 800 = 0.75.
void TDx3dDisplayHandler::SetPerspective(float nearZ, float farZ, float fieldOfView, float aspect) {
  TDxDisplayHandlerData& d = Data();
  if (!d.device) return;
  d.nearZ = nearZ;
  d.farZ = farZ;
  if (aspect == 0.0f) {
    aspect = static_cast<float>(d.viewport.bottom - d.viewport.top) /
             static_cast<float>(d.viewport.right - d.viewport.left);
  }
  SetProjectionMatrix(FromDevice(sd::MatrixPerspectiveFovLH(fieldOfView, aspect, nearZ, farZ)));
}

// The view volume spans the viewport's width and height in units, for example 800 by 600 for a
// 0,0,800,600 viewport.
void TDx3dDisplayHandler::SetOrthographic(float nearZ, float farZ) {
  TDxDisplayHandlerData& d = Data();
  if (!d.device) return;
  d.nearZ = nearZ;
  d.farZ = farZ;
  SetProjectionMatrix(FromDevice(
      sd::MatrixOrthoLH(static_cast<float>(d.viewport.right - d.viewport.left),
                        static_cast<float>(d.viewport.bottom - d.viewport.top), nearZ, farZ)));
}

void TDx3dDisplayHandler::GetWorldMatrix(TMat4* matrix) {
  GetTransform(sd::kTransformWorld, matrix);
}
void TDx3dDisplayHandler::GetViewMatrix(TMat4* matrix) {
  GetTransform(sd::kTransformView, matrix);
}
void TDx3dDisplayHandler::GetProjectionMatrix(TMat4* matrix) {
  GetTransform(sd::kTransformProjection, matrix);
}

// Mode 2 culls clockwise, mode 3 counter-clockwise, and every other value turns culling off.
void TDx3dDisplayHandler::SetCullMode(int mode) {
  uint32_t cull = mode == 2 ? sd::kCullCw : mode == 3 ? sd::kCullCcw : sd::kCullNone;
  SetRenderState(sd::kRsCullMode, cull);
}

// The four floats are packed through TColor32 into one device colour value.
void TDx3dDisplayHandler::SetAmbientColor(float red, float green, float blue, float alpha) {
  SetRenderState(sd::kRsAmbient, TColor32(red, green, blue, alpha).GetValue());
}
