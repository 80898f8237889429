// Reading one entry of a mapped asset package.
#include "tvlib/core/TFlatFileMap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/PackageReader.h"

namespace {

// Reads the decimal number at `text`; false unless digits are there and it fits `limit`.
bool ReadNumber(const char* text, long long limit, long long* value) {
  // strtoll skips leading blanks and stops at the first non-digit, so "12:40,8" reads 12; a minus
  // sign fails the n < 0 test, and an overflowing number saturates above any limit used here.
  char* end = nullptr;
  long long n = std::strtoll(text, &end, 10);
  if (end == text || n < 0 || n > limit) return false;
  *value = n;
  return true;
}

}  // namespace

bool TFlatFileMap::Open(const TString& handle, int mode) {
  Close();
  const char* text = handle.c_str();
  long long slot = 0;
  // The slot runs from after the '@' up to the colon: "@3:100,50" names slot 3.
  if (text[0] != '@' || !ReadNumber(text + 1, INT32_MAX, &slot)) return false;
  std::shared_ptr<const TFileMapData> data = GetPackageData(static_cast<int>(slot));
  if (!data) return false;
  if (!data->GetBase()) {
    DebugLog("error reading %s from flat file", text);
    return false;
  }
  const char* colon = std::strchr(text, ':');
  // The comma is looked for only after the colon, and the offset parse stops at it, so "@3:100,50"
  // gives offset 100 and size 50.
  const char* comma = colon ? std::strchr(colon, ',') : nullptr;
  long long offset = 0, size = 0;
  if (!comma || !ReadNumber(colon + 1, INT32_MAX, &offset) ||
      !ReadNumber(comma + 1, INT32_MAX, &size))
    return false;
  // Each value is at most INT32_MAX, so the sum cannot overflow; offset 100 with size 50 in a
  // 120-byte package is refused.
  if (static_cast<unsigned long long>(offset + size) > data->GetSize()) {
    DebugLog("error reading %s from flat file", text);
    return false;
  }
  mData = std::move(data);
  mBase = mData->GetBase() + offset;
  mMode = NormalizeFileMode(mode);
  mSize = static_cast<int>(size);
  mPosition = 0;
  return true;
}

int TFlatFileMap::Close() {
  mData.reset();
  mBase = nullptr;
  mSize = 0;
  mPosition = 0;
  return 0;
}

void TFlatFileMap::Seek(int offset, int whence) {
  long long position = whence == kSeekCurrent ? static_cast<long long>(mPosition) + offset
                       : whence == kSeekEnd   ? static_cast<long long>(mSize) + offset
                                              : offset;
  // A position before the start or past the end lands on the end.
  mPosition = position < 0 || position > mSize ? mSize : static_cast<int>(position);
}

int TFlatFileMap::Read(void* buffer, int count) {
  if (!mBase || !buffer || count <= 0) return 0;
  // Clamped to what is left: with mSize 10 at position 7, a request for 5 reads 3.
  if (count > mSize - mPosition) count = mSize - mPosition;
  auto* out = static_cast<unsigned char*>(buffer);
  // Text mode drops carriage returns, so fewer bytes can be stored than are consumed: the bytes a,
  // CR, LF, b give a, LF, b and a result of 3.
  if (mMode == kFileReadText) {
    int stored = 0;
    while (stored < count && mPosition < mSize) {
      unsigned char c = mBase[mPosition++];
      if (c != '\r') out[stored++] = c;
    }
    return stored;
  }
  std::memcpy(out, mBase + mPosition, static_cast<size_t>(count));
  mPosition += count;
  return count;
}
