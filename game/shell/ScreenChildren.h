// The children a screen's or dialog's script built, found by name and class (a missing or
// wrong child is skipped, as every screen does), and where a child stands in another
// window. UI thread only.
#pragma once

#include "tvlib/core/TString.h"
#include "tvlib/ui/TWindow.h"

// The window named `name` below `root` (any depth, `root` itself included) when it is a `T`,
// else null (also for a null root).
template <class T>
T* FindChildOf(TWindow* root, const TString& name) {
  TWindow* child = root ? root->FindChild(name, -1) : nullptr;
  return child && child->IsKindOf(T::GetClassId()) ? static_cast<T*>(child) : nullptr;
}

// The point of `window`'s screen rectangle's top-left corner in `parent`'s coordinates.
void ScreenCornerIn(const TWindow* window, const TWindow* parent, int* x, int* y);
