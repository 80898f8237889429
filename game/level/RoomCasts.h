// The level's one way to turn a room sprite it was handed by address into a shared pointer of
// a more derived class: the class test of the sprite's own identity, then the shared owner.
// Empty for another class, a null sprite or a sprite no shared pointer owns. UI thread only.
#pragma once

#include <memory>

#include "tvlib/media/TSprite.h"

template <class T>
std::shared_ptr<T> CastTo(TSprite* sprite) {
  if (!sprite || !sprite->IsKindOf(T::GetClassId())) return nullptr;
  return std::static_pointer_cast<T>(sprite->weak_from_this().lock());
}
