// Building and splitting the game's command line.
#include "webcontrol/GameCommandLine.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

// Every byte except capital letters, digits and the characters in `keep` becomes "%" and two
// upper-case hex digits: "a b" gives "%61%20%62".
std::string GameValue(std::string_view text, std::string_view keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string value;
  for (char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || keep.find(c) != keep.npos) {
      value += c;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    value += '%';
    value += kHex[byte >> 4];
    value += kHex[byte & 15];
  }
  return value;
}

std::string BuildGameCommandLine(const TPageParams& params, unsigned long window,
                                 const std::string& hostProgram) {
  char windowSwitch[32];
  // The window id is written in hex: 0x3a00007 gives "-wnd=3a00007".
  std::snprintf(windowSwitch, sizeof windowSwitch, "-wnd=%lx", window);
  std::string line = std::string(kGameProgramName) + " " + windowSwitch;
  auto add = [&](TPageParam param, const char* before, std::string_view keep = {}) {
    const std::string& text = params.Get(param);
    // Empty parameters add nothing. Spaces are encoded unless `keep` holds them, and no caller
    // here passes one, so SplitCommandLine splits only at the separators added here.
    if (!text.empty()) line += before + GameValue(text, keep);
  };
  add(TPageParam::DownloadUrl, " -url=");
  add(TPageParam::Options, " -options=", "=&");  // the pairs' own marks
  add(TPageParam::AnonymousScores, " -anon ");
  add(TPageParam::HideLogos, " -hidelogo ");
  add(TPageParam::GameData, " ");
  // A non-empty MSN parameter replaces the -host switch with -msn.
  if (!params.Get(TPageParam::MSN).empty())
    line += " -msn";
  else
    line += " -host=" + GameValue(hostProgram);
  return line;
}

std::vector<std::string> SplitCommandLine(const std::string& line) {
  // The list starts with one empty argument and each space opens a new one, so "a  b" gives "a",
  // "", "b", and an empty line gives one empty argument.
  std::vector<std::string> arguments(1);
  for (char c : line) {
    if (c == ' ')
      arguments.emplace_back();
    else
      arguments.back() += c;
  }
  return arguments;
}

std::string GetHostProgramPath() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink does not add a terminator; a result that fills the buffer may be cut, so it gives an
  // empty path, as an error does.
  if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return {};
  return std::string(path, static_cast<size_t>(length));
}
