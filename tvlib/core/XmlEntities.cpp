// Decoding and encoding the XML character references.
#include "tvlib/core/XmlEntities.h"

namespace {

struct TNamedEntity {
  std::string_view name;  // between "&" and ";" included
  char value;
};
// Each name includes its ";", so "&amp" without it is not decoded.
constexpr TNamedEntity kNamedEntities[] = {
    {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};

// Decodes the reference at text[i] ("&..."); gives its length, or 0 when there is none.
size_t DecodeOne(std::string_view text, size_t i, char* value) {
  std::string_view rest = text.substr(i + 1);
  for (const TNamedEntity& entity : kNamedEntities) {
    if (rest.substr(0, entity.name.size()) == entity.name) {
      *value = entity.value;
      return 1 + entity.name.size();
    }
  }
  if (rest.empty() || rest[0] != '#') return 0;
  size_t k = 1;
  unsigned code = 0;
  // The code is masked to 16 bits after each digit, so a long digit run cannot overflow; "&#321;"
  // gives 321 and then the byte 65.
  while (k < rest.size() && rest[k] >= '0' && rest[k] <= '9')
    code =
        (code * 10 + static_cast<unsigned>(rest[k++] - '0')) & 0xffff;  // only the low byte is kept
  // No digits (as in "&#;" or hexadecimal "&#x41;") or no closing ";" means no reference, and the
  // text is kept as written. For "&#65;" the length is 5.
  if (k == 1 || k >= rest.size() || rest[k] != ';') return 0;
  *value = static_cast<char>(code & 0xff);
  return 1 + k + 1;
}

}  // namespace

std::string DecodeXmlEntities(std::string_view text, bool* firstFromEntity) {
  std::string out;
  out.reserve(text.size());
  if (firstFromEntity) *firstFromEntity = false;
  for (size_t i = 0; i < text.size();) {
    char value;
    size_t length = text[i] == '&' ? DecodeOne(text, i, &value) : 0;
    if (length) {
      // Only a reference that produces the first output byte sets the flag.
      if (out.empty() && firstFromEntity) *firstFromEntity = true;
      out.push_back(value);
      i += length;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

void AppendEscapedXml(std::string* out, std::string_view text) {
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        *out += "&amp;";
        break;
      case '<':
        *out += "&lt;";
        break;
      case '>':
        *out += "&gt;";
        break;
      case '"':
        *out += "&quot;";
        break;
      case '\'':
        *out += "&apos;";
        break;
      default:
        // Each byte is escaped on its own, so a two-byte UTF-8 character becomes two "&#N;"
        // references, which the decoder turns back into the same bytes.
        if (byte < 32 || byte >= 128)
          *out += "&#" + std::to_string(byte) + ";";
        else
          out->push_back(c);
    }
  }
}
