// The interning table: chained buckets of narrow (tag 4) and wide (tag 9) strings, grown by
// doubling. A lookup matches tag, length and contents; rehashing reuses the stored hashes.
#include "tvlib/script/StringTable.h"

#include "tvlib/script/Call.h"
#include "tvlib/script/Debug.h"
#include "tvlib/script/Memory.h"

namespace tvs {

// The table stops doubling at this bucket count (keeps the count within a signed int).
constexpr int kMaxStrTableSize = 1073741822;

// Hashes at most about 32 bytes, sampled backwards from the last byte with a stride that grows
// with the length. For len 100 the step is (100 >> 5) + 1 = 4, so s[99], s[95], and so on down to
// s[3] are mixed in, 25 bytes in all. An empty string gives hash 0 and reads nothing.
uint32_t HashBytes(const char* s, size_t len) {
  uint32_t h = static_cast<uint32_t>(len);
  const size_t step = (len >> 5) + 1;
  for (size_t l = len; l >= step; l -= step)
    h ^= (h << 5) + (h >> 2) + static_cast<unsigned char>(s[l - 1]);
  return h;
}

// Same sampling as HashBytes, but over 16-bit units, so a wide string and a narrow one with the
// same units need not share a hash.
uint32_t HashUnits(const char16_t* s, size_t len) {
  uint32_t h = static_cast<uint32_t>(len);
  const size_t step = (len >> 5) + 1;
  for (size_t l = len; l >= step; l -= step) h ^= (h << 5) + (h >> 2) + s[l - 1];
  return h;
}

size_t StrSize(const TStr* s) {
  // Counts the terminator too. Wide strings take two bytes per unit, so a wide string of length 3
  // needs sizeof(TStr) + 8.
  return sizeof(TStr) + (s->IsWide() ? 2 * (static_cast<size_t>(s->len) + 1) : s->len + 1);
}

void FreeStr(lua_State* L, TStr* s) {
  // Keeps nuse equal to the number of chained strings, which Intern compares with the bucket count
  // to decide when to grow.
  G(L)->strt.nuse--;
  Free(L, s, StrSize(s));
}

// newsize must be a power of two, because buckets are chosen by masking with newsize - 1. Each
// string's stored hash is reused, so nothing is rehashed. Moving nodes to the head of their new
// chains reverses their order, which lookups do not depend on.
void ResizeStrings(lua_State* L, int newsize) {
  StringTable& tb = G(L)->strt;
  TStr** newhash = NewVector<TStr*>(L, newsize);
  for (int i = 0; i < newsize; i++) newhash[i] = nullptr;
  for (int i = 0; i < tb.size; i++) {
    GcObject* p = tb.hash[i];
    while (p) {
      GcObject* next = p->next;
      const uint32_t h1 = static_cast<TStr*>(p)->hash & static_cast<uint32_t>(newsize - 1);
      p->next = newhash[h1];
      newhash[h1] = static_cast<TStr*>(p);
      p = next;
    }
  }
  FreeVector(L, tb.hash, tb.size);
  tb.size = newsize;
  tb.hash = newhash;
}

namespace {

TStr* Intern(lua_State* L, const void* data, size_t len, int tt, uint32_t h) {
  StringTable& tb = G(L)->strt;
  // Wide strings compare and copy two bytes per unit.
  const size_t bytes = tt == kTWString ? 2 * len : len;
  for (GcObject* o = tb.hash[h & static_cast<uint32_t>(tb.size - 1)]; o; o = o->next) {
    TStr* ts = static_cast<TStr*>(o);
    // The stored hash first: strings of a chain mostly differ in it.
    if (ts->hash == h && ts->tt == tt && ts->len == len && memcmp(ts->Data(), data, bytes) == 0)
      return ts;
  }
  // The size limit applies only when the string is not already interned.
  if (len > kMaxStringSize) RunError(L, "string size overflow");
  // One extra byte (or unit) holds the terminator written below.
  const size_t total = sizeof(TStr) + bytes + (tt == kTWString ? 2 : 1);
  TStr* ts = static_cast<TStr*>(Realloc(L, nullptr, 0, total));
  ts->tt = static_cast<uint8_t>(tt);
  ts->marked = 0;
  ts->reserved = 0;
  ts->fixed = 0;
  ts->hash = h;
  ts->len = static_cast<uint32_t>(len);
  if (bytes) memcpy(ts->Data(), data, bytes);
  if (tt == kTWString)
    ts->WData()[len] = 0;
  else
    ts->Data()[len] = '\0';
  const uint32_t bucket = h & static_cast<uint32_t>(tb.size - 1);
  // A new string goes to the head of its bucket's chain.
  ts->next = tb.hash[bucket];
  tb.hash[bucket] = ts;
  tb.nuse++;
  // Doubles once there are more strings than buckets. For power-of-two sizes the last doubling is
  // from 2^28 to 2^29, since 2^29 exceeds kMaxStrTableSize / 2.
  if (tb.nuse > static_cast<uint32_t>(tb.size) && tb.size <= kMaxStrTableSize / 2)
    ResizeStrings(L, tb.size * 2);
  return ts;
}

}  // namespace

TStr* NewStr(lua_State* L, const char* s, size_t len) {
  return Intern(L, s, len, kTString, HashBytes(s, len));
}

TStr* NewWStr(lua_State* L, const char16_t* s, size_t len) {
  return Intern(L, s, len, kTWString, HashUnits(s, len));
}

// A boxed pointer (odd length) holds one pointer whatever its length says.
size_t UdataSize(const TUdata* u) {
  // Ordinary userdata lengths are always even (NewUdata rounds them up), so only a boxed pointer
  // has an odd length.
  return sizeof(TUdata) + ((u->len & 1) ? sizeof(void*) : u->len);
}

TUdata* NewUdata(lua_State* L, size_t size) {
  // Checked before rounding up, so the + 1 below cannot wrap.
  if (size >= kMaxBlockSize) RunError(L, "memory allocation error: block too big");
  // Rounds up to even, so a block of 5 gets 6 bytes and a block of 4 keeps 4. This keeps the
  // odd-length mark free for boxed pointers.
  const size_t even = (size + 1) & ~size_t{1};
  TUdata* u = static_cast<TUdata*>(Realloc(L, nullptr, 0, sizeof(TUdata) + even));
  u->tt = kTUserdata;
  u->marked = 0;
  u->len = even;
  const TValue* slot = &G(L)->typeSlots[kTUserdata];
  // The shared metatable of the userdata type applies only when that slot holds a table.
  u->metatable = slot->tt == kTTable ? TableValue(slot) : nullptr;
  // Each new userdata is pushed onto the head of the global userdata list.
  u->next = G(L)->rootudata;
  G(L)->rootudata = u;
  return u;
}

}  // namespace tvs

#include <cstdio>
#include <string>

namespace tvs {

const char* PushVFString(lua_State* L, const char* fmt, va_list args) {
  std::string out;
  for (const char* p = fmt; *p; p++) {
    // A lone '%' at the end of the format is copied as is.
    if (*p != '%' || p[1] == '\0') {
      out += *p;
      continue;
    }
    char buf[64];
    switch (*++p) {
      case 's': {
        const char* s = va_arg(args, const char*);
        out += s ? s : "(null)";
        break;
      }
      case 'd':
        out += std::to_string(va_arg(args, int));
        break;
      case 'c':
        out += static_cast<char>(va_arg(args, int));
        break;
      case 'f': {
        // The 64-byte buf is shared by %f and %p.
        const int n = FormatNumber(va_arg(args, double), buf);
        out.append(buf, static_cast<size_t>(n));
        break;
      }
      case 'p': {
        const int n = std::snprintf(buf, sizeof buf, "%p", va_arg(args, void*));
        out.append(buf, static_cast<size_t>(n));
        break;
      }
      default:
        out += *p;
        break;  // "%%" and unknown options give the character
    }
  }
  // The result is interned and left on the stack. The returned pointer is the interned string's
  // own data, not the local std::string's.
  TStr* s = NewStr(L, out.data(), out.size());
  SetGc(L->top, s, kTString);
  IncrTop(L);
  return s->Data();
}

const char* PushFString(lua_State* L, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const char* s = PushVFString(L, fmt, args);
  va_end(args);
  return s;
}

}  // namespace tvs
