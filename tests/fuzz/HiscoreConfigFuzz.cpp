// Fuzz target: bytes read as "hiscore.xml", the hiscore service's language and default error
// text, then used as the service uses them: the language in a request's query.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzLog.h"
#include "tvlib/hiscore/THiscoreState.h"
#include "tvlib/hiscore/TSimpleHttp.h"
#include "tvlib/hiscore/TTvHiscores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetFuzzLog("hiscore_config");
  const THiscoreConfig config = ParseHiscoreConfig(reinterpret_cast<const char*>(data), size);
  char buffer[64];
  CopyHiscoreText(config.defaultError, buffer, sizeof buffer);
  TSimpleHttp::UrlEncode(config.language.c_str());
  return 0;
}
