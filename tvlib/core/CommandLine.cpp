// Making the command line from the arguments and reading the host window from it.
#include "tvlib/core/CommandLine.h"

#include <cctype>

const char* ParseHostWindowId(const TString& commandLine, uint64_t* id) {
  *id = 0;
  const int at = commandLine.Find("-wnd=");
  if (at < 0) return "no -wnd= switch";
  const auto* text = reinterpret_cast<const unsigned char*>(commandLine.c_str() + at + 5);
  while (*text == ' ' || *text == '\t') text++;
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && std::isxdigit(text[2])) text += 2;
  if (!std::isxdigit(*text)) return "not a hexadecimal window id";
  for (; std::isxdigit(*text); text++) {
    const int digit = std::isdigit(*text) ? *text - '0' : std::tolower(*text) - 'a' + 10;
    *id = *id * 16 + static_cast<uint64_t>(digit);
    if (*id > 0xffffffffu) return "too large for a window id";
  }
  if (*id == 0) return "window 0 is no window";
  return nullptr;
}

TString MakeCommandLine(int argc, char** argv) {
  TString line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += " ";
    line += argv[i];
  }
  return line;
}
