// Where a screen's child stands in another window.
#include "game/shell/ScreenChildren.h"

void ScreenCornerIn(const TWindow* window, const TWindow* parent, int* x, int* y) {
  const TRect screen = window->GetScreenRect();
  TPoint corner{screen.left, screen.top};
  parent->ScreenToLocal(&corner);
  *x = corner.x;
  *y = corner.y;
}
