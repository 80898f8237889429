// A particle system: a fixed pool of particle records, the texture layers they are drawn
// with (each with its blend mode and its list of live particles), and the drawing of every
// live particle as a screen-space quad.
//
// Records live in one array sized by SetNumParticles; the free list and the layer lists hold
// pointers into it. A particle is created from the front of the free list and killed to its
// back, and is always on exactly one of these lists. Pools hold at most kMaxParticles (the
// 16-bit index buffer's reach). Drawing uses one vertex buffer shared by every system, grown
// to twice the need and never shrunk. UI thread only.
//
// A step that may take the live particles in any order runs over the records as they lie in
// the pool (ForEachLiveRun), which reads memory in order; one whose order matters (it draws
// random numbers) takes them layer by layer in list order (ForEachLiveBlock). Either way the
// survivors keep their order, and a layer whose first particles go (an effect's oldest go
// first) moves none of the others.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "tvlib/core/TString.h"
#include "tvlib/core/Vec.h"
#include "tvlib/media/TParticle.h"

class TTexture;

// A vertex as the display takes it: pre-transformed and lit, 32 bytes.
struct TParticleVertex {
  float x, y, z, rhw;
  uint32_t diffuse, specular;
  float u, v;
};
static_assert(sizeof(TParticleVertex) == 32);

class TParticleSystem {
 public:
  static constexpr int kMaxParticles = 16384;

  TParticleSystem() = default;
  virtual ~TParticleSystem();
  TParticleSystem(const TParticleSystem&) = delete;
  TParticleSystem& operator=(const TParticleSystem&) = delete;

  virtual void Update(int ms) = 0;
  virtual bool Load(const TString& name) = 0;

  // Draws every live particle, shifted by offset, layer by layer.
  void Draw(const TVec2& offset);

  // Empties every list and makes a new pool of n zeroed records, all free (n is capped).
  void SetNumParticles(int n);
  // Adds a texture layer (blend mode additive); without `add`, drops every layer first.
  // The texture's size becomes the particle size when it loads.
  void AddTextureLayer(std::shared_ptr<TTexture> texture, bool add);
  void SetBlendMode(int mode, int layer);

  int GetPoolSize() const { return static_cast<int>(mPool.size()); }
  int GetLayerCount() const { return static_cast<int>(mLayers.size()); }
  int GetLayerParticleCount(int layer) const;
  std::span<TParticle* const> GetLayerParticles(int layer) const { return mLayers[layer].Live(); }
  int GetBlendMode(int layer) const { return mLayers[layer].blendMode; }
  int GetFreeCount() const { return static_cast<int>(mFree.size()); }
  const TVec2& GetParticleSize() const { return mParticleSize; }
  // The four vertices of each particle of a layer, as Draw gives them to the display.
  void BuildVertices(int layer, const TVec2& offset, TParticleVertex* out) const;

 protected:
  // Takes the record at the front of the free list, zeroed with scale 1; null when none.
  TParticle* TakeFree();
  // Puts a new particle on the list of the layer its frame names; a frame that names no
  // layer sends it back to the free list (false).
  bool AddToLayer(TParticle* p);
  // Runs `step` over the live particles, layer by layer in order, in blocks of up to
  // `blockSize` (at most kMaxBlock): step(particles, dead, n) marks in dead[] the particles of
  // the block that go, and answers whether any did; those join the back of the free list in
  // their order.
  static constexpr size_t kMaxBlock = 64;
  template <class Step>
  void ForEachLiveBlock(size_t blockSize, Step step);
  // Runs `step` over the live particles in the order their records lie in the pool, in runs of
  // up to kMaxBlock records side by side: step(records, n) answers the bits of those that go
  // (bit i for records[i]); they join the back of the free list in their lists' order.
  template <class Step>
  void ForEachLiveRun(Step step);
  bool HasLayers() const { return !mLayers.empty(); }

 private:
  struct Layer {
    std::shared_ptr<TTexture> texture;
    int blendMode = 2;
    // The live particles are particles[first...]: those that go from the front leave room
    // there instead of moving the others down.
    std::vector<TParticle*> particles;
    size_t first = 0;

    std::span<TParticle* const> Live() const {
      return std::span<TParticle* const>(particles).subspan(first);
    }
    size_t Count() const { return particles.size() - first; }
    void Clear() {
      particles.clear();
      first = 0;
    }
  };
  // A record's owner: kFree, or its layer's index; kGoing marks one a step killed.
  static constexpr uint32_t kFree = 0xFFFFFFFF, kGoing = 0x80000000;
  // The layers whose deaths a run counts (the game's effects have one or two); a later layer
  // is searched whole.
  static constexpr size_t kMaxGoingLayers = 8;

  size_t IndexOf(const TParticle* p) const { return static_cast<size_t>(p - mPool.data()); }
  void Free(TParticle* p) {
    const size_t i = IndexOf(p);
    mOwner[i] = kFree;
    mLive[i / 64] &= ~(uint64_t{1} << (i % 64));
    mFree.push_back(p);
  }
  // Takes out of the layer the `going` particles marked kGoing (their order kept in the free
  // list's back, the survivors' in the layer).
  void RemoveGoing(Layer& layer, size_t going);

  std::vector<TParticle> mPool;
  std::vector<uint32_t> mOwner;  // per record
  std::vector<uint64_t> mLive;   // a bit per record, set while it is in a layer
  std::vector<uint16_t> mIndices;
  std::vector<Layer> mLayers;
  std::deque<TParticle*> mFree;
  TVec2 mParticleSize{1.0f, 1.0f};
};

template <class Step>
void TParticleSystem::ForEachLiveBlock(size_t blockSize, Step step) {
  blockSize = std::clamp<size_t>(blockSize, 1, kMaxBlock);
  for (Layer& layer : mLayers) {
    size_t kept = layer.first;
    const size_t end = layer.particles.size();
    for (size_t start = layer.first; start < end; start += blockSize) {
      const size_t n = std::min(blockSize, end - start);
      uint8_t dead[kMaxBlock] = {};
      if (!step(layer.particles.data() + start, dead, n)) {
        // Nobody went: the block only moves down to `kept`.
        if (kept != start)
          std::copy(layer.particles.begin() + start, layer.particles.begin() + start + n,
                    layer.particles.begin() + kept);
        kept += n;
        continue;
      }
      for (size_t i = 0; i < n; ++i) {
        TParticle* p = layer.particles[start + i];
        if (dead[i])
          Free(p);
        else
          layer.particles[kept++] = p;  // kept <= start + i: nothing unread is overwritten
      }
    }
    layer.particles.resize(kept);
  }
}

template <class Step>
void TParticleSystem::ForEachLiveRun(Step step) {
  static_assert(kMaxBlock == 64, "a run lies within one word of the live bits");
  size_t going[kMaxGoingLayers] = {};
  bool anyGoing = false;
  for (size_t word = 0; word < mLive.size(); ++word) {
    for (uint64_t live = mLive[word]; live != 0;) {
      const int start = __builtin_ctzll(live);
      const uint64_t from = live >> start;
      const int n = ~from == 0 ? 64 - start : __builtin_ctzll(~from);
      live &= n + start == 64 ? 0 : ~uint64_t{0} << (n + start);
      const size_t first = 64 * word + static_cast<size_t>(start);
      for (uint64_t kills = step(mPool.data() + first, static_cast<size_t>(n)); kills != 0;
           kills &= kills - 1) {
        uint32_t& owner = mOwner[first + static_cast<size_t>(__builtin_ctzll(kills))];
        if (owner < kMaxGoingLayers) ++going[owner];
        owner |= kGoing;
        anyGoing = true;
      }
    }
  }
  if (!anyGoing) return;
  for (size_t k = 0; k < mLayers.size(); ++k)
    if (k >= kMaxGoingLayers || going[k] != 0)
      RemoveGoing(mLayers[k], k < kMaxGoingLayers ? going[k] : SIZE_MAX);
}
