// The character classes of script sources and of the texts scripts turn into numbers: ASCII
// only, whatever the C library's locale, so a script reads the same everywhere.
#pragma once

namespace tvs {

inline bool IsSpace(int c) {
  return c == ' ' || (c >= 9 && c <= 13);
}
inline bool IsAlpha(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
inline bool IsDigit(int c) {
  return c >= '0' && c <= '9';
}
// The value of a hexadecimal digit, -1 for any other character.
inline int HexDigit(int c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace tvs
