// The asset package format's header and directory records.
#include "tvlib/core/PackageFormat.h"

#include <cstring>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/LittleEndian.h"

namespace {

// Bad entries logged one by one; the rest are only counted, so a package of a million bad
// entries costs one log line more, not a million.
constexpr uint32_t kBadEntriesLogged = 8;

}  // namespace

TPackageDirectory ReadPackageDirectory(const unsigned char* bytes, size_t size, const char* path,
                                       std::vector<TPackageEntry>* entries) {
  entries->clear();
  // A null buffer, fewer than 8 bytes or the wrong magic means there are no entries at all.
  if (!bytes || size < kPackageHeaderSize || std::memcmp(bytes, kPackageMagic, 4) != 0) {
    DebugLog("Not an asset package: %s", path);
    return TPackageDirectory::kNotAPackage;
  }
  // The count is not trusted: the loop stops as soon as the bytes run out, so a huge count cannot
  // cause reads past `size`.
  uint32_t count = ReadLe32(bytes + 4);
  size_t position = kPackageHeaderSize;
  uint32_t bad = 0;
  bool cutShort = false;
  for (uint32_t i = 0; i < count; ++i) {
    // The length byte is read only inside the buffer; outside it, 0 is used and the check below
    // ends the loop.
    size_t nameLength = position < size ? bytes[position] : 0;
    // The check subtracts rather than adds so it cannot wrap; at position 8 with a 5-byte name,
    // the entry needs 14 bytes, so `size` must be at least 22.
    if (position >= size || size - position < 1 + nameLength + 8) {
      DebugLog("Package %s: the directory ends after %u of its %u entries", path, i, count);
      cutShort = true;
      break;
    }
    const char* name = reinterpret_cast<const char*>(bytes + position + 1);
    uint32_t offset = ReadLe32(bytes + position + 1 + nameLength);
    uint32_t length = ReadLe32(bytes + position + 5 + nameLength);
    position += 1 + nameLength + 8;
    // The position has already moved past a bad entry, so the entries after it still parse.
    if (nameLength == 0 || std::memchr(name, 0, nameLength)) {
      if (++bad <= kBadEntriesLogged) DebugLog("Package %s: entry %u has no usable name", path, i);
      continue;
    }
    // The sum is taken in 64 bits so it cannot wrap; offset 100 with length 50 in a 120-byte
    // package ends at 150 and is skipped.
    if (offset > kPackageMaxSize || length > kPackageMaxSize ||
        static_cast<uint64_t>(offset) + length > size) {
      if (++bad <= kBadEntriesLogged)
        DebugLog("Package %s: entry %.*s lies outside the file", path, static_cast<int>(nameLength),
                 name);
      continue;
    }
    // The name views the caller's bytes and stays valid only while they do.
    entries->push_back({std::string_view(name, nameLength), offset, length});
  }
  if (bad > kBadEntriesLogged)
    DebugLog("Package %s: %u bad entries skipped in all, %u of them not logged", path, bad,
             bad - kBadEntriesLogged);
  return cutShort || bad > 0 ? TPackageDirectory::kDamaged : TPackageDirectory::kWhole;
}
