// The display side of the rasteriser's output; see VecDrawOutput.h.
#include "tvlib/render/VecDrawOutput.h"

#include "tvlib/core/DebugLog.h"
#include "tvlib/render/TDisplayHandler.h"
#include "tvlib/render/TRenderHost.h"

TCoverageDrawer PlatformCoverageDrawer() {
  // The handler and host are looked up on every call rather than when the drawer is made, and if
  // either is missing the batch is dropped.
  return [](std::span<const sd::TRasterCoverageGlyph> glyphs) {
    TDisplayHandler* handler = GetCurrentDisplayHandler();
    TRenderHost* host = GetCurrentRenderHost();
    if (!handler || !host) return;
    // Drawing is allowed only inside a scene; outside one, the batch is logged and dropped.
    if (!host->IsInScene()) {
      DebugLog("DrawCoverage called when not in Begin2d or Begin3d state");
      return;
    }
    handler->DrawCoverage(glyphs);
  };
}
