// Room sprites sized by their texture, and the parent offset every room sprite's bounds use.
#include "game/room/TFestraSprite.h"

#include "tvlib/render/TTexture.h"

std::shared_ptr<TFestraSprite> CastToFestraSprite(const std::shared_ptr<TSprite>& sprite) {
  // Checks the class id before the static cast, so null or another kind gives an empty pointer.
  if (!sprite || !sprite->IsKindOf(TFestraSprite::GetClassId())) return nullptr;
  return std::static_pointer_cast<TFestraSprite>(sprite);
}

// The parent's draw position truncated to whole pixels; no parent gives (0, 0).
TPoint ParentOffset(const TSprite& sprite) {
  const TSprite* parent = sprite.GetParent();
  if (!parent) return TPoint{};
  const TVec2 at = parent->GetDrawSpec().GetPosition();
  return TPoint{TruncateToInt(at.x), TruncateToInt(at.y)};
}

TRect TFestraSprite::GetLocalBounds(int depth) {
  return GetBoundingRect(TDrawSpec(), depth);
}

int TFestraSprite::GetHeight() const {
  return GetTexture() ? GetTexture()->GetHeight() : 0;
}

int TFestraSprite::GetWidth() const {
  return GetTexture() ? GetTexture()->GetWidth() : 0;
}

bool TFestraSprite::ContainsPoint(TPoint point) {
  return GetLocalBounds(-1).Contains(point.x, point.y);
}
