// Fuzz target: bytes read as the page's six parameters (parted by NULs, the first four bytes
// the control's window), which the control makes into the game's command line and arguments.
// The game, joining its arguments, must read back the very line, find the control's window in
// it, and read its switches and options from it; the page's texts must leave the engine's
// switches as a page with MSN alone leaves them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzLog.h"
#include "tvlib/core/CommandLine.h"
#include "tvlib/core/TSettings.h"
#include "webcontrol/GameCommandLine.h"
#include "webcontrol/PageParams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetFuzzLog("page_command_line");
  if (size < 4) return 0;
  const unsigned long window = static_cast<unsigned long>(data[0]) | data[1] << 8 | data[2] << 16 |
                               static_cast<unsigned long>(data[3]) << 24;
  const std::string rest(reinterpret_cast<const char*>(data + 4), size - 4);
  std::vector<std::string> values;
  for (size_t start = 0; values.size() < kPageParamNames.size();) {
    const size_t end = rest.find('\0', start);
    values.push_back(rest.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::vector<fv_param> params;
  for (size_t i = 0; i < values.size(); ++i)
    params.push_back({kPageParamNames[i], values[i].c_str(), values[i].size()});
  TPageParams page;
  page.Load(params.data(), params.size());
  const std::string line = BuildGameCommandLine(page, window, "/usr/bin/pagehost");
  std::vector<std::string> args = SplitCommandLine(line);
  if (args.empty() || args[0] != kGameProgramName) std::abort();
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  const TString joined = MakeCommandLine(static_cast<int>(argv.size()), argv.data());
  if (std::string(kGameProgramName) + " " + joined.c_str() != line) std::abort();
  uint64_t id = 0;
  const char* problem = ParseHostWindowId(joined, &id);
  if (window != 0 && (problem || id != window)) std::abort();
  TPageParams msnAlone;
  const size_t msn = static_cast<size_t>(
      std::find_if(kPageParamNames.begin(), kPageParamNames.end(),
                   [](const char* name) { return std::string(name) == "MSN"; }) -
      kPageParamNames.begin());
  if (values.size() > msn) msnAlone.Load(&params[msn], 1);
  const std::string expected = BuildGameCommandLine(msnAlone, window, "/usr/bin/pagehost");
  if (!(ReadEngineSwitches(joined) == ReadEngineSwitches(expected.c_str()))) std::abort();
  TSettings settings;
  settings.ParseOptions(joined);
  return 0;
}
