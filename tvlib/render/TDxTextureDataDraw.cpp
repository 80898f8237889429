// Texture drawing: one screen-space quad per draw (clipped when huge, mirrored, rotated,
// offset by the calibrated texel offset), drawing inside a clip rectangle, and rectangle
// copies with palette conversion.
#include <algorithm>
#include <cmath>

#include "tvlib/render/TDxDisplayHandler.h"
#include "tvlib/render/TDxDisplayHandlerData.h"
#include "tvlib/render/TDxTextureData.h"
#include "tvlib/render/TTexture.h"

namespace {

// Quads reaching beyond these edges are cut, texture coordinates in proportion.
constexpr float kClipLow = -800.0f;
// The quad is cut only past these edges, so a large quad that is partly on screen keeps a bounded
// vertex range.
constexpr float kClipHigh = 2000.0f;
// Every quad is drawn at the same depth and with the same rhw, because its vertices are already in
// screen coordinates.
constexpr float kQuadZ = 0.1f;
constexpr float kQuadRhw = 0.5f;
// The specular colour of every vertex has a full top byte and zero colour bytes.
constexpr uint32_t kQuadSpecular = 0xFF000000u;

// The field order must match the kFvfTLVertex layout passed to DrawPrimitive: position with rhw,
// diffuse, specular, then one pair of texture coordinates. The static_assert pins the size at
// eight four-byte fields.
struct TScreenVertex {
  float x, y, z, rhw;
  uint32_t diffuse, specular;
  float u, v;
};
static_assert(sizeof(TScreenVertex) == 32);

// Scales 0..1 to a byte, clamping values outside that range and truncating the rest; for example
// 0.5 gives 127.5, stored as 127, 1.2 gives 255 and -0.3 gives 0.
uint32_t ColourByte(float v) {
  return static_cast<uint32_t>(std::clamp(v * 255.0f, 0.0f, 255.0f));
}

// Cuts the span lo..hi to the clip edges, moving the texture coordinates in proportion.
void ClipSpan(float* lo, float* hi, float* t0, float* t1) {
  // A zero or negative length is left alone, which also keeps the divisions below away from zero.
  float length = *hi - *lo;
  if (length <= 0) return;
  float tLength = *t1 - *t0;
  // The low edge is cut only when the span also reaches past zero. For example lo -1000, hi 1000
  // and t 0..1 give t0 += 1 * 200 / 2000 = 0.1 and lo -800.
  if (*lo<kClipLow&& * hi> 0) {
    *t0 += tLength * (kClipLow - *lo) / length;
    *lo = kClipLow;
  }
  // For example lo 0, hi 4000 and t 0..1 give t1 -= 1 * 2000 / 4000 = 0.5 and hi 2000.
  if (*hi > kClipHigh && *lo < kClipHigh) {
    *t1 -= tLength * (*hi - kClipHigh) / length;
    *hi = kClipHigh;
  }
}

// Scale starts at 1, so it is 1 when there is no host. The result is true only when a host exists
// and its GetDisplayScale returns true.
bool IsEmbedded(float* scale) {
  TRenderHost* host = GetCurrentRenderHost();
  *scale = 1.0f;
  return host && host->GetDisplayScale(scale);
}

}  // namespace

void TDxTextureData::Draw(const TVec2* position, float alpha, float scaleX, float scaleY,
                          float angle, const TVec2* anchor, const float* colour, uint32_t drawFlags,
                          const float* matrix, const TRect* sourceRect) {
  TDxDisplayHandler* handler = TDxDisplayHandler::GetInstance();
  // Without a position there is no placement, so nothing is drawn.
  if (!surface || !handler || !handler->Data().device || !position) return;
  TDxDisplayHandlerData& hd = handler->Data();
  sd::TDevice3d& device = *hd.device;
  // The default source is the image size, not the allocated surface size.
  TRect source = sourceRect ? *sourceRect : TRect{0, 0, width, height};
  // A negative alpha is a signal: its magnitude becomes the vertex alpha, and the stage takes its
  // second argument alone instead of modulating.
  bool vertexAlphaOnly = alpha < 0;
  if (vertexAlphaOnly) alpha = -alpha;
  device.SetTextureStageState(0, sd::kTssAlphaOp,
                              vertexAlphaOnly ? sd::kTopSelectArg2 : sd::kTopModulate);

  float sourceWidth = static_cast<float>(source.right - source.left);
  float sourceHeight = static_cast<float>(source.bottom - source.top);
  // The position is relative to the viewport; adding its top-left corner gives screen coordinates.
  float x = position->x + static_cast<float>(hd.viewport.left);
  float y = position->y + static_cast<float>(hd.viewport.top);
  // Without an anchor the quad is centred on the position. For example a source 64 wide at scale 2
  // with x 100 gives left 36 and right 164.
  float left = anchor ? x - anchor->x * scaleX : x - sourceWidth * scaleX * 0.5f;
  float top = anchor ? y - anchor->y * scaleY : y - sourceHeight * scaleY * 0.5f;
  float right = left + sourceWidth * scaleX;
  float bottom = top + sourceHeight * scaleY;
  // Texture coordinates divide by the allocated surface size. For example a 100-wide image on a
  // 128-wide surface gives u1 = 100/128 = 0.78125.
  float u0 = static_cast<float>(source.left) / static_cast<float>(allocatedWidth);
  float u1 = static_cast<float>(source.right) / static_cast<float>(allocatedWidth);
  float v0 = static_cast<float>(source.top) / static_cast<float>(allocatedHeight);
  float v1 = static_cast<float>(source.bottom) / static_cast<float>(allocatedHeight);
  // The cut happens before the offset, matrix, mirror and rotation, so it bounds only the
  // unrotated rectangle.
  ClipSpan(&left, &right, &u0, &u1);
  ClipSpan(&top, &bottom, &v0, &v1);

  static const float kWhite[3] = {1, 1, 1};
  const float* c = colour ? colour : kWhite;
  // Diffuse is packed alpha, red, green, blue from the top byte down.
  uint32_t diffuse = (ColourByte(alpha) << 24) | (ColourByte(c[0]) << 16) |
                     (ColourByte(c[1]) << 8) | ColourByte(c[2]);
  // The calibrated texel offset shifts every corner by the same amount.
  float offset = hd.texelOffset;
  TScreenVertex quad[4] = {
      {left + offset, top + offset, kQuadZ, kQuadRhw, diffuse, kQuadSpecular, u0, v0},
      {right + offset, top + offset, kQuadZ, kQuadRhw, diffuse, kQuadSpecular, u1, v0},
      {right + offset, bottom + offset, kQuadZ, kQuadRhw, diffuse, kQuadSpecular, u1, v1},
      {left + offset, bottom + offset, kQuadZ, kQuadRhw, diffuse, kQuadSpecular, u0, v1}};
  // The matrix is a 2x2 linear map of corners 1 to 3 about corner 0, so the top-left corner stays
  // fixed; matrix[0] and matrix[1] take the image's x direction.
  if (matrix) {
    float x0 = quad[0].x, y0 = quad[0].y;
    for (int i = 1; i < 4; ++i) {
      float dx = quad[i].x - x0, dy = quad[i].y - y0;
      quad[i].x = x0 + matrix[0] * dx + matrix[2] * dy;
      quad[i].y = y0 + matrix[1] * dx + matrix[3] * dy;
    }
  }
  // Mirror lines and the rotation centre: the anchor point, or the middle of the quad.
  float pivotX = anchor ? left + anchor->x * scaleX + offset : (left + right) * 0.5f + offset;
  float pivotY = anchor ? top + anchor->y * scaleY + offset : (top + bottom) * 0.5f + offset;
  for (TScreenVertex& v : quad) {
    // Each mirror reflects about the pivot line, so the quad stays in place while the image flips.
    if (drawFlags & kDrawMirrorY) v.y = 2 * pivotY - v.y;
    if (drawFlags & kDrawMirrorX) v.x = 2 * pivotX - v.x;
  }
  // The rotation, in radians, turns the corners about the same pivot, after the mirroring.
  if (angle != 0.0f) {
    float cs = std::cos(angle), sn = std::sin(angle);
    for (TScreenVertex& v : quad) {
      float dx = v.x - pivotX, dy = v.y - pivotY;
      v.x = pivotX + cs * dx - sn * dy;
      v.y = pivotY + sn * dx + cs * dy;
    }
  }
  // The display scale is applied last, to the full screen coordinates including the viewport
  // offset.
  float scale = 1.0f;
  if (IsEmbedded(&scale)) {
    for (TScreenVertex& v : quad) {
      v.x *= scale;
      v.y *= scale;
    }
  }
  device.SetTexture(0, surface);
  // A triangle fan over corners 0-1-2-3 covers the quad with two triangles. Failures other than
  // out of video memory are ignored.
  sd::HR hr = device.DrawPrimitive(sd::kPtTriangleFan, sd::kFvfTLVertex, quad, 4);
  if (hr == sd::kErrOutOfVideoMemory) handler->HandleOutOfVideoMemory();
}

// Draws the whole allocated surface, with its top-left corner at x, y, inside a temporary viewport
// that does the clipping.
void TDxTextureData::DrawClipped(float x, float y, float alpha, float scale,
                                 const TRect* clipRect) {
  TDxDisplayHandler* handler = TDxDisplayHandler::GetInstance();
  if (!surface || !handler || !handler->Data().device) return;
  TDxDisplayHandlerData& hd = handler->Data();
  // The default clip is the scaled image rectangle at the position.
  TRect clip{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width * scale),
             static_cast<int>(y + height * scale)};
  // For example x 100 with a clipRect from 20 to 60 gives x 80 and a clip from 100 to 140, so
  // texel 20 of the texture lands on the clip's left edge.
  if (clipRect) {
    x -= static_cast<float>(clipRect->left);
    y -= static_cast<float>(clipRect->top);
    clip = TRect{clipRect->left + static_cast<int>(x), clipRect->top + static_cast<int>(y),
                 clipRect->right + static_cast<int>(x), clipRect->bottom + static_cast<int>(y)};
  }
  // The clip is also kept inside the size of the first render target and inside the current
  // viewport; renderTargets must hold at least one entry.
  const auto& target = *hd.renderTargets.front();
  clip.right = std::min(clip.right, target.right - target.left);
  clip.bottom = std::min(clip.bottom, target.bottom - target.top);
  clip.left = std::max(clip.left, hd.viewport.left);
  clip.top = std::max(clip.top, hd.viewport.top);
  clip.right = std::min(clip.right, hd.viewport.right);
  clip.bottom = std::min(clip.bottom, hd.viewport.bottom);
  handler->PushViewport(clip.left, clip.top, clip.right, clip.bottom);
  TVec2 position(x, y);
  TVec2 anchor(0, 0);
  TRect whole{0, 0, allocatedWidth, allocatedHeight};
  // The viewport pushed above moved the origin: positions are relative to it again.
  position.x -= static_cast<float>(hd.viewport.left);
  position.y -= static_cast<float>(hd.viewport.top);
  // With the anchor at 0, 0 the top-left corner sits on the position; there is no rotation and the
  // colour is white.
  Draw(&position, alpha, scale, scale, 0.0f, &anchor, nullptr, 0, nullptr, &whole);
  // Pops the viewport pushed above.
  handler->PopViewport();
}

void TDxTextureData::CopyRect(int x, int y, const TRect* sourceRect,
                              const std::shared_ptr<TTexture>& target) {
  TDxDisplayHandler* handler = TDxDisplayHandler::GetInstance();
  if (!surface || !handler || !handler->Data().device) return;
  float scale = 1.0f;
  // Copies to the screen inside an embedded host go through DrawClipped, so Draw applies the
  // display scale.
  if (!target && IsEmbedded(&scale)) {
    DrawClipped(static_cast<float>(x), static_cast<float>(y), 1.0f, 1.0f, sourceRect);
    return;
  }
  TDxTextureData* targetData = target ? target->GetData() : nullptr;
  // A null target means the first render target; a target without data gives no destination, and
  // the copy stops.
  sd::TSurfacePtr destination = target ? (targetData ? targetData->surface : nullptr)
                                       : handler->Data().renderTargets.front()->surface;
  if (!destination) return;
  TRect source = sourceRect ? *sourceRect : TRect{0, 0, width, height};
  // Both rectangles are clipped first: to the source image and to the destination surface.
  source.left = std::max(source.left, 0);
  source.top = std::max(source.top, 0);
  source.right = std::min(source.right, width);
  source.bottom = std::min(source.bottom, height);
  // A negative x moves the source's left edge right by the same amount; for example x -10 gives
  // left + 10 and x 0.
  if (x < 0) {
    source.left -= x;
    x = 0;
  }
  if (y < 0) {
    source.top -= y;
    y = 0;
  }
  // For example a destination 640 wide, x 600 and a source from 0 to 100 give right = min(100, 640
  // - 600) = 40.
  source.right = std::min(source.right, source.left + destination->Width() - x);
  source.bottom = std::min(source.bottom, source.top + destination->Height() - y);
  if (source.right <= source.left || source.bottom <= source.top) return;

  bool targetPalettized = targetData && (targetData->flags & kTexturePalettized);
  // A palettised source copied onto a surface without a palette is converted pixel by pixel
  // through currentPalette.
  if ((flags & kTexturePalettized) && currentPalette && !targetPalettized) {
    sd::TRect dstRect{x, y, x + source.right - source.left, y + source.bottom - source.top};
    sd::TRect srcRect{source.left, source.top, source.right, source.bottom};
    sd::TLocked dst, src;
    // The destination is locked first; if the source lock fails, the destination is unlocked
    // again.
    if (sd::Failed(destination->Lock(&dstRect, &dst, sd::kLockWait))) return;
    if (sd::Failed(surface->Lock(&srcRect, &src, sd::kLockWait))) {
      destination->Unlock();
      return;
    }
    const sd::TPixelFormat& f = destination->Format();
    int bytes = sd::BytesPerPixel(f);
    for (int row = 0; row < dstRect.Height(); ++row) {
      const uint8_t* in = src.bits + static_cast<size_t>(row) * src.pitch;
      uint8_t* out = dst.bits + static_cast<size_t>(row) * dst.pitch;
      for (int col = 0; col < dstRect.Width(); ++col) {
        // Each source byte indexes the palette. Destinations of neither 4 nor 2 bytes a pixel are
        // left unwritten.
        uint32_t entry = currentPalette[in[col]];
        if (bytes == 4) {
          sd::WriteRaw(out + col * 4, 4, entry);
        } else if (bytes == 2) {
          // Keeps the byte's top bits, as many as the mask has (at most 8), and shifts them to the
          // mask's lowest bit. For example a red mask of 0xF800 takes 0xFF >> 3 = 0x1F, then << 11
          // = 0xF800.
          auto part = [](uint32_t byte, uint32_t mask) {
            int bits = sd::CountBits(mask);
            return ((byte >> (8 - std::min(bits, 8))) << sd::LowestSetBit(mask)) & mask;
          };
          uint32_t raw = part((entry >> 16) & 0xFF, f.rMask) | part((entry >> 8) & 0xFF, f.gMask) |
                         part(entry & 0xFF, f.bMask) | part(entry >> 24, f.aMask);
          sd::WriteRaw(out + col * 2, 2, raw);
        }
      }
    }
    // The surfaces are unlocked in the reverse order of locking.
    surface->Unlock();
    destination->Unlock();
    return;
  }
  sd::TRect srcRect{source.left, source.top, source.right, source.bottom};
  sd::HR hr = destination->BltFast(x, y, surface.get(), &srcRect, sd::kBltFastWait);
  // A lost surface is reported to the handler; other failures except out of video memory are
  // ignored.
  if (hr == sd::kErrSurfaceLost) {
    handler->NoteDeviceTrouble();
  } else if (hr == sd::kErrOutOfVideoMemory) {
    handler->HandleOutOfVideoMemory();
  }
}
