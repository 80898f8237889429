// The particle pool, its layer lists and the quad drawing.
#include "tvlib/media/TParticleSystem.h"

#include <algorithm>
#include <cstring>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TVertexSet.h"
#include "tvlib/media/TDrawSpec.h"
#include "tvlib/render/TTexture.h"

namespace {

// This is the primitive kind passed to DrawIndexedVertices, where each particle is two triangles
// of six indices.
constexpr int kTriangleList = 4;

// The vertex buffer every system draws through.
std::vector<TParticleVertex>& SharedVertices() {
  // A function-local static, built on first use and shared by every system's Draw.
  static std::vector<TParticleVertex> vertices;
  return vertices;
}

}  // namespace

TParticleSystem::~TParticleSystem() = default;

int TParticleSystem::GetLayerParticleCount(int layer) const {
  if (layer < 0 || layer >= GetLayerCount()) return 0;
  return static_cast<int>(mLayers[layer].Count());
}

// Reassigning mPool moves the records, so every list holding pointers into it is emptied first.
// With n = 100 there are 2 words of live bits and 600 indices. The cap keeps the last vertex
// index, 4 * 16383 + 3 = 65535, within uint16_t.
void TParticleSystem::SetNumParticles(int n) {
  if (n > kMaxParticles) {
    DebugLog("TParticleSystem::SetNumParticles: %d particles asked, %d kept", n, kMaxParticles);
    n = kMaxParticles;
  }
  n = std::max(n, 0);
  for (Layer& layer : mLayers) layer.Clear();
  mFree.clear();
  mPool.assign(static_cast<size_t>(n), TParticle{});
  mOwner.assign(static_cast<size_t>(n), kFree);
  mLive.assign((static_cast<size_t>(n) + 63) / 64, 0);
  mIndices.resize(static_cast<size_t>(n) * 6);
  for (int i = 0; i < n; ++i) {
    const uint16_t base = static_cast<uint16_t>(4 * i);
    // Two triangles over the corners in BuildVertices' order (0,0), (1,0), (0,1), (1,1); they
    // share corners 1 and 2.
    const uint16_t six[6] = {base,
                             uint16_t(base + 1),
                             uint16_t(base + 2),
                             uint16_t(base + 1),
                             uint16_t(base + 3),
                             uint16_t(base + 2)};
    std::copy(six, six + 6, mIndices.begin() + 6 * i);
    // The free list starts in pool order, so the first particles created take records from index 0
    // upward.
    mFree.push_back(&mPool[static_cast<size_t>(i)]);
  }
}

void TParticleSystem::AddTextureLayer(std::shared_ptr<TTexture> texture, bool add) {
  if (!add) {
    // The dropped layers' particles go back to the pool rather than being stranded.
    for (Layer& layer : mLayers)
      for (TParticle* p : layer.Live()) Free(p);
    mLayers.clear();
  }
  // A null texture leaves the particle size unchanged.
  if (texture)
    mParticleSize =
        TVec2(static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
  mLayers.push_back(Layer{std::move(texture), 2, {}, 0});
}

void TParticleSystem::SetBlendMode(int mode, int layer) {
  if (layer < 0 || layer >= GetLayerCount()) return;
  mLayers[layer].blendMode = mode;
}

// Freed records join the back of the list, so a record just killed is the last to be reused.
TParticle* TParticleSystem::TakeFree() {
  if (mFree.empty()) return nullptr;
  TParticle* p = mFree.front();
  mFree.pop_front();
  *p = TParticle{};
  p->scale = 1.0f;
  return p;
}

bool TParticleSystem::AddToLayer(TParticle* p) {
  if (p->frame < 0 || p->frame >= GetLayerCount()) {
    Free(p);
    return false;
  }
  const size_t i = IndexOf(p);
  mOwner[i] = static_cast<uint32_t>(p->frame);
  // For example, record 70 sets bit 6 of word 1.
  mLive[i / 64] |= uint64_t{1} << (i % 64);
  mLayers[static_cast<size_t>(p->frame)].particles.push_back(p);
  return true;
}

// Example: first = 0, the list is A B C D E, and B and D are going (going = 2). B and D are freed
// and last = 3. Walking back from D, C moves to slot 3 and A to slot 2. That gives first = 2 and
// the list _ _ A C E, with E untouched.
void TParticleSystem::RemoveGoing(Layer& layer, size_t going) {
  std::vector<TParticle*>& list = layer.particles;
  // The going ones to the free list in order, up to the last of them (found once `going` are:
  // SIZE_MAX searches the whole list).
  size_t last = layer.first, found = 0;
  for (size_t i = layer.first; found < going && i < list.size(); ++i) {
    TParticle* p = list[i];
    // kFree has the kGoing bit set too, so it is ruled out before that bit is tested.
    if (mOwner[IndexOf(p)] == kFree || !(mOwner[IndexOf(p)] & kGoing)) continue;
    Free(p);
    ++found;
    last = i;
  }
  if (found == 0) return;
  // The survivors before it move up to it, keeping their order; those after it stay.
  size_t write = last + 1;
  for (size_t i = last + 1; i-- > layer.first;)
    if (mOwner[IndexOf(list[i])] != kFree) list[--write] = list[i];
  layer.first = write;
  // The room at the front is given back once it is more than the live part.
  if (layer.first > list.size() / 2) {
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(layer.first));
    layer.first = 0;
  }
}

// Each corner's offset from the particle's position, half the scaled size either way, is turned by
// up.x and up.y. The u and v values are the corner itself, so the texture covers each quad once.
// out needs room for four vertices per live particle.
void TParticleSystem::BuildVertices(int layer, const TVec2& offset, TParticleVertex* out) const {
  static constexpr float kCorners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const TParticle* p : mLayers[layer].Live()) {
    const float sx = mParticleSize.x * p->scale, sy = mParticleSize.y * p->scale;
    for (const auto& corner : kCorners) {
      const float cx = corner[0] - 0.5f, cy = corner[1] - 0.5f;
      *out++ =
          TParticleVertex{p->position.x - p->up.y * sx * cx - p->up.x * sy * cy - 0.5f + offset.x,
                          p->position.y - p->up.y * sy * cy + p->up.x * sx * cx - 0.5f + offset.y,
                          0.1f,
                          0.5f,
                          p->colour.GetValue(),
                          p->specular.GetValue(),
                          corner[0],
                          corner[1]};
    }
  }
}

void TParticleSystem::Draw(const TVec2& offset) {
  size_t most = 0;
  for (const Layer& layer : mLayers) most = std::max(most, layer.Count());
  TPlatform* platform = TPlatform::GetInstance();
  if (most == 0 || !platform) return;
  std::vector<TParticleVertex>& vertices = SharedVertices();
  // When short, the buffer grows to twice the need: 100 particles in the fullest layer need 600,
  // so 1200 are made.
  if (vertices.size() < 6 * most) vertices.resize(2 * 6 * most);
  for (int i = 0; i < GetLayerCount(); ++i) {
    const Layer& layer = mLayers[static_cast<size_t>(i)];
    if (layer.Count() == 0) continue;
    platform->SetTexture(0, layer.texture);
    platform->SetBlendMode(layer.blendMode);
    BuildVertices(i, offset, vertices.data());
    const int count = static_cast<int>(layer.Count());
    platform->DrawIndexedVertices(kTriangleList, TVertexSet(vertices.data(), 4 * count),
                                  mIndices.data(), 6 * count);
  }
  // Leaves the display in normal blending, whatever mode the last layer used.
  platform->SetBlendMode(kBlendNormal);
}
