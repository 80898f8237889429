// Feeds arbitrary bytes to the asset package directory reader and checks that every entry it
// accepts, name and bytes, lies inside the package.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/fuzz/FuzzLog.h"
#include "tvlib/core/PackageFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetFuzzLog("package_reader");
  // An exact-size copy, so a read one byte past the package is reported.
  std::vector<unsigned char> bytes(data, data + size);
  std::vector<TPackageEntry> entries;
  ReadPackageDirectory(bytes.data(), bytes.size(), "fuzz", &entries);
  const auto* begin = reinterpret_cast<const char*>(bytes.data());
  const auto* end = begin + bytes.size();
  for (const TPackageEntry& entry : entries) {
    const bool nameInside =
        entry.name.data() >= begin && entry.name.data() + entry.name.size() <= end;
    const bool bytesInside =
        entry.offset <= bytes.size() && entry.size <= bytes.size() - entry.offset;
    if (!nameInside || !bytesInside) std::abort();
  }
  return 0;
}
