// The string library: pattern matching as tables of cases, format with its additions, the
// escape decoder lualex, pack/unpack round trips and their edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "tests/script/ScriptHelpers.h"

namespace tvs {
namespace {

// The expected result is out's tab-joined text without the trailing newline, which is appended at
// comparison time.
struct FindCase {
  const char* subject;
  const char* pattern;
  const char* result;  // out(string.find(subject, pattern))
};

TEST(LibString, PatternTable) {
  const FindCase cases[] = {
      {"hello", "l+", "3\t4"},
      {"hello", "^h", "1\t1"},
      {"hello", "^e", "nil"},
      {"hello", "o$", "5\t5"},
      {"a$b", "$b", "2\t3"},
      {"x = 12", "(%w+) = (%d+)", "1\t6\tx\t12"},
      {"abc", "()b()", "2\t2\t2\t3"},
      {"aaab", "a-b", "1\t4"},
      {"aaa", "a-", "1\t0"},
      {"ab", "a?b", "1\t2"},
      {"b", "a?b", "1\t1"},
      {"f(a(b)c)", "%b()", "2\t8"},
      {"f(a(b", "%b()", "nil"},
      {"abab", "(ab)%1", "1\t4\tab"},
      {"A1 b2", "%u%d", "1\t2"},
      {"tab\there", "%s", "4\t4"},
      {"x]y", "[]]", "2\t2"},
      {"a-z", "[a%-]+", "1\t2"},
      {"09af", "^%x+$", "1\t4"},
      {"q", "[^%a]", "nil"},
      {"\xe9t\xe9", "t", "2\t2"},
      {"", "", "1\t0"},
      {"abc", "", "1\t0"},
  };
  // A fresh state is created for each case, so no globals or captures leak from one pattern into
  // the next.
  for (const FindCase& c : cases) {
    test::ScriptState s;
    lua_State* L = s.L();
    // The subject is set as a global from C, so its bytes reach the script unchanged. The pattern,
    // by contrast, is pasted into a single-quoted literal, so a pattern containing a quote or a
    // backslash would change the script.
    lua_pushstring(L, "subject");
    lua_pushstring(L, c.subject);
    lua_settable(L, LUA_GLOBALSINDEX);
    const test::RunResult r = s.Run(std::string("out(string.find(subject, '") + c.pattern + "'))");
    EXPECT_EQ(r.output, std::string(c.result) + "\n")
        << c.subject << " ~ " << c.pattern << " " << r.error;
  }
}

TEST(LibString, PatternErrors) {
  const test::ErrorCase cases[] = {
      {"string.find('a', '%')", "test:1: malformed pattern (ends with `%')"},
      {"string.find('a', '[a')", "test:1: malformed pattern (missing `]')"},
      {"string.find('a', '(()')", "test:1: unfinished capture"},
      {"string.find('a', '(a))')", "test:1: invalid pattern capture"},
      {"string.find('a', '%1')", "test:1: invalid capture index"},
      {"string.gsub('a', 'a', '%0')", "test:1: invalid capture index"},
      {"string.find('a', '%b')", "test:1: unbalanced pattern"},
      {"string.find(string.rep('a', 300), string.rep('a?', 300))", "test:1: pattern too complex"},
      // Quantifiers that backtrack over one another: exponential in the subject, stopped by the
      // step allowance of one attempt.
      {"string.find(string.rep('a', 40), string.rep('.-', 20) .. 'b')",
       "test:1: pattern too complex"},
      {"string.find(string.rep('a', 64), string.rep('a*', 30) .. 'b')",
       "test:1: pattern too complex"},
      {"string.gsub(string.rep('x', 50), string.rep('x?', 40) .. string.rep('x+', 8) .. 'y', '')",
       "test:1: pattern too complex"},
      {"for w in string.gfind(string.rep('ab', 30), string.rep('(.-)', 12) .. 'c') do end",
       "test:1: pattern too complex"},
      {"string.find('a', string.rep('(', 40))", "test:1: too many captures"},
      {"string.rep('ab', 2147483647)", "test:1: string size overflow"},
      {"string.gsub('a', 'a', true)",
       "test:1: bad argument #3 to `gsub' (string or function expected)"},
  };
  test::ExpectErrors(cases);
}

// Patterns that scan long subjects in the ordinary way stay well inside the step allowance.
TEST(LibString, OrdinaryPatternsOnLongSubjects) {
  // These are 20000 words of five bytes each; every call must finish within the step allowance
  // that stops the backtracking patterns in the table above.
  test::ScriptState s;
  const test::RunResult r = s.Run(
      "local line = string.rep('word ', 20000) .. '\\n'\n"
      "out(string.find(line, '(.-)\\n') ~= nil, string.find(line, '^[%w ]*\\n$') ~= nil)\n"
      "local n = 0 for w in string.gfind(line, '%a+') do n = n + 1 end out(n)\n"
      "local _, count = string.gsub(line, '%s*(%w+)%s*', '%1') out(count)\n"
      "out(string.find(string.rep('a', 3000), 'a*b'))");
  // The last find scans 3000 'a's for a 'b' that never comes, and gives nil instead of an error.
  EXPECT_EQ(r.output, "true\ttrue\n20000\n20000\nnil\n") << r.error;
}

// string.rep sizes its result first: a size the allocator refuses fails at once with the memory
// error, whatever the count.
TEST(LibString, RepSizesItsResultFirst) {
  test::ScriptState s;
  const test::RunResult r = s.Run(
      "out(string.rep('ab', 3), string.len(string.rep('xyz', 1001)), string.rep('q', -1) == '')");
  // A negative count gives an empty string, and 3 times 1001 gives 3003.
  EXPECT_EQ(r.output, "ababab\t3003\ttrue\n") << r.error;

  // An allocator that refuses more than 64 MB in use and counts every byte it handed out.
  struct Capped {
    // inUse holds the bytes currently allocated; handedOut only ever grows, by the bytes each
    // growing request added.
    size_t inUse = 0;
    size_t handedOut = 0;
    static void* Alloc(void* ud, void* block, size_t osize, size_t nsize, int, int) {
      auto* self = static_cast<Capped*>(ud);
      // A new size of zero frees the block, so its old size leaves the in-use total.
      if (nsize == 0) {
        self->inUse -= osize;
        std::free(block);
        return nullptr;
      }
      // The cap is 64u << 20 = 67108864 bytes. Only growth is checked against it, so shrinking and
      // freeing are always allowed.
      if (nsize > osize && self->inUse + (nsize - osize) > (64u << 20)) return nullptr;
      void* fresh = std::realloc(block, nsize);
      if (fresh == nullptr) return nullptr;
      self->inUse = self->inUse - osize + nsize;
      if (nsize > osize) self->handedOut += nsize - osize;
      return fresh;
    }
  } capped;
  // The state runs entirely on this allocator, so every allocation the script makes is counted.
  lua_State* L = lua_newstate(Capped::Alloc, &capped);
  ASSERT_NE(L, nullptr);
  luaopen_all(L);
  // This baseline is taken after the libraries are opened, so only allocations made by loading and
  // running the chunk are measured.
  const size_t before = capped.handedOut;
  // 2147483648 bytes is far above the 64 MB cap, so a result of this size can never be granted.
  const std::string source = "return string.rep('x', 2147483648)";
  ASSERT_EQ(luaL_loadbuffer(L, source.data(), source.size(), "=rep"), 0);
  // The refusal arrives as LUA_ERRMEM with the standard message, not as a script error.
  EXPECT_EQ(lua_pcall(L, 0, 1, 0), LUA_ERRMEM);
  EXPECT_STREQ(lua_tostring(L, -1), "not enough memory");
  // Refused at once: nothing of the result was built before the refusal.
  EXPECT_LT(capped.handedOut - before, 64u * 1024);
  lua_close(L);
}

TEST(LibString, GsubAndGfind) {
  test::ScriptState s;
  const test::RunResult r = s.Run(
      "out(string.gsub('hello world', '(o)', '[%1]'))\n"
      "out(string.gsub('abc', '%w', '%%'))\n"
      "out(string.gsub('abc', '', '-', 2))\n"
      "out(string.gsub('  x', '^%s*', ''))\n"
      "out(string.gsub('a b', '%w', {}))\n");
  // The table replacement on the last line raises an error, so the output holds only the first
  // four lines.
  EXPECT_NE(r.status, 0);  // a table replacement is refused
  // An empty pattern matches before each character, and a limit of 2 stops after two matches,
  // giving "-a-bc" and 2.
  EXPECT_EQ(r.output, "hell[o] w[o]rld\t2\n%%%\t3\n-a-bc\t2\nx\t1\n");
  const test::RunResult g = s.Run(
      "local t = {} for k, v in string.gfind('a=1,b=2', '(%w)=(%w)') do t[table.getn(t) + 1] = k "
      ".. v end\n"
      "out(table.concat(t, ' ')) for e in string.gfind('ab', '') do out(e == '') end");
  // An empty pattern in gfind matches at every position of 'ab', including its end: three empty
  // matches.
  EXPECT_EQ(g.output, "a1 b2\ntrue\ntrue\ntrue\n") << g.error;
}

// Patterns whose first item must match a character skip the positions it cannot match; the
// results are those of an attempt at every position, beside patterns that may match empty or
// start with a capture, a balance, a back reference or an anchor.
TEST(LibString, FirstItemSkipsPositions) {
  // g gives gsub's text and count as one value.
  const std::string g =
      "local function g(...) local s, n = string.gsub(unpack(arg)) return s .. '/' .. n end\n";
  // A limit of 0 makes no attempt at all, so even the malformed '[' raises no error and gives
  // "12/0". Finds with a start past the end, or negative starts counted from the end, keep the
  // same positions as an attempt at every position.
  const test::Case cases[] = {
      {"out(g('a\"b\\\\c\\n', '[%c\"\\\\]', '.'), g('plain text', '[%c\"]', '.'))",
       "a.b.c./3\tplain text/0\n"},
      {"out(g('', '%d', '#'), g('12', '%d', '#', 0), g('12', '[', '#', 0))", "/0\t12/0\t12/0\n"},
      {"out(g('ab12cd345', '%d+', '<%1>'), g('ab12cd345', '%d+', '#', 1))",
       "ab<12>cd<345>/2\tab#cd345/1\n"},
      {"out(g('xxy', 'xy', '-'), g('a$b$', '$b', 'B'), g('ab', 'b$', 'B'))", "x-/1\taB$/1\taB/1\n"},
      {"out(g('a.b', '.', '-'), g('abc', 'x*', '-'), g('abc', '%a?', '-'), g('abc', 'c-', '-'))",
       "---/3\t-a-b-c-/4\t----/4\t-a-b-c-/4\n"},
      {"out(g('a(b)c', '%b()', ''), g('abab', '(b)', '%1%1'), g('aab', '^a', ''))",
       "ac/1\tabbabb/2\tab/1\n"},
      {"out(string.find('hello', 'l+', 4))", "4\t4\n"},
      {"out(string.find('hello', 'z'), string.find('hello', 'o', 6))", "nil\tnil\n"},
      {"out(string.find('a1b2', '%d()', 3))", "4\t4\t5\n"},
      {"out(string.find('a1b2', '[^%a]', -1))", "4\t4\n"},
      {"local t = {} for w in string.gfind('one, two;three', '%a+') do table.insert(t, w) end "
       "out(table.concat(t, '|'))",
       "one|two|three\n"},
      {"local n = 0 for w in string.gfind('a1b22', '%d') do n = n + 1 end out(n)", "3\n"},
  };
  for (const test::Case& c : cases) {
    test::ScriptState s;
    // g's definition is prefixed to each case, and each case runs in a fresh state.
    const test::RunResult r = s.Run(g + c.source);
    EXPECT_EQ(r.output, c.output) << c.source << " " << r.error;
  }
}

TEST(LibString, BasicFunctions) {
  test::ScriptState s;
  const test::RunResult r = s.Run(
      "out(string.sub('hello', 2, 3), string.sub('hello', -3), string.sub('hello', 4, 100), "
      "string.sub('hello', 0))\n"
      "out(string.sub('hello', -100, 2), string.sub('hello', 3, 2), string.sub('hello', 1e10))\n"
      "out(string.len(''), string.rep('ab', 0), string.rep('-', 3), string.char(), "
      "string.char(104, 105))\n"
      "out(string.byte('A'), string.byte('ABC', -1), string.byte('A', 5), string.lower('MiX'), "
      "string.upper('MiX'))\n"
      "local f = loadstring(string.dump(function() return 7 end)) out(f())");
  // Indexes clamp to the string: -100 becomes 1, 100 becomes the length, an empty range gives '',
  // and byte at 5 of 'A' gives nil. loadstring of string.dump returns a working function.
  EXPECT_EQ(r.output, "el\tllo\tlo\thello\nhe\t\t\n0\t\t---\t\thi\n65\t67\tnil\tmix\tMIX\n7\n")
      << r.error;
  // A character code must fit in a byte, so 256 is refused.
  EXPECT_EQ(s.Run("string.char(256)").error, "test:1: bad argument #1 to `char' (invalid value)");
  EXPECT_EQ(s.Run("string.dump(print)").error, "test:1: unable to dump given function");
}

// Numbers are formatted without parsing the form where it has no flags; what comes out is what
// printf writes for the same form, for every value and form here, and "%.14g" for tostring.
TEST(LibString, NumberFormatsAreWhatPrintfWrites) {
  // Each value as the script computes it and as C++ does (divisions round alike).
  const struct {
    const char* script;
    double value;
  } values[] = {{"0", 0},
                {"1", 1},
                {"-1", -1},
                {"1/2", 0.5},
                {"-1/2", -0.5},
                {"1/3", 1.0 / 3},
                {"-2/3", -2.0 / 3},
                {"123456789", 123456789},
                {"2147483647", 2147483647},
                {"-2147483647", -2147483647},
                {"100000000000000", 1e14},
                {"999999999999999", 999999999999999},
                {"1000000000000000", 1e15},
                {"10000000000000000", 1e16},
                {"123456789/1000", 123456789 / 1000.0},
                {"1/100000", 1 / 100000.0},
                {"3/20000000", 3 / 20000000.0},
                {"9007199254740992", 9007199254740992.0},
                {"1/10", 0.1},
                {"99995/1000", 99995 / 1000.0},
                {"5/2", 2.5},
                {"7/2", 3.5},
                {"1000000000000000000000", 1e21},
                {"1/0", std::numeric_limits<double>::infinity()},
                {"-1/0", -std::numeric_limits<double>::infinity()}};
  const char* const forms[] = {"%d",   "%5d",   "%12d", "%i",   "%f",     "%.2f",   "%8.2f",
                               "%.0f", "%3.1f", "%e",   "%.3e", "%12.4e", "%g",     "%.14g",
                               "%.3g", "%10g",  "%.0g", "%.0e", "%.10f",  "%-8.2f", "%+d"};
  // One state serves every value; each Run is a separate chunk, and v is a local of that chunk.
  test::ScriptState s;
  for (const auto& value : values) {
    const double v = value.value;
    std::string source = std::string("local v = ") + value.script + " out(tostring(v))";
    std::string expected;
    // The buffer has room for the longest output here, %.10f of 1e21.
    char item[600];
    std::snprintf(item, sizeof item, "%.14g", v);
    expected = std::string(item) + "\n";
    for (const char* form : forms) {
      // A form counts as integer when its last letter is d or i.
      const bool integer = form[std::strlen(form) - 1] == 'd' || form[std::strlen(form) - 1] == 'i';
      // Integer forms are skipped unless the magnitude is below 2147483647, so 2147483647 itself,
      // 1e14 and both infinities skip them.
      if (integer && !(std::fabs(v) < 2147483647)) continue;
      source += std::string(" out(string.format('") + form + "', v))";
      // static_cast<int> truncates toward zero, so -1/2 expects 0 and 7/2 expects 3 from the
      // integer forms.
      if (integer)
        std::snprintf(item, sizeof item, form, static_cast<int>(v));
      else
        std::snprintf(item, sizeof item, form, v);
      expected += std::string(item) + "\n";
    }
    // All forms for one value run in a single script, so a mismatch shows the whole block for that
    // value.
    const test::RunResult r = s.Run(source);
    EXPECT_EQ(r.output, expected) << r.error;
  }
  // A plain "%s" stops at a zero byte, as printf does.
  EXPECT_EQ(s.Run("out(string.format('%s|%5s', 'a\\0b', 'xy'))").output, "a|   xy\n");
}

TEST(LibString, Format) {
  test::ScriptState s;
  // %d truncates 3.9 to 3, and the exact 2.25 comes out of %5.1f as "  2.2".
  const test::RunResult r = s.Run(
      "out(string.format('%d|%5.1f|%-3s|%x|%c|%%|%q', 3.9, 2.25, 'a', 255, 65, 'a\\n\"'))\n"
      "out(string.format('%B %B', true, nil))\n"
      "out(string.format('%Q', 'a\\n'), string.format('%Q', L\"\\x263Ab\\t\"), string.format('%Q', "
      "'\\0\\200'))\n"
      "out(string.format('%5B|%s', false, string.rep('x', 3)))");
  EXPECT_EQ(r.output,
            "3|  2.2|a  |ff|A|%|\"a\\\n\\\"\"\n"
            "true false\n"
            "\"a\\n\"\tL\"\\x263ab\\t\"\t\"\\x00\\xc8\"\n"
            "false|xxx\n")
      << r.error;
  // Raw bytes: w two bytes, d four, b one, F eight, any other letter nothing.
  const test::RunResult b = s.Run(
      "local w = string.format('%bw', 65) out(string.len(w), string.byte(w, 1), string.byte(w, "
      "2))\n"
      "out(string.len(string.format('%bd%bb%bF%bf%bz', -1, 300, 1.5, 1.5, 9)))\n"
      "out(string.byte(string.format('%bd', -2), 1, 1), string.byte(string.format('%bd', 0/0), "
      "4))");
  // %bw of 65 gives 65 and then 0, low byte first; %bd of -2 likewise starts with byte 254.
  EXPECT_EQ(b.output, "2\t65\t0\n17\n254\t0\n") << b.error;
  // Integers out of range clamp as every integer argument does, never keeping low bits.
  const test::RunResult wide = s.Run(
      "out(string.format('%d|%i|%d|%d', 3e9, -3e9, 0/0, -2.5))\n"
      "out(string.byte(string.format('%c', 4294967361)))");
  // 3e9 clamps to 2147483647, -3e9 and NaN to -2147483648, and -2.5 truncates to -2. 4294967361 is
  // 2^32 + 65: wrapping would give 65, while the clamped value comes out as byte 255.
  EXPECT_EQ(wide.output, "2147483647|-2147483648|-2147483648|-2\n255\n") << wide.error;
  const struct {
    const char* source;
    const char* error;
  } errors[] = {
      {"string.format('%123d', 1)", "test:1: invalid format (width or precision too long)"},
      {"string.format('%1$d', 1)", "test:1: obsolete option (d$) to `format'"},
      {"string.format('%y', 1)", "test:1: invalid option to `format'"},
      {"string.format('%d')", "test:1: bad argument #2 to `format' (no value)"},
      {"string.format('%B', 1)",
       "test:1: bad argument #2 to `format' (boolean expected, got number)"},
      {"string.format('%d', 'x')",
       "test:1: bad argument #2 to `format' (number expected, got string)"},
  };
  // Each error script runs in the same state as the successful calls above.
  for (const auto& e : errors) EXPECT_EQ(s.Run(e.source).error, e.error) << e.source;
}

TEST(LibString, Lualex) {
  test::ScriptState s;
  const test::RunResult r = s.Run(
      "out(string.lualex('\\\\65B', 0), string.lualex('\\\\q', 0), string.lualex('a\\\\tb', 0) == "
      "'a\\tb')\n"
      "out(string.len(string.lualex('\\\\x41', 0)), string.lualex('\\\\xz', 0), "
      "string.lualex('\\\\1234', 0))\n"
      "local w = string.lualex('a\\\\x263A', 1) out(string.len(w), string.byte(w, 3), "
      "string.byte(w, 4))");
  // A decimal escape takes at most three digits, so \1234 is byte 123 followed by '4'. An unknown
  // escape such as \q keeps its letter. Mode 1 gives two bytes per unit, so 'a\x263A' is 4 bytes
  // long, and its bytes 3 and 4 are 58 and 38, low byte first.
  EXPECT_EQ(r.output, "AB\tq\ttrue\n2\txz\t{4\n4\t58\t38\n") << r.error;
  EXPECT_EQ(s.Run("string.lualex('x')").error,
            "test:1: bad argument #2 to `lualex' (number expected, got no value)");
}

TEST(LibString, PackUnpack) {
  test::ScriptState s;
  const test::RunResult r = s.Run(
      "local p = string.pack('>h', 1) out(string.byte(p, 1), string.byte(p, 2))\n"
      "out(string.unpack(string.pack('Ai', 'ab', 7), 'A2i'))\n"
      "out(string.pack('@4:32A@', 'x') == 'x   ', string.len(string.pack('@3 @', 'unused')))\n"
      "out(string.unpack('\\1', 'h'))\n"
      "out(string.unpack(string.pack('bBcHhIiLlfdnzpPa', 200, true, -2, 65535, -3, 4000000000, -5, "
      "6, -7, 0.5,"
      " 1.25, 2, 'zz', 'p', 'P', 'a'), 'bBcHhIiLlfdnzpPa'))\n"
      "out(string.unpack(string.pack('<i>i', 1, 1), '<i>i'))\n"
      "local w = string.pack('wzwp', L\"h\\x263A\", L\"q\") out(string.len(w))\n"
      "local pos, a, b = string.unpack(w, 'wzwp') out(pos, a == L\"h\\x263A\", b == L\"q\")\n"
      "out(string.unpack(string.pack('i3', 1, 2, 3), 'i2', 5))\n"
      "out(string.len(string.pack('@600:1 A @', string.rep('x', 700))), "
      "string.len(string.pack('A@1000@', string.rep('y', 600))))");
  // unpack returns the next position first. 'A2i' reads 'ab' and the 7 over six bytes, so it gives
  // 7. Data too short for 'h' gives only position 1. A count after a code repeats it: 'i2' from
  // position 5 reads the second and third integers and gives 13. '<' and '>' switch byte order
  // partway through a format. @n:b sets a length n measured from the current position and a fill
  // byte b, and the following @ pads to it: 'x' becomes 'x' and three spaces. A longer 700-byte
  // string is kept whole, and '@1000@' after 600 bytes adds 1000 more.
  EXPECT_EQ(r.output,
            "0\t1\n"
            "7\tab\t7\n"
            "true\t3\n"
            "1\n"
            "57\t200\ttrue\t-2\t65535\t-3\t4000000000\t-5\t6\t-7\t0.5\t1.25\t2\tzz\tp\tP\ta\n"
            "9\t1\t1\n"
            "9\n"
            "10\ttrue\ttrue\n"
            "13\t2\t3\n"
            "700\t1600\n")
      << r.error;
  const struct {
    const char* source;
    const char* error;
  } errors[] = {
      {"string.pack('q', 1)", "test:1: bad argument #1 to `pack' (bad code `q')"},
      {"string.unpack('x', '@')", "test:1: bad argument #1 to `unpack' (bad code `@')"},
      {"string.pack('B', 1)", "test:1: expected a boolean"},
      {"string.pack('p', string.rep('x', 256))",
       "test:1: bad argument #2 to `pack' (string too long for its length prefix)"},
      {"string.pack('i')", "test:1: bad argument #2 to `pack' (number expected, got no value)"},
      {"string.pack('@4:256 @')", "test:1: bad argument #1 to `pack' (fill byte above 255)"},
  };
  // All pack and unpack errors run in one state, each reported by the failing call's text.
  for (const auto& e : errors) EXPECT_EQ(s.Run(e.source).error, e.error) << e.source;
}

}  // namespace
}  // namespace tvs
