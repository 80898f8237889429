// Reading ZXML documents within their bounds.
#include "tvlib/core/Zxml.h"

#include <zlib.h>

#include <cstring>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/LittleEndian.h"

// A null pointer or fewer than four bytes is never taken for ZXML, so memcmp reads only inside the
// buffer.
bool IsZxml(const void* bytes, size_t size) {
  return bytes && size >= 4 && std::memcmp(bytes, kZxmlMagic, 4) == 0;
}

bool InflateZxml(const void* bytes, size_t size, const char* what, std::string* plain) {
  plain->clear();
  auto* p = static_cast<const unsigned char*>(bytes);
  // Both checks come before either length is read: the lengths sit at offsets 4 and 8, and fewer
  // than 12 bytes cannot hold them.
  if (!IsZxml(bytes, size) || size < kZxmlHeaderSize) {
    DebugLog("ZXML %s: the header is cut short", what);
    return false;
  }
  uint32_t packed = ReadLe32(p + 4);
  uint32_t length = ReadLe32(p + 8);
  // Size is at least 12 here, so the subtraction cannot wrap. The compressed part must lie inside
  // the bytes, and the plain length is capped before resize takes any memory.
  if (packed > size - kZxmlHeaderSize || length > kZxmlMaxPlainLength) {
    DebugLog("ZXML %s: lengths %u and %u do not fit the document", what, packed, length);
    return false;
  }
  plain->resize(length);
  uLongf produced = length;
  int result =
      uncompress(reinterpret_cast<Bytef*>(plain->data()), &produced, p + kZxmlHeaderSize, packed);
  if (result != Z_OK) {
    DebugLog("ZXML %s: inflating failed (zlib %d)", what, result);
    plain->clear();
    return false;
  }
  // Uncompress leaves produced at the number of bytes it actually wrote, which may be fewer than
  // the header's length.
  plain->resize(produced);
  return true;
}
