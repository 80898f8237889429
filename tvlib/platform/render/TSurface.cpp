// Surfaces of the software rendering device.
#include "tvlib/platform/render/TSurface.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "tvlib/platform/render/FaultHook.h"

namespace sd {

namespace {
// Larger surfaces are refused: twice the device's maximum texture size covers every screen.
constexpr int32_t kMaxSide = 16384;
// No one surface takes more memory than this (a 4096 x 4096 ARGB image is 64 MB).
constexpr int64_t kMaxBytes = 256ll << 20;
}  // namespace

// Takes the larger left and top and the smaller right and bottom; when nothing is left (for
// example a = {0,0,10,10}, b = {20,0,30,10} gives left 20 > right 10), it returns a default
// rectangle rather than the inverted one, so callers can test the result with IsEmpty alone.
TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
  if (r.IsEmpty()) return TRect{};
  return r;
}

TRect Union(const TRect& a, const TRect& b) {
  // An empty rectangle is skipped instead of joined, so the default dirty rectangle {0,0,0,0} does
  // not stretch a union out to the origin.
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return TRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

TPalette::TPalette(const uint32_t* entries) {
  if (entries)
    std::memcpy(mEntries, entries, sizeof mEntries);
  else
    std::memset(mEntries, 0, sizeof mEntries);
}

bool TPalette::GetEntries(int start, int count, uint32_t* out) const {
  // The range check runs before the copy, so a null out is accepted only when count is 0 and
  // nothing is copied.
  if (start < 0 || count < 0 || start + count > 256 || (!out && count)) return false;
  std::memcpy(out, mEntries + start, size_t(count) * 4);
  return true;
}

bool TPalette::SetEntries(int start, int count, const uint32_t* in) {
  if (start < 0 || count < 0 || start + count > 256 || (!in && count)) return false;
  std::memcpy(mEntries + start, in, size_t(count) * 4);
  return true;
}

std::shared_ptr<TSurface> TSurface::Make(const TSurfaceDesc& desc,
                                         std::shared_ptr<TVideoMemory> vidMem, HR* result) {
  auto fail = [&](HR hr) {
    if (result) *result = hr;
    return std::shared_ptr<TSurface>();
  };
  // Size and format are checked before anything is allocated or charged, so a refused description
  // leaves vidMem untouched.
  if (desc.width <= 0 || desc.height <= 0 || desc.width > kMaxSide || desc.height > kMaxSide ||
      !IsStorable(desc.format))
    return fail(kErrInvalidArg);
  std::shared_ptr<TSurface> s(new TSurface());
  s->mDesc = desc;
  int bpp = BytesPerPixel(desc.format);
  // Rows padded to 16 bytes, so SIMD spans of the rasteriser never straddle two rows' storage.
  s->mDesc.pitch = (desc.width * bpp + 15) & ~15;
  s->mDesc.flags |= kDescWidth | kDescHeight | kDescPitch | kDescPixelFormat | kDescCaps;
  int64_t bytes = int64_t(s->mDesc.pitch) * desc.height;
  // The limit applies to this level alone, and it is checked before any video memory is charged.
  if (bytes > kMaxBytes) return fail(kErrOutOfMemory);
  if (desc.caps & kCapsVideoMemory) {
    // The budget is charged only when it can hold the whole surface; the destructor gives back
    // mVidBytes, so a surface released by a later failure returns its share.
    if (!vidMem || vidMem->total - vidMem->used < bytes) return fail(kErrOutOfVideoMemory);
    vidMem->used += bytes;
    s->mVidBytes = bytes;
    s->mVidMem = std::move(vidMem);
  }
  s->mBits.resize(size_t(bytes));  // zeroed memory: a new surface reads as zero
  // Each level halves both sides with a floor of 1 and recurses with one level fewer, sharing the
  // same budget: 5 x 3 with three levels makes 5 x 3, 2 x 1 and 1 x 1.
  if (desc.mipMapCount > 1 && (desc.width > 1 || desc.height > 1)) {
    TSurfaceDesc next = desc;
    next.width = std::max(1, desc.width / 2);
    next.height = std::max(1, desc.height / 2);
    next.mipMapCount = desc.mipMapCount - 1;
    HR hr = kOk;
    s->mNextMip = Make(next, s->mVidMem, &hr);
    // A failed lower level frees this surface as well, and the caller gets that level's error.
    if (!s->mNextMip) return fail(hr);
  } else {
    // The last level reports a count of at most 1, so a 1 x 1 surface asked for more levels
    // describes itself as a single level.
    s->mDesc.mipMapCount = std::min(desc.mipMapCount, 1);
  }
  if (result) *result = kOk;
  return s;
}

TSurface::~TSurface() {
  if (mVidMem) mVidMem->used -= mVidBytes;
}

HR TSurface::Lock(const TRect* rect, TLocked* out, uint32_t /*flags*/) {
  // The fault hook is consulted before any argument check, so an injected error wins even over a
  // null out.
  if (HR hr = CheckFault(TCall::kLock)) return hr;
  if (!out) return kErrInvalidArg;
  if (mLost) return kErrSurfaceLost;
  if (mLocked) return kErrSurfaceBusy;
  TRect r{0, 0, mDesc.width, mDesc.height};
  if (rect) {
    if (rect->left < 0 || rect->top < 0 || rect->right > mDesc.width ||
        rect->bottom > mDesc.height || rect->IsEmpty())
      return kErrInvalidRect;
    r = *rect;
  }
  // Clearing mUniform here is needed because the caller may write through the pointer without any
  // other call seeing it.
  mLocked = true;
  mUniform = false;
  // Offset of the rectangle's first pixel: left 2, top 3 with a 64-byte pitch and 4 bytes a pixel
  // gives 3 * 64 + 2 * 4 = 200.
  out->bits = mBits.data() + size_t(r.top) * mDesc.pitch + size_t(r.left) * BytesPerPixel(Format());
  out->pitch = mDesc.pitch;
  return kOk;
}

HR TSurface::Unlock() {
  if (HR hr = CheckFault(TCall::kUnlock)) return hr;
  if (!mLocked) return kErrNotLocked;
  mLocked = false;
  // The whole surface is marked changed, whatever rectangle was locked, because the lock does not
  // remember it.
  Changed(TRect{0, 0, mDesc.width, mDesc.height});
  return kOk;
}

namespace {

// A row of 4-byte pixels set to one value sixteen bytes a store: the optimiser players get
// (-O2) keeps a plain fill at one pixel a store, which made a frame's clear its largest cost.
void FillPixels32(uint32_t* row, int32_t n, uint32_t raw) {
  // Four 16-byte stores cover 16 pixels; unaligned stores are used because a row may start at any
  // 4-byte offset.
  const __m128i v = _mm_set1_epi32(int(raw));
  int32_t i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128i* at = reinterpret_cast<__m128i*>(row + i);
    _mm_storeu_si128(at, v);
    _mm_storeu_si128(at + 1, v);
    _mm_storeu_si128(at + 2, v);
    _mm_storeu_si128(at + 3, v);
  }
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), v);
  // Tail pixels: for n = 23, one 16-pixel pass and one 4-pixel pass leave 3 single stores.
  for (; i < n; ++i) row[i] = raw;
}

}  // namespace

void TSurface::Fill(const TRect& rect, uint32_t raw) {
  const int bpp = BytesPerPixel(Format());
  // Masks raw to the pixel's width (0xFFFF for 2 bytes, 0xFFFFFF for 3), so the uniform comparison
  // and the stored value agree.
  if (bpp < 4) raw &= (1u << (8 * bpp)) - 1;
  // When the whole surface already holds this value, any fill inside it changes nothing, so no
  // write and no dirty rectangle are made.
  if (mUniform && mUniformRaw == raw) return;
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    uint8_t* row = mBits.data() + size_t(y) * mDesc.pitch + size_t(rect.left) * bpp;
    if (bpp == 4) {
      FillPixels32(reinterpret_cast<uint32_t*>(row), rect.Width(), raw);
    } else if (bpp == 2 && reinterpret_cast<uintptr_t>(row) % 2 == 0) {
      std::fill_n(reinterpret_cast<uint16_t*>(row), rect.Width(), uint16_t(raw));
    } else if (bpp == 1) {
      std::memset(row, int(raw), size_t(rect.Width()));
    } else {
      // Byte-wise path for 3-byte pixels and for 2-byte rows whose address is not even.
      for (int32_t x = 0; x < rect.Width(); ++x) WriteRaw(row + x * bpp, bpp, raw);
    }
  }
  Changed(rect);
  // This must follow Changed, which clears mUniform; the flag is set only when the fill covered
  // the whole surface.
  mUniform =
      rect.left <= 0 && rect.top <= 0 && rect.right >= mDesc.width && rect.bottom >= mDesc.height;
  mUniformRaw = raw;
}

HR TSurface::Blt(const TRect* dstRect, TSurface* src, const TRect* srcRect, uint32_t flags,
                 uint32_t fillColor) {
  if (HR hr = CheckFault(TCall::kBlt)) return hr;
  if (mLost) return kErrSurfaceLost;
  if (mLocked) return kErrSurfaceBusy;
  TRect bounds{0, 0, mDesc.width, mDesc.height};
  TRect dst = dstRect ? *dstRect : bounds;
  // A colour fill ignores src and srcRect and clips the destination to this surface; an empty
  // result still returns kOk.
  if (flags & kBltColorFill) {
    TRect r = Intersect(dst, bounds);
    if (!r.IsEmpty()) Fill(r, fillColor);
    return kOk;
  }
  if (!src) return kErrInvalidArg;
  if (src->mLost) return kErrSurfaceLost;
  if (src->mLocked) return kErrSurfaceBusy;
  TRect sb{0, 0, src->mDesc.width, src->mDesc.height};
  TRect s = srcRect ? *srcRect : sb;
  // Unlike BltFast, a source rectangle reaching outside the source is refused, not clipped; the
  // destination is clipped later in CopyFrom.
  if (s.IsEmpty() || Intersect(s, sb) != s) return kErrInvalidRect;
  if (dst.IsEmpty()) return kOk;
  // The key is applied only when both the flag is given and the source has a key set.
  return CopyFrom(dst, *src, s, (flags & kBltKeySrc) && src->mHasKey);
}

HR TSurface::BltFast(int32_t x, int32_t y, TSurface* src, const TRect* srcRect, uint32_t flags) {
  if (HR hr = CheckFault(TCall::kBltFast)) return hr;
  if (mLost) return kErrSurfaceLost;
  if (mLocked) return kErrSurfaceBusy;
  if (!src) return kErrInvalidArg;
  if (src->mLost) return kErrSurfaceLost;
  if (src->mLocked) return kErrSurfaceBusy;
  TRect sb{0, 0, src->mDesc.width, src->mDesc.height};
  // The source rectangle is clipped to the source, and the destination is sized from the clipped
  // rectangle, so the copy is never stretched.
  TRect s = srcRect ? Intersect(*srcRect, sb) : sb;
  if (s.IsEmpty()) return kOk;
  TRect dst{x, y, x + s.Width(), y + s.Height()};
  return CopyFrom(dst, *src, s, (flags & kBltFastSrcColorKey) && src->mHasKey);
}

// Copies srcFull onto dstFull (stretched when the sizes differ), clipped to this surface. Source
// pixel x of destination column d is srcFull.left + (2d + 1) * srcWidth / (2 * dstWidth): the
// source pixel under the destination pixel's centre, the same before and after clipping.
HR TSurface::CopyFrom(const TRect& dstFull, TSurface& src, const TRect& srcFull, bool key) {
  // Only the clipped destination is walked, but every source coordinate is computed from the full
  // rectangles, so clipping does not shift the picture.
  TRect clip = Intersect(dstFull, TRect{0, 0, mDesc.width, mDesc.height});
  if (clip.IsEmpty()) return kOk;
  const TPixelFormat& sf = src.Format();
  const TPixelFormat& df = Format();
  bool same = sf == df;
  // Raw values are not converted into a palette index, so a palettised destination takes only a
  // source of its own format.
  if (IsPalettised(df) && !same) return kErrInvalidArg;
  int sbpp = BytesPerPixel(sf), dbpp = BytesPerPixel(df);
  int64_t dw = dstFull.Width(), dh = dstFull.Height();
  int64_t sw = srcFull.Width(), sh = srcFull.Height();
  bool unscaled = dw == sw && dh == sh;

  // A copy within one surface reads from a snapshot, so overlapping rectangles stay correct and
  // a row is always copied between two separate buffers.
  std::vector<uint8_t> snapshot;
  const uint8_t* sbits = src.mBits.data();
  if (&src == this) {
    // The snapshot copies the whole surface before the first write, so every read sees the pixels
    // as they were before the copy.
    snapshot.assign(mBits.begin(), mBits.end());
    sbits = snapshot.data();
  }
  // A palettised source without a palette converts to opaque black (0xFF000000).
  const uint32_t* palette = src.mPalette ? src.mPalette->Entries() : nullptr;
  for (int32_t y = clip.top; y < clip.bottom; ++y) {
    int64_t sy = srcFull.top +
                 (unscaled ? (y - dstFull.top) : ((2 * (y - dstFull.top) + 1) * sh) / (2 * dh));
    const uint8_t* srow = sbits + size_t(sy) * src.mDesc.pitch;
    uint8_t* drow = mBits.data() + size_t(y) * mDesc.pitch;
    // Fast path: same size, same format and no key need no conversion or test per pixel, so the
    // row is copied with memcpy.
    if (unscaled && same && !key) {
      int64_t sx = srcFull.left + (clip.left - dstFull.left);
      std::memcpy(drow + size_t(clip.left) * dbpp, srow + size_t(sx) * sbpp,
                  size_t(clip.Width()) * dbpp);
      continue;
    }
    for (int32_t x = clip.left; x < clip.right; ++x) {
      int64_t sx = srcFull.left +
                   (unscaled ? (x - dstFull.left) : ((2 * (x - dstFull.left) + 1) * sw) / (2 * dw));
      uint32_t raw = ReadRaw(srow + sx * sbpp, sbpp);
      // The key is tested on the raw source value before conversion; the range is inclusive at
      // both ends.
      if (key && raw >= src.mKey.low && raw <= src.mKey.high) continue;
      if (!same) {
        uint32_t argb =
            IsPalettised(sf) ? (palette ? palette[raw & 0xFF] : 0xFF000000u) : RawToArgb(sf, raw);
        raw = ArgbToRaw(df, argb);
      }
      WriteRaw(drow + size_t(x) * dbpp, dbpp, raw);
    }
  }
  Changed(clip);
  return kOk;
}

HR TSurface::Flip() {
  if (HR hr = CheckFault(TCall::kFlip)) return hr;
  if (!mBackBuffer) return kErrInvalidArg;
  if (mLost || mBackBuffer->mLost) return kErrSurfaceLost;
  if (mLocked || mBackBuffer->mLocked) return kErrSurfaceBusy;
  // Only the storage is exchanged, so each surface keeps its description; the back buffer's
  // converted copy no longer matches its new pixels and is dropped.
  mBits.swap(mBackBuffer->mBits);
  mBackBuffer->mArgbValid = false;
  // The back buffer inherits the front's uniform state with its pixels; this surface's own flag is
  // then cleared by Changed.
  std::swap(mUniform, mBackBuffer->mUniform);
  std::swap(mUniformRaw, mBackBuffer->mUniformRaw);
  Changed(TRect{0, 0, mDesc.width, mDesc.height});
  return kOk;
}

HR TSurface::GetFlipStatus(uint32_t /*flags*/) {
  return CheckFault(TCall::kGetFlipStatus);
}

HR TSurface::SetColorKey(uint32_t flags, const TColorKey* key) {
  if (HR hr = CheckFault(TCall::kSetColorKey)) return hr;
  // Only the source-blit key is kept; any other key kind is refused.
  if (!(flags & kColorKeySrcBlt)) return kErrInvalidArg;
  if (mLost) return kErrSurfaceLost;
  mHasKey = key != nullptr;
  if (key) mKey = *key;
  return kOk;
}

bool TSurface::GetColorKey(TColorKey* out) const {
  if (mHasKey && out) *out = mKey;
  return mHasKey;
}

HR TSurface::SetPalette(std::shared_ptr<TPalette> palette) {
  if (HR hr = CheckFault(TCall::kSetPalette)) return hr;
  if (palette && !IsPalettised(Format())) return kErrInvalidArg;
  mPalette = std::move(palette);
  mArgbValid = false;
  return kOk;
}

HR TSurface::AddAttachedSurface(std::shared_ptr<TSurface> z) {
  if (HR hr = CheckFault(TCall::kAddAttachedSurface)) return hr;
  if (!z || !(z->mDesc.caps & kCapsZBuffer) || z->Width() != Width() || z->Height() != Height())
    return kErrInvalidArg;
  mZ = std::move(z);
  return kOk;
}

HR TSurface::DeleteAttachedSurface(const TSurface* z) {
  // A null z removes whatever depth surface is attached; a non-null one must be that surface.
  if (!mZ || (z && z != mZ.get())) return kErrInvalidArg;
  mZ.reset();
  return kOk;
}

std::shared_ptr<TSurface> TSurface::GetAttachedSurface(uint32_t caps) const {
  // When several caps bits are given, the back buffer wins, then the depth surface, then the next
  // mip level.
  if (caps & kCapsBackBuffer) return mBackBuffer;
  if (caps & kCapsZBuffer) return mZ;
  if (caps & kCapsMipMap) return mNextMip;
  return nullptr;
}

HR TSurface::Restore() {
  if (HR hr = CheckFault(TCall::kRestore)) return hr;
  // Pixels are zeroed only when the surface was lost; a surface that is not lost keeps its
  // contents.
  if (mLost) {
    std::fill(mBits.begin(), mBits.end(), 0);
    mLost = false;
    Changed(TRect{0, 0, mDesc.width, mDesc.height});
  }
  // Mip levels are restored as well, since MarkLost marks them with the top level; their result is
  // not checked.
  if (mNextMip) mNextMip->Restore();
  return kOk;
}

void TSurface::MarkLost() {
  mLost = true;
  if (mNextMip) mNextMip->MarkLost();
}

const uint32_t* TSurface::SampleArgb(int32_t* pitchPixels) {
  if (IsArgb32(Format())) {
    *pitchPixels = mDesc.pitch / 4;
    return reinterpret_cast<const uint32_t*>(mBits.data());
  }
  // The converted copy is rebuilt whole, only after Changed, SetPalette or a Flip has dropped it;
  // its pitch is the width.
  if (!mArgbValid) {
    mArgb.resize(size_t(mDesc.width) * mDesc.height);
    const uint32_t* pal = mPalette ? mPalette->Entries() : nullptr;
    for (int32_t y = 0; y < mDesc.height; ++y)
      RowToArgb(Format(), mBits.data() + size_t(y) * mDesc.pitch,
                mArgb.data() + size_t(y) * mDesc.width, mDesc.width, pal);
    mArgbValid = true;
  }
  *pitchPixels = mDesc.width;
  return mArgb.data();
}

void TSurface::NoteWritten(const TRect& rect) {
  Changed(rect);
}

void TSurface::Changed(const TRect& rect) {
  mArgbValid = false;
  mUniform = false;
  bool show = false;
  {
    std::lock_guard<std::mutex> lock(mDirtyMutex);
    mDirty = Union(mDirty, rect);
    // The show callback is picked inside the lock but called after it is released, so the callback
    // can call TakeDirty, which takes the same mutex.
    show = mShowHook && std::this_thread::get_id() == mShowThread;
  }
  if (show) mShowHook(*this);
}

TRect TSurface::TakeDirty() {
  std::lock_guard<std::mutex> lock(mDirtyMutex);
  // Hands over the area gathered since the last call and resets it to empty, so each change is
  // taken only once.
  TRect r = mDirty;
  mDirty = TRect{};
  return r;
}

void TSurface::SetShowHook(std::function<void(TSurface&)> hook, std::thread::id showThread) {
  std::lock_guard<std::mutex> lock(mDirtyMutex);
  mShowHook = std::move(hook);
  mShowThread = showThread;
}

}  // namespace sd
