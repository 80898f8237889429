// The layered window's layer lists and layer selection.
#include "tvlib/ui/TLayeredWindow.h"

#include <algorithm>

#include "tvlib/ui/TWindowSpider.h"

TLayeredWindow::TLayeredWindow(int layerCount) : mLayers(std::max(layerCount, 0)) {}

bool TLayeredWindow::AddChild(TWindow* child, bool init) {
  if (!TWindow::AddChild(child, init)) return false;
  for (int layer = 0; layer < GetLayerCount(); ++layer) {
    // With the current layer at -1 the child joins every list. Inserting at the front puts the
    // newest child first in each of its layers.
    if (mLayer == -1 || layer == mLayer) {
      auto& list = mLayers[layer];
      list.insert(list.begin(), child);
    }
  }
  return true;
}

TWindow* TLayeredWindow::RemoveChild(TWindow* child) {
  TWindow* parent = TWindow::RemoveChild(child);
  for (auto& list : mLayers) list.erase(std::remove(list.begin(), list.end(), child), list.end());
  return parent;
}

void TLayeredWindow::SelectLayer(int layer) {
  if (layer == mLayer) return;
  mLayer = layer;
  // Every child is hidden first, so a child in no layer list stays hidden whichever layer is
  // picked; a layer of -1 then shows layer 0's children.
  TWindowClearFlags hide(~kWindowVisible, false);
  ForEachChild(&hide);
  const int shown = layer == -1 ? 0 : layer;
  if (shown >= 0 && shown < GetLayerCount()) {
    for (TWindow* child : mLayers[shown]) child->AddFlags(kWindowVisible);
  }
  Invalidate();
}
