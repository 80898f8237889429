// The string library: len, sub, lower, upper, char, rep, byte, dump and format (with the
// options B, Q and b<letter>), the pattern functions and the byte-level additions. Opening it
// makes the `string' table the per-type table of strings, so ("x"):upper() works.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "tvlib/script/AuxLib.h"
#include "tvlib/script/LibStringParts.h"
#include "tvlib/script/Libs.h"
#include "tvlib/script/Object.h"

namespace {

// Pushes the byte count, so embedded zero bytes are counted like any other byte.
int Len(lua_State* L) {
  size_t l;
  luaL_checklstring(L, 1, &l);
  lua_pushnumber(L, static_cast<lua_Number>(l));
  return 1;
}

// Positions go through PosRelative, then start is raised to 1 and end lowered to the length. For
// "hello" with 2 and 10, end becomes 5 and the result is "ello". A start past the end gives the
// empty string.
int Sub(lua_State* L) {
  size_t l;
  const char* s = luaL_checklstring(L, 1, &l);
  long long start = PosRelative(luaL_checkint(L, 2), l);
  long long end = PosRelative(luaL_optint(L, 3, -1), l);
  if (start < 1) start = 1;
  if (end > static_cast<long long>(l)) end = static_cast<long long>(l);
  if (start <= end)
    lua_pushlstring(L, s + start - 1, static_cast<size_t>(end - start + 1));
  else
    lua_pushlstring(L, "", 0);
  return 1;
}

// Applies F to each byte of a copy. Each byte is widened through unsigned char because the
// <cctype> functions take only unsigned char values or EOF, and a negative char would fall outside
// that range.
template <int (*F)(int)>
int MapChars(lua_State* L) {
  size_t l;
  const char* s = luaL_checklstring(L, 1, &l);
  std::string out(s, l);
  for (char& c : out) c = static_cast<char>(F(static_cast<unsigned char>(c)));
  lua_pushlstring(L, out.data(), out.size());
  return 1;
}

// The result is sized before anything is copied and built in one block taken through the
// state's allocator, so a size the allocator refuses fails at once.
int Rep(lua_State* L) {
  size_t l;
  const char* s = luaL_checklstring(L, 1, &l);
  const int n = luaL_checkint(L, 2);
  if (n <= 0 || l == 0) {
    lua_pushlstring(L, "", 0);
    return 1;
  }
  // The test divides instead of multiplying, so l * n cannot wrap around before it is compared
  // with kMaxStringSize.
  if (l > tvs::kMaxStringSize / static_cast<size_t>(n)) luaL_error(L, "string size overflow");
  const size_t total = l * static_cast<size_t>(n);
  // A short result is built on the native stack, a longer one in a userdata the collector takes.
  char shortResult[LUAL_BUFFERSIZE];
  char* out =
      total <= sizeof shortResult ? shortResult : static_cast<char*>(lua_newuserdata(L, total));
  std::memcpy(out, s, l);
  // Each pass doubles the filled prefix. For l = 3 and n = 5 (total 15), the copies are 3, 3 and 6
  // bytes, then only the 3 bytes left, and the loop ends at done = 24.
  for (size_t done = l; done < total; done *= 2)
    std::memcpy(out + done, out, done <= total - done ? done : total - done);
  lua_pushlstring(L, out, total);
  return 1;
}

int Byte(lua_State* L) {
  size_t l;
  const char* s = luaL_checklstring(L, 1, &l);
  const int pos = PosRelative(luaL_optint(L, 2, 1), l);
  // Positions outside 1..l, which includes every position in an empty string, return no values at
  // all rather than nil.
  if (pos <= 0 || static_cast<size_t>(pos) > l) return 0;
  lua_pushnumber(L, static_cast<unsigned char>(s[pos - 1]));
  return 1;
}

int Char(lua_State* L) {
  const int n = lua_gettop(L);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (int i = 1; i <= n; i++) {
    const int c = luaL_checkint(L, i);
    // Rejects values outside 0..255: 256 narrows to 0 and -1 to 255, and neither equals the
    // original.
    luaL_argcheck(L, static_cast<unsigned char>(c) == c, i, "invalid value");
    luaL_putchar(&b, static_cast<char>(c));
  }
  luaL_pushresult(&b);
  return 1;
}

// Appends each chunk lua_dump hands over to the buffer passed as B, and never reports a failure.
int DumpWriter(lua_State* L, const void* b, size_t size, void* B) {
  (void)L;
  luaL_addlstring(static_cast<luaL_Buffer*>(B), static_cast<const char*>(b), size);
  return 1;
}

int Dump(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  // Drops extra arguments so that the function is on top of the stack, which is where lua_dump
  // takes it from.
  lua_settop(L, 1);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  if (!lua_dump(L, DumpWriter, &b)) luaL_error(L, "unable to dump given function");
  luaL_pushresult(&b);
  return 1;
}

// --- format ---

constexpr size_t kMaxFormat = 20;  // one conversion spec with its flags, width, precision
constexpr size_t kMaxItem = 512;   // one formatted number

// The quoted form of option q: a string the lexer reads back.
void AddQuoted(lua_State* L, luaL_Buffer* b, int arg) {
  size_t l;
  const char* s = luaL_checklstring(L, arg, &l);
  luaL_putchar(b, '"');
  for (size_t i = 0; i < l; i++) {
    switch (s[i]) {
      case '"':
      case '\\':
      // A newline is written as a backslash followed by the newline itself, while \r and the zero
      // byte are written as escape sequences.
      case '\n':
        luaL_putchar(b, '\\');
        luaL_putchar(b, s[i]);
        break;
      case '\r':
        luaL_addlstring(b, "\\r", 2);
        break;
      case '\0':
        luaL_addlstring(b, "\\000", 4);
        break;
      default:
        luaL_putchar(b, s[i]);
        break;
    }
  }
  luaL_putchar(b, '"');
}

// The source form of option Q: escapes for control characters, \x for the unprintable; wide
// strings as L"...".
void AddSourceQuoted(lua_State* L, luaL_Buffer* b, int arg) {
  const bool wide = lua_type(L, arg) == LUA_TWSTRING;
  if (!wide && lua_type(L, arg) != LUA_TSTRING) luaL_typerror(L, arg, "string");
  const size_t n = lua_strlen(L, arg);
  const char16_t* w = wide ? lua_towstring(L, arg) : nullptr;
  const char* s = wide ? nullptr : lua_tostring(L, arg);
  if (wide) luaL_putchar(b, 'L');
  luaL_putchar(b, '"');
  for (size_t i = 0; i < n; i++) {
    const unsigned c = wide ? w[i] : static_cast<unsigned char>(s[i]);
    static const char kEscapes[] = "abtnvfr";
    char item[8];
    // Bytes 7 to 13 index kEscapes by offset: 7 gives \a, 9 gives \t and 13 gives \r.
    if (c >= 7 && c <= 13) {
      item[0] = '\\';
      item[1] = kEscapes[c - 7];
      luaL_addlstring(b, item, 2);
    } else if (c == '"' || c == '\\') {
      luaL_putchar(b, '\\');
      luaL_putchar(b, static_cast<char>(c));
    } else if (c < 256 && std::isprint(static_cast<int>(c))) {
      luaL_putchar(b, static_cast<char>(c));
    } else {
      luaL_addlstring(
          b, item,
          static_cast<size_t>(std::snprintf(item, sizeof item, wide ? "\\x%04x" : "\\x%02x", c)));
    }
  }
  luaL_putchar(b, '"');
}

void AddLittleEndian(luaL_Buffer* b, uint64_t v, int bytes) {
  // Writes the lowest bytes of v, least significant first: v = 258 with 2 bytes gives 0x02, then
  // 0x01.
  for (int i = 0; i < bytes; i++) luaL_putchar(b, static_cast<char>(v >> (8 * i)));
}

// Option b<letter>: the raw bytes of a number.
void AddRaw(lua_State* L, luaL_Buffer* b, int arg, char letter) {
  const lua_Number d = luaL_checknumber(L, arg);
  uint64_t bits;
  // F copies the double's bit pattern and f first narrows to float. d, w and b keep the low 4, 2
  // and 1 bytes of the integer conversion. Any other letter writes nothing, although the argument
  // has still been consumed.
  switch (letter) {
    case 'F':
      std::memcpy(&bits, &d, 8);
      AddLittleEndian(b, bits, 8);
      break;
    case 'f': {
      const float f = static_cast<float>(d);
      uint32_t fb;
      std::memcpy(&fb, &f, 4);
      AddLittleEndian(b, fb, 4);
      break;
    }
    case 'd':
      AddLittleEndian(b, static_cast<uint64_t>(tvs::NumberToInt64(d)), 4);
      break;
    case 'w':
      AddLittleEndian(b, static_cast<uint64_t>(tvs::NumberToInt64(d)), 2);
      break;
    case 'b':
      AddLittleEndian(b, static_cast<uint64_t>(tvs::NumberToInt64(d)), 1);
      break;
    default:
      break;
  }
}

bool IsFormatFlag(char c) {
  return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

// Copies one conversion spec ("%-5.2f") into form, checking its length.
const char* ScanFormat(lua_State* L, const char* p, char* form) {
  const char* start = p;
  while (IsFormatFlag(*p)) p++;
  // At most two width digits and two precision digits are accepted; a third digit raises the error
  // below.
  if (std::isdigit(static_cast<unsigned char>(*p))) p++;
  if (std::isdigit(static_cast<unsigned char>(*p))) p++;
  if (*p == '.') {
    p++;
    if (std::isdigit(static_cast<unsigned char>(*p))) p++;
    if (std::isdigit(static_cast<unsigned char>(*p))) p++;
  }
  if (std::isdigit(static_cast<unsigned char>(*p)))
    luaL_error(L, "invalid format (width or precision too long)");
  // This keeps form, which holds kMaxFormat + 1 chars, large enough for the '%', the spec, the
  // conversion letter and the terminator.
  if (static_cast<size_t>(p - start) + 2 > kMaxFormat) luaL_error(L, "invalid format (too long)");
  form[0] = '%';
  // Copies the flags, width, precision and the conversion letter at p. The returned p still points
  // at that letter, which Format reads next.
  std::memcpy(form + 1, start, static_cast<size_t>(p - start + 1));
  form[p - start + 2] = '\0';
  return p;
}

// A conversion without flags ("%d", "%8.2f", "%.3e"): its width and precision (-1: none).
struct TPlainConversion {
  int width = 0, precision = -1;
};
// Returns false when a flag follows the '%'. Otherwise it accumulates the width and precision
// digits, so "%8.2f" yields 8 and 2, and "%.f" yields precision 0.
bool ReadPlainConversion(const char* form, TPlainConversion* plain) {
  const char* p = form + 1;
  if (IsFormatFlag(*p)) return false;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
    plain->width = plain->width * 10 + (*p - '0');
  if (*p == '.') {
    plain->precision = 0;
    for (++p; std::isdigit(static_cast<unsigned char>(*p)); ++p)
      plain->precision = plain->precision * 10 + (*p - '0');
  }
  return true;
}

// Right-aligns the `length` characters at item in `width` with blanks, as printf does.
int PadToWidth(char* item, int length, int width) {
  // For "3.14" in width 8, the four characters move right by four and four blanks fill the front.
  // item must have room for width characters.
  if (length >= width) return length;
  std::memmove(item + (width - length), item, static_cast<size_t>(length));
  std::memset(item, ' ', static_cast<size_t>(width - length));
  return width;
}

// The integer and floating conversions without flags straight to characters (what printf
// writes, without parsing the form each time); -1 for any other, which snprintf formats.
int FormatPlainNumber(char* item, size_t size, const char* form, char conversion, double value) {
  TPlainConversion plain;
  // A width that is not below the buffer size is left to snprintf, so the padding in PadToWidth
  // always stays inside item.
  if (!ReadPlainConversion(form, &plain) || static_cast<size_t>(plain.width) >= size) return -1;
  std::to_chars_result written{};
  char* const end = item + size - 1;
  switch (conversion) {
    case 'd':
    case 'i':
      // Integer conversions that carry a precision are left to snprintf.
      if (plain.precision >= 0) return -1;
      written = std::to_chars(item, end, tvs::NumberToInt(value));
      break;
    case 'f':
    case 'e':
    case 'g': {
      // Infinities and NaN are left to snprintf.
      if (!std::isfinite(value)) return -1;
      const auto format = conversion == 'f'   ? std::chars_format::fixed
                          : conversion == 'e' ? std::chars_format::scientific
                                              : std::chars_format::general;
      // Precision defaults to 6 when none is given, as it does for printf.
      written = std::to_chars(item, end, value, format, plain.precision < 0 ? 6 : plain.precision);
      break;
    }
    default:
      return -1;
  }
  // Output that does not fit before end comes back as an error code and is left to snprintf.
  if (written.ec != std::errc()) return -1;
  return PadToWidth(item, static_cast<int>(written.ptr - item), plain.width);
}

// Copies literal bytes, and "%%" as a single '%'. Every other '%' consumes the next argument in
// order, scans its spec into form, and formats the value either into item or straight into b.
int Format(lua_State* L) {
  int arg = 1;
  size_t sfl;
  const char* strfrmt = luaL_checklstring(L, arg, &sfl);
  const char* end = strfrmt + sfl;
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  while (strfrmt < end) {
    if (*strfrmt != '%') {
      luaL_putchar(&b, *strfrmt++);
      continue;
    }
    if (*++strfrmt == '%') {
      luaL_putchar(&b, *strfrmt++);
      continue;
    }
    char form[kMaxFormat + 1];
    char item[kMaxItem];
    // A positional spec such as "%1$d" is refused before any argument is taken.
    if (std::isdigit(static_cast<unsigned char>(*strfrmt)) && strfrmt[1] == '$')
      return luaL_error(L, "obsolete option (d$) to `format'");
    arg++;
    strfrmt = ScanFormat(L, strfrmt, form);
    // Only B accepts a missing argument, which lua_toboolean then reads as false.
    if (arg > lua_gettop(L) && *strfrmt != 'B') luaL_argerror(L, arg, "no value");
    int n = 0;
    switch (*strfrmt++) {
      case 'd':
      case 'i':
        // d and i try the direct conversion first. When it returns -1, for example with "%05d",
        // they fall through to the snprintf path used by c.
        n = FormatPlainNumber(item, sizeof item, form, strfrmt[-1], luaL_checknumber(L, arg));
        if (n >= 0) break;
        [[fallthrough]];
      case 'c':
        n = std::snprintf(item, sizeof item, form, tvs::NumberToInt(luaL_checknumber(L, arg)));
        break;
      case 'o':
      case 'u':
      case 'x':
      case 'X':
        // The unsigned conversions receive the low 32 bits of the 64-bit integer conversion.
        n = std::snprintf(item, sizeof item, form,
                          static_cast<uint32_t>(tvs::NumberToInt64(luaL_checknumber(L, arg))));
        break;
      case 'e':
      case 'f':
      case 'g':
        // e, f and g try the direct conversion first; flagged forms and non-finite values fall
        // through to the snprintf path used by E and G.
        n = FormatPlainNumber(item, sizeof item, form, strfrmt[-1], luaL_checknumber(L, arg));
        if (n >= 0) break;
        [[fallthrough]];
      case 'E':
      case 'G':
        n = std::snprintf(item, sizeof item, form, luaL_checknumber(L, arg));
        break;
      case 'q':
        AddQuoted(L, &b, arg);
        continue;
      case 's': {
        size_t l;
        const char* s = luaL_checklstring(L, arg, &l);
        if (std::strchr(form, '.') == nullptr && l >= 100) {
          lua_pushvalue(L, arg);  // no precision and long: kept whole
          luaL_addvalue(&b);
          continue;
        }
        if (form[1] == 's') {
          // Plain "%s": the characters up to the first zero byte, as printf copies them.
          luaL_addlstring(&b, s, strnlen(s, l));
          continue;
        }
        n = std::snprintf(item, sizeof item, form, s);
        break;
      }
      case 'B': {
        const int t = lua_type(L, arg);
        if (t != LUA_TBOOLEAN && t != LUA_TNIL && t != LUA_TNONE) luaL_typerror(L, arg, "boolean");
        luaL_addstring(&b, lua_toboolean(L, arg) ? "true" : "false");
        continue;
      }
      case 'Q':
        AddSourceQuoted(L, &b, arg);
        continue;
      case 'b': {
        // The letter after b selects the raw layout. A format that ends right after b passes a
        // zero letter, and AddRaw writes nothing for it.
        const char letter = strfrmt < end ? *strfrmt++ : '\0';
        AddRaw(L, &b, arg, letter);
        continue;
      }
      default:
        return luaL_error(L, "invalid option to `format'");
    }
    // snprintf returns the length it would have written, which can exceed item, so only the part
    // that was actually stored is added.
    if (n > 0) luaL_addlstring(&b, item, std::min(static_cast<size_t>(n), sizeof item - 1));
  }
  luaL_pushresult(&b);
  return 1;
}

// These wrappers give MapChars plain int(int) functions to instantiate with.
int Lower(int c) {
  return std::tolower(c);
}
int Upper(int c) {
  return std::toupper(c);
}

// The null pair at the end is the terminator luaL_openlib stops at.
const luaL_reg kStringFunctions[] = {
    {"len", Len},
    {"sub", Sub},
    {"lower", MapChars<Lower>},
    {"upper", MapChars<Upper>},
    {"char", Char},
    {"rep", Rep},
    {"byte", Byte},
    {"format", Format},
    {"dump", Dump},
    {"find", StrFind},
    {"gfind", StrGfind},
    {"gsub", StrGsub},
    {"lualex", StrLualex},
    {nullptr, nullptr},
};

const luaL_reg kPackFunctions[] = {{"pack", StrPack}, {"unpack", StrUnpack}, {nullptr, nullptr}};

}  // namespace

// lua_settypemetatable runs between the two registrations, so the table from the first call
// becomes the per-type table of strings. pack and unpack are then registered under the same
// "string" name.
void luaopen_string(lua_State* L) {
  luaL_openlib(L, "string", kStringFunctions, 0);
  lua_settypemetatable(L, LUA_TSTRING);
  luaL_openlib(L, "string", kPackFunctions, 0);
  lua_pop(L, 1);
}
