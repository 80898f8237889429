// Base64 encoding and decoding.
#include "tvlib/core/Base64.h"

#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr char kPad = '=';

// Maps one character to its six-bit value. The pad and any character outside the alphabet read as
// 0, so decoding never fails.
uint32_t SixBits(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint32_t>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<uint32_t>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 0;  // the pad and anything unknown
}

}  // namespace

// Each started group of three bytes becomes four characters: n = 5 gives (5 + 2) / 3 * 4 = 8.
int Base64EncodedSize(int n) {
  return n <= 0 ? 0 : (n + 2) / 3 * 4;
}

int Base64Encode(char* out, const void* bytes, int n) {
  auto* in = static_cast<const unsigned char*>(bytes);
  int written = 0;
  for (int i = 0; i < n; i += 3) {
    int left = n - i;
    // Up to three bytes are packed big-endian into 24 bits, and missing bytes stay zero. For
    // example, bytes 0x4D 0x61 give the group 0x4D6100, which is read six bits at a time from the
    // top.
    uint32_t group = static_cast<uint32_t>(in[i]) << 16;
    if (left > 1) group |= static_cast<uint32_t>(in[i + 1]) << 8;
    if (left > 2) group |= in[i + 2];
    out[written++] = kAlphabet[group >> 18];
    out[written++] = kAlphabet[(group >> 12) & 63];
    // With one byte left, only two characters carry bits and two pads follow. With two bytes left,
    // three characters carry bits and one pad follows.
    out[written++] = left > 1 ? kAlphabet[(group >> 6) & 63] : kPad;
    out[written++] = left > 2 ? kAlphabet[group & 63] : kPad;
  }
  return written;
}

int Base64DecodedSize(int n) {
  return n <= 0 ? 0 : (n + 3) / 4 * 3;
}

int Base64Decode(void* out, const char* text, int n) {
  auto* bytes = static_cast<unsigned char*>(out);
  int produced = 0;
  for (int i = 0; i < n; i += 4) {
    char c[4];
    // A short final group is filled with pads, so it decodes as if the text had been padded.
    for (int k = 0; k < 4; ++k) c[k] = i + k < n ? text[i + k] : kPad;
    uint32_t group = SixBits(c[0]) << 18 | SixBits(c[1]) << 12 | SixBits(c[2]) << 6 | SixBits(c[3]);
    int count = 3;
    // A pad in the fourth place leaves two bytes, and pads in the third and fourth places leave
    // one. The first byte is always written.
    if (c[3] == kPad) count = c[2] == kPad ? 1 : 2;
    bytes[produced] = static_cast<unsigned char>(group >> 16);
    if (count > 1) bytes[produced + 1] = static_cast<unsigned char>(group >> 8);
    if (count > 2) bytes[produced + 2] = static_cast<unsigned char>(group);
    produced += count;
  }
  return produced;
}
