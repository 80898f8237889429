// Fuzz target: bytes read as what a player types and pastes into a text entry: the first byte
// its length limit, then keys (typed characters, Backspace, the caret keys) and pastes of
// any bytes. After every step the text is UTF-8 of at most the limit's characters, all of
// them ones the fonts show, and the caret stands at the start of a character.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/FuzzLog.h"
#include "tvlib/ui/TTextEdit.h"

namespace {

// The caret keys' virtual key codes.
constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;

// The number of characters of well-formed UTF-8 whose characters are all Latin-1, or -1.
int Latin1Characters(const std::string& text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++count) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7F) return -1;
      ++i;
    } else if (c == 0xC2 || c == 0xC3) {
      // U+00A0 to U+00FF: the C1 controls below are never typed.
      const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
      if ((next & 0xC0) != 0x80 || (c == 0xC2 && next < 0xA0)) return -1;
      i += 2;
    } else {
      return -1;
    }
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetFuzzLog("typed_text");
  if (size == 0) return 0;
  TTextEdit edit;
  edit.SetMaxLength(data[0] % 40);
  for (size_t i = 1; i < size; ++i) {
    const uint8_t op = data[i];
    if (op == 0xF0 && i + 1 < size) {  // a paste of the next n bytes
      const size_t n = std::min<size_t>(data[i + 1], size - i - 2);
      edit.Paste(TString(reinterpret_cast<const char*>(data + i + 2), static_cast<int>(n)));
      i += 1 + n;
    } else if (op == 0xF1) {
      edit.OnKeyDown(kKeyLeft, 0);
    } else if (op == 0xF2) {
      edit.OnKeyDown(kKeyRight, 0);
    } else {
      edit.OnChar(op == 0xF3 ? 8 : static_cast<int8_t>(op));
    }
    const std::string text = edit.GetText().c_str();
    const int characters = Latin1Characters(text);
    if (characters < 0 || characters > edit.GetMaxLength()) std::abort();
    const int caret = edit.GetCaret();
    if (caret < 0 || caret > static_cast<int>(text.size())) std::abort();
    if (caret < static_cast<int>(text.size()) &&
        (static_cast<unsigned char>(text[static_cast<size_t>(caret)]) & 0xC0) == 0x80)
      std::abort();
  }
  return 0;
}
