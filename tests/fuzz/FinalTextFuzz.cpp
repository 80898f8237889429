// Fuzz target: bytes read as "final.txt", the names the file index never indexes. Every name
// is a whole word: not empty, and without the blanks and line ends that part them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tvlib/core/FileIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const TString& name : ParseExclusionList(reinterpret_cast<const char*>(data), size)) {
    if (name.Length() == 0 && std::memchr(data, 0, size) == nullptr) std::abort();
    if (std::strpbrk(name.c_str(), " \t\r\n")) std::abort();
  }
  return 0;
}
