// The front-end screens' shared parts: literal names.
#include "game/frontend/ScreenParts.h"

#include <string>

TString LiteralMarkup(const TString& text) {
  std::string out;
  for (int i = 0; i < text.Length(); ++i) {
    const char c = text.c_str()[i];
    if (c == '<' || c == '\\') out += '\\';
    out += c;
  }
  return TString(out.data(), static_cast<int>(out.size()));
}
