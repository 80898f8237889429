// The main menu's sparkle layer.
#include "game/frontend/TMainMenuOverlay.h"

#include "game/fx/TEffectParams.h"
#include "game/shell/ScreenDrawing.h"
#include "game/shell/ScreenSize.h"
#include "tvlib/core/TRandom.h"

namespace {

// Where the sparkles come out: over the garden's bunting and the menu's panel.
const TVec2 kSparklePoints[TMainMenuOverlay::kSparklePointCount] = {
    {89, 102}, {163, 79}, {287, 94}, {469, 29},  {666, 82},
    {750, 60}, {96, 387}, {96, 434}, {222, 388}, {222, 434}};

}  // namespace

TMainMenuOverlay::TMainMenuOverlay() {
  SetName("mainmenuoverlay");
  SetSize(kScreenWidth, kScreenHeight);
}

TMainMenuOverlay::~TMainMenuOverlay() = default;

void TMainMenuOverlay::Update(float dt) {
  // The countdown is reset rather than carrying the overshoot, so one call starts at most one
  // sparkle however large dt is; at 16 ms steps about 32 updates pass between sparkles.
  mCountdown -= dt;
  if (mCountdown <= 0.0f) {
    TEffectParams params;
    // The remainder by kSparklePointCount keeps the index within the ten points.
    params.position = kSparklePoints[TvRand() % TMainMenuOverlay::kSparklePointCount];
    mEffects.Load(kSparkleEffect, &params);
    mCountdown = kSparkleInterval;
  }
  mEffects.Update(dt);
  Invalidate();
}

void TMainMenuOverlay::Draw() {
  if (!mRedraw) return;
  const TScreenDrawing drawing(this);
  if (drawing.IsDrawing()) mEffects.Draw(1.0f);
  // The flag is cleared even when nothing was drawn, so a skipped frame waits for the next
  // SetRedraw.
  mRedraw = false;
}

bool TMainMenuOverlay::AddDirtyRect(TRect* area) {
  if (!area) return false;
  *area = TRect{0, 0, kScreenWidth, kScreenHeight};
  TWindow::AddDirtyRect(area);
  return true;
}
