// The sprite tree: children in layer order, drawing, bounds and hit tests.
#include "tvlib/media/TSprite.h"

#include <algorithm>
#include <cmath>

#include "tvlib/core/DebugLog.h"
#include "tvlib/media/SpriteQuad.h"
#include "tvlib/render/TTexture.h"

namespace {

// Truncated toward zero, kept inside the int range (NaN gives 0).
int TruncToInt(float v) {
  // v == v is false only for NaN. 2147483520 is the largest float below 2^31, so the cast that
  // follows never overflows.
  if (!(v == v)) return 0;
  if (v >= 2147483520.0f) return 2147483520;
  if (v <= -2147483520.0f) return -2147483520;
  return static_cast<int>(v);
}

}  // namespace

TSprite::TSprite(int layer) : mLayer(layer) {}

TSprite::~TSprite() {
  // Children are unlinked so that none keeps a pointer to the sprite being destroyed.
  DetachChildren();
}

void TSprite::DetachChildren() {
  // mChildren is emptied before any parent pointer is cleared. A child whose last owner was this
  // list is destroyed when the local vector goes.
  std::vector<std::shared_ptr<TSprite>> children;
  children.swap(mChildren);
  for (const auto& child : children) child->mParent = nullptr;
}

void TSprite::SetTexture(std::shared_ptr<TTexture> texture) {
  mTexture = std::move(texture);
}

void TSprite::SortChildren() {
  // Stable, so children on the same layer keep the order in which they were added.
  std::stable_sort(mChildren.begin(), mChildren.end(),
                   [](const auto& a, const auto& b) { return a->mLayer < b->mLayer; });
}

void TSprite::SetLayer(int layer) {
  if (layer == mLayer) return;
  mLayer = layer;
  // Only the parent's order depends on the layer, so only the parent re-sorts.
  if (mParent) mParent->SortChildren();
}

void TSprite::AddChild(const std::shared_ptr<TSprite>& child) {
  if (!child || child->mParent == this) return;
  // Walks from this sprite up through its ancestors. Adopting any of them, or itself, would make a
  // cycle, so it is refused.
  for (const TSprite* s = this; s; s = s->mParent) {
    if (s == child.get()) {
      DebugLog("TSprite::AddChild: a sprite cannot hold itself or its own ancestor");
      return;
    }
  }
  // The caller's shared pointer holds the child while its old parent drops it. mParent is set
  // last, after the sort.
  if (child->mParent) child->mParent->RemoveChild(child.get());
  mChildren.push_back(child);
  SortChildren();
  child->mParent = this;
}

bool TSprite::RemoveChild(TSprite* child) {
  auto it = std::find_if(mChildren.begin(), mChildren.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == mChildren.end()) return false;
  const std::shared_ptr<TSprite> keep = *it;  // the child outlives its own unlinking
  keep->mParent = nullptr;
  mChildren.erase(it);
  return true;
}

void TSprite::DrawChildren(const TDrawSpec& spec, int depth, bool behind) {
  // By index, each child held while it draws: a list changed meanwhile is never overrun.
  for (size_t i = 0; i < mChildren.size(); ++i) {
    // Children are sorted by layer, so the negative ones come first. The behind pass stops at the
    // first non-negative child, and the front pass skips the negatives.
    if ((mChildren[i]->mLayer < 0) != behind) {
      if (behind) return;
      continue;
    }
    const std::shared_ptr<TSprite> child = mChildren[i];
    child->Draw(spec, depth - 1);
  }
}

void TSprite::Draw(const TDrawSpec& parent, int depth) {
  // An invisible sprite hides its whole subtree.
  if (!mVisible) return;
  TDrawSpec spec = mSpec.Combine(parent);
  spec.ScaleInPlace(mScale);
  // Depth 0 draws no children, and each level passes depth - 1. A negative depth therefore never
  // reaches 0 and draws every level. The order is children behind, then the sprite's own quad,
  // then children in front.
  if (depth != 0) DrawChildren(spec, depth, true);
  if (mTexture) DrawSpriteQuad(mTexture, spec);
  if (depth != 0) DrawChildren(spec, depth, false);
}

TRect TSprite::GetBoundingRect(const TDrawSpec& parent, int depth) {
  const TDrawSpec spec = mSpec.Combine(parent);
  // Starts inverted so that the min/max union below takes the first real rectangle as it is. A
  // sprite without texture or children returns it unchanged.
  TRect out{kNoBounds, kNoBounds, -kNoBounds, -kNoBounds};
  if (mTexture) {
    float w, h;
    if (spec.flags & kSpecSourceRect) {
      w = static_cast<float>(spec.sourceRect.right - spec.sourceRect.left);
      h = static_cast<float>(spec.sourceRect.bottom - spec.sourceRect.top);
    } else {
      w = static_cast<float>(mTexture->GetWidth());
      h = static_cast<float>(mTexture->GetHeight());
    }
    // Without registration the quad is centred. A 64 × 32 texture spans (-32, -16) to (32, 16)
    // before the transform.
    const TVec2 origin = (spec.flags & kSpecRegistration) ? -spec.origin : TVec2(-w / 2, -h / 2);
    const TVec2 a = origin * spec.transform;
    const TVec2 b = (origin + TVec2(w, h)) * spec.transform;
    out = TRect{TruncToInt(std::min(a.x, b.x)), TruncToInt(std::min(a.y, b.y)),
                TruncToInt(std::max(a.x, b.x)), TruncToInt(std::max(a.y, b.y))};
  }
  for (size_t i = 0; i < mChildren.size(); ++i) {
    const std::shared_ptr<TSprite> child = mChildren[i];
    const TRect r = child->GetBoundingRect(spec, depth - 1);
    out = TRect{std::min(out.left, r.left), std::min(out.top, r.top), std::max(out.right, r.right),
                std::max(out.bottom, r.bottom)};
  }
  return out;
}

bool TSprite::HitTest(TVec2 point, const TDrawSpec& parent, int depth) {
  // A sprite without a texture never hits, even over its children. The rectangle includes the
  // children, and its edges count as inside.
  if (!mTexture) return false;
  const TRect r = GetBoundingRect(parent, depth);
  return r.left <= point.x && point.x <= r.right && r.top <= point.y && point.y <= r.bottom;
}
