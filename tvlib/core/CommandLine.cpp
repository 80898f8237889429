// Making the command line from the arguments and reading the engine's switches, values and
// host window from it.
#include "tvlib/core/CommandLine.h"

#include <cctype>
#include <string>

namespace {

// Answers the value of a hexadecimal digit in either case, or -1 for any other byte. The callers
// use -1 both to stop reading and as the sign that there is no escape.
int HexDigitValue(unsigned char c) {
  if (std::isdigit(c)) return c - '0';
  return std::isxdigit(c) ? std::tolower(c) - 'a' + 10 : -1;
}

}  // namespace

// Each flag is a substring test over the whole line, so a switch counts wherever it appears, even
// inside a longer word.
TEngineSwitches ReadEngineSwitches(const TString& commandLine) {
  TEngineSwitches switches;
  switches.hostWindow = commandLine.Find("-wnd=") >= 0;
  switches.cheat = commandLine.Find("--cheat") >= 0;
  switches.multiple = commandLine.Find("--multiple") >= 0;
  switches.screensaver = commandLine.Find("screensaver") >= 0;
  switches.msn = commandLine.Find("-msn") >= 0;
  switches.pq = commandLine.Find("-pq=") >= 0;
  switches.harnessTest = commandLine.Find("--axtest") >= 0;
  if (const int at = commandLine.Find("-host="); at >= 0) {
    // Skips the six characters of "-host=". The value runs to the next blank, or to the end of the
    // line when find answers npos and substr takes the rest.
    const std::string rest = commandLine.c_str() + at + 6;
    switches.hostProgram = DecodeCommandLineValue(rest.substr(0, rest.find(' ')).c_str());
  }
  return switches;
}

TString DecodeCommandLineValue(const TString& value) {
  const char* text = value.c_str();
  const auto length = static_cast<size_t>(value.Length());
  std::string decoded;
  decoded.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    // An escape needs two more characters within the text. A "%4" at the end, or "%G1", is copied
    // byte by byte as it stands.
    const int high = text[i] == '%' && i + 2 < length ? HexDigitValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexDigitValue(text[i + 2]) : -1;
    if (low < 0) {
      decoded.push_back(text[i]);
      continue;
    }
    // "%2F" gives the byte 0x2F, and the loop then steps past its two digits.
    decoded.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return TString(decoded.data(), static_cast<int>(decoded.size()));
}

const char* ParseHostWindowId(const TString& commandLine, uint64_t* id) {
  *id = 0;
  const int at = commandLine.Find("-wnd=");
  if (at < 0) return "no -wnd= switch";
  const auto* text = reinterpret_cast<const unsigned char*>(commandLine.c_str() + at + 5);
  while (*text == ' ' || *text == '\t') text++;
  // The "0x" is skipped only when a hexadecimal digit follows it. So "-wnd=0x" alone reads the 0
  // as the id and answers that window 0 is no window.
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && std::isxdigit(text[2])) text += 2;
  if (!std::isxdigit(*text)) return "not a hexadecimal window id";
  for (; std::isxdigit(*text); text++) {
    *id = *id * 16 + static_cast<uint64_t>(HexDigitValue(*text));
    // The limit is checked after each digit, so at most nine digits are read. For example,
    // "-wnd=1A2" gives 0x1A2, which is 418.
    if (*id > 0xffffffffu) return "too large for a window id";
  }
  if (*id == 0) return "window 0 is no window";
  return nullptr;
}

TString MakeCommandLine(int argc, char** argv) {
  TString line;
  // The loop starts at 1, leaving out the program's own name. With no arguments the line is empty.
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += " ";
    line += argv[i];
  }
  return line;
}
