// Showing and hiding the children a screen script built.
#include "game/frontend/ShownChildren.h"

#include "tvlib/ui/TWindow.h"

bool SetShown(TWindow* window, bool show) {
  // Answering false when the flag already matches lets ShowChild skip the invalidate, so repeated
  // calls with the same state cause no redraw.
  if (!window || window->IsVisible() == show) return false;
  if (show) {
    window->AddFlags(kWindowVisible);
  } else {
    window->ClearFlags(kWindowVisible);
  }
  return true;
}

TWindow* ShowChild(TWindow* root, const TString& name, bool shown) {
  TWindow* child = root ? root->FindChild(name, -1) : nullptr;
  if (SetShown(child, shown)) child->Invalidate();
  return child;
}
