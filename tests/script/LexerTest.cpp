// The lexer's token table, over narrow and 16-bit sources, and its error messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tvlib/script/Api.h"
#include "tvlib/script/Call.h"
#include "tvlib/script/Lexer.h"
#include "tvlib/script/StringTable.h"

namespace tvs {
namespace {

// This struct carries the input, the mode and the collected descriptions through the single void*
// that RunProtected passes on.
struct LexRun {
  std::string source;  // bytes as given to the lexer
  bool wide;
  std::string tokens;  // space-separated descriptions
};

// The whole source is handed over in one chunk: the first call moves the text into a static buffer
// and empties the input, so the next call returns null and the stream ends. An empty source ends
// the stream at once.
const char* ReadAll(lua_State*, void* ud, size_t* size) {
  auto* s = static_cast<std::string*>(ud);
  if (s->empty()) return nullptr;
  *size = s->size();
  static std::string held;
  // Swapping into the static string keeps the returned pointer valid after this function returns,
  // until the next call replaces the buffer.
  held.swap(*s);
  s->clear();
  return held.data();
}

// Bytes outside 32..126 in narrow strings are written as a backslash and a decimal number, so "\t"
// shows as \9. Wide strings are written as comma-separated four-digit hex units, so L"ab" shows as
// 0061,0062. Every other token uses the lexer's own text for it.
std::string Describe(LexState* ls, int token, const SemInfo& si) {
  char buf[64];
  switch (token) {
    case TK_NAME:
      return "name:" + std::string(si.ts->Data());
    case TK_NUMBER:
      // The value is shown as "%.14g" would print it, which is how the table records 0xFFFFFFFF as
      // -1.
      std::snprintf(buf, sizeof buf, "number:%.14g", si.r);
      return buf;
    case TK_STRING: {
      std::string out = "string:";
      for (uint32_t i = 0; i < si.ts->len; i++) {
        const unsigned char c = static_cast<unsigned char>(si.ts->Data()[i]);
        if (c < 32 || c >= 127) {
          std::snprintf(buf, sizeof buf, "\\%d", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
      }
      return out;
    }
    case TK_WSTRING: {
      std::string out = "wstring:";
      for (uint32_t i = 0; i < si.ts->len; i++) {
        std::snprintf(buf, sizeof buf, "%s%04x", i ? "," : "",
                      static_cast<unsigned>(si.ts->WData()[i]));
        out += buf;
      }
      return out;
    }
    default:
      return TokenToStr(ls, token);
  }
}

// Lexes the whole source; returns the token descriptions or the error message.
std::string LexAll(const std::string& source, bool wide) {
  // Each call uses a new state, so nothing interned by one source can affect another.
  lua_State* L = lua_open();
  LexRun run{source, wide, {}};
  const int status = RunProtected(
      L,
      [](lua_State* L, void* ud) {
        auto* run = static_cast<LexRun*>(ud);
        // The source is copied because ReadAll empties the string it is given.
        std::string input = run->source;
        Zio z;
        ZInit(&z, L, ReadAll, &input, "=lex");
        // The wide flag must be set before the first Lex call reads any input.
        z.wide = run->wide;
        LexState ls;
        // The chunk name "=lex" is what gives the error messages their "lex:1:" prefix.
        SetInput(L, &ls, &z, NewStr(L, "=lex"));
        SemInfo si;
        for (int t; (t = Lex(&ls, &si)) != TK_EOS;) {
          if (!run->tokens.empty()) run->tokens += ' ';
          run->tokens += Describe(&ls, t, si);
        }
      },
      &run);
  // On error, the tokens collected before the failure are dropped and only the message on the
  // stack top is returned.
  std::string result = status == 0 ? run.tokens : "error: " + std::string(lua_tostring(L, -1));
  lua_close(L);
  return result;
}

// UTF-16LE bytes of a text given as 16-bit units.
std::string Utf16(const std::u16string& units) {
  std::string bytes;
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

struct TokenCase {
  const char* source;
  const char* expected;
};

TEST(Lexer, TokenTable) {
  const TokenCase cases[] = {
      {"a<<b", "name:a << name:b"},
      {"a< <b", "name:a < < name:b"},
      {"a<=b>=c>>d>e", "name:a <= name:b >= name:c >> name:d > name:e"},
      {"~= == = ~ ... .. .", "~= == = ~ ... .. ."},
      {"& | ^ - -x", "& | ^ - - name:x"},
      {"continue break and while", "continue break and while"},
      {"x.continue", "name:x . continue"},
      {"0x10 0xff 0xFF 0xFFFFFFFF 0x7FFFFFFF",
       "number:16 number:255 number:255 number:-1 number:2147483647"},
      {"0x123456789", "number:305419896 number:9"},
      {"0X1", "number:0 name:X1"},
      {"12 1.5e3 .5 0123 3e-2", "number:12 number:1500 number:0.5 number:123 number:0.03"},
      {R"("\x41" "\x4z" "\xg" '\65\066')", R"(string:A string:\4z string:xg string:AB)"},
      {R"("a\tb\\\"\n" 'q"')", R"(string:a\9b\"\10 string:q")"},
      {R"(L"\x263A" L"\65" L"ab" L"\xg" L"")",
       "wstring:263a wstring:0041 wstring:0061,0062 wstring:0078,0067 wstring:"},
      {"L'x' L Lx", "name:L string:x name:L name:Lx"},
      {"[[a[[b]]c]] [[\nline]]", "string:a[[b]]c string:line"},
      {"-- note\n--[[ long\n [[nested]] ]] x --[ short\ny", "name:x name:y"},
      {"\t\v\f\r x", "name:x"},
      {"#!first line\nx", "name:x"},
      {"\xc8 @", "\xc8 @"},
  };
  // Every case is lexed as a narrow source in its own state, and the source is streamed on failure
  // so it can be identified.
  for (const TokenCase& c : cases) EXPECT_EQ(LexAll(c.source, false), c.expected) << c.source;
}

TEST(Lexer, Errors) {
  const TokenCase cases[] = {
      {"0x", "error: lex:1: malformed number near `0x'"},
      {"0xg", "error: lex:1: malformed number near `0x'"},
      {"1e", "error: lex:1: malformed number near `1e'"},
      {"1e+", "error: lex:1: malformed number near `1e+'"},
      {"1..2", "error: lex:1: ambiguous syntax (decimal point x string concatenation) near `1..'"},
      {"\"abc", "error: lex:1: unfinished string near `<eof>'"},
      {"x\n\"abc\n\"", "error: lex:2: unfinished string near `\"abc'"},
      {"L\"abc\n\"", "error: lex:1: unfinished string near `*wstring'"},
      {R"("ab\300")", "error: lex:1: escape sequence too large near `\"ab'"},
      {R"(L"\300")", "error: lex:1: escape sequence too large near `*wstring'"},
      {"[[abc", "error: lex:1: unfinished long string near `<eof>'"},
      {"--[[abc\n", "error: lex:2: unfinished long comment near `<eof>'"},
      {"x \x01", "error: lex:1: invalid control char near `char(1)'"},
      {"\x7f", "error: lex:1: invalid control char near `char(127)'"},
      {"\xff", "error: lex:1: invalid wide char near `char(255)'"},
  };
  for (const TokenCase& c : cases) EXPECT_EQ(LexAll(c.source, false), c.expected) << c.source;
}

TEST(Lexer, WideSource) {
  // Every character is one 16-bit unit; narrow literals keep the low byte of each.
  EXPECT_EQ(LexAll(Utf16(u"x = L\"\u263A\u00e9\" .. '\u0141b'"), true),
            "name:x = wstring:263a,00e9 .. string:Ab");
  EXPECT_EQ(LexAll(Utf16(u"a<<0x1F"), true), "name:a << number:31");
  // 9786 is 0x263A in decimal: a wide character outside the accepted range is reported by its unit
  // value.
  EXPECT_EQ(LexAll(Utf16(u"x \u263A"), true), "error: lex:1: invalid wide char near `char(9786)'");
  // A stream ending after the first byte of a unit ends the text there.
  EXPECT_EQ(LexAll(Utf16(u"ab") + "c", true), "name:ab");
}

}  // namespace
}  // namespace tvs
