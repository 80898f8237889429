// The 2-D drawing bracket of the screens and dialogs.
#include "game/shell/ScreenDrawing.h"

#include "tvlib/core/TPlatform.h"
#include "tvlib/ui/TWindow.h"

TScreenDrawing::TScreenDrawing(const TWindow* window) {
  TPlatform* platform = TPlatform::GetInstance();
  if (!platform) return;
  mBegan = !platform->IsIn2d() && platform->Begin2d();
  mDrawing = platform->IsIn2d();
  // Drawing positions count from the current viewport's corner.
  int left = 0, top = 0, right = 0, bottom = 0;
  platform->GetViewport(&left, &top, &right, &bottom);
  const TRect screen = window ? window->GetScreenRect() : TRect{};
  mOrigin = TVec2(static_cast<float>(screen.left - left), static_cast<float>(screen.top - top));
}

TScreenDrawing::~TScreenDrawing() {
  if (mBegan) TPlatform::GetInstance()->End2d();
}
