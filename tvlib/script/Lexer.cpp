// The lexer. Character classes are fixed ASCII sets, independent of the locale. In a 16-bit
// source each character is one unit; narrow literals and long strings keep its low byte.
#include "tvlib/script/Lexer.h"

#include <cstdio>
#include <cstring>

#include "tvlib/script/Call.h"
#include "tvlib/script/CharClass.h"
#include "tvlib/script/Memory.h"
#include "tvlib/script/StringTable.h"

namespace tvs {

namespace {

// Chunk identifiers in syntax errors hold at most this many characters.
constexpr int kMaxSrc = 80;
// Free bytes always kept in the token buffer, and its least growth.
constexpr size_t kBufferSlack = 5;
constexpr size_t kBufferGrowth = 32;
// Hexadecimal numerals hold at most 8 digits (one 32-bit word).
constexpr int kMaxHexDigits = 8;
// Decimal escapes hold at most 3 digits; \x at most 2 digits narrow and 4 wide.
constexpr int kMaxDecEscape = 3;

// Token names from kFirstReserved on, in token-code order: the first kNumReserved are the reserved
// words InitReservedWords interns; the rest name multi-character tokens in messages. The assert
// keeps the table and the enum the same length.
const char* const kTokenNames[] = {
    "and",      "break", "continue", "do",      "else",     "elseif", "end", "false",  "for",
    "function", "if",    "in",       "local",   "nil",      "not",    "or",  "repeat", "return",
    "then",     "true",  "until",    "while",   "*name",    "..",     "...", "==",     ">=",
    "<=",       "~=",    "*number",  "*string", "*wstring", "<<",     ">>",  "<eof>",
};
static_assert(sizeof(kTokenNames) / sizeof(kTokenNames[0]) == TK_EOS - kFirstReserved + 1);

// In a wide source a character is two bytes, low byte first: 0x3B then 0x04 give 0x043B. A stream
// that ends after a lone low byte yields end of stream, not half a character.
void NextChar(LexState* ls) {
  Zio* z = ls->z;
  const int lo = ZGetc(z);
  if (!z->wide || lo == kEndOfStream) {
    ls->current = lo;
    return;
  }
  const int hi = ZGetc(z);
  ls->current = hi == kEndOfStream ? kEndOfStream : (lo | (hi << 8));
}

// Keeps kBufferSlack bytes free beyond the request, growing by at least kBufferGrowth and at least
// doubling. Example: buffsize 32, nbuf 30, one byte asked: 2 free is below 6, so newsize = max(30
// + 1 + 32, 64) = 64. The buffer lives in the global state.
void Reserve(LexState* ls, size_t bytes) {
  GlobalState* g = G(ls->L);
  if (g->buffsize - ls->nbuf >= bytes + kBufferSlack) return;
  size_t newsize = ls->nbuf + bytes + kBufferGrowth;
  if (newsize < 2 * g->buffsize) newsize = 2 * g->buffsize;
  g->buff = static_cast<char*>(Realloc(ls->L, g->buff, g->buffsize, newsize, true));
  g->buffsize = newsize;
}

void Save(LexState* ls, int c) {
  Reserve(ls, 1);
  G(ls->L)->buff[ls->nbuf++] = static_cast<char>(c);
}

// The unit is copied with memcpy because the byte buffer need not be aligned for char16_t; nbuf
// counts bytes, so k units leave nbuf = 2k.
void SaveUnit(LexState* ls, int u) {
  Reserve(ls, 2 * sizeof(char16_t));  // the unit and room for the terminator
  const char16_t unit = static_cast<char16_t>(u);
  memcpy(G(ls->L)->buff + ls->nbuf, &unit, sizeof unit);
  ls->nbuf += sizeof unit;
}

void SaveAndNext(LexState* ls) {
  Save(ls, ls->current);
  NextChar(ls);
}

// The token text read so far, zero-terminated.
const char* BufferText(LexState* ls) {
  Save(ls, '\0');
  ls->nbuf--;
  return G(ls->L)->buff;
}

// ChunkId shortens the chunk name to kMaxSrc characters; the formatted message stays on the stack
// as the error value that Throw carries.
[[noreturn]] void ErrorNear(LexState* ls, const char* msg, const char* near) {
  char id[kMaxSrc];
  ChunkId(id, ls->source->Data(), kMaxSrc);
  PushFString(ls->L, "%s:%d: %s near `%s'", id, ls->linenumber, msg, near);
  Throw(ls->L, kErrSyntax);
}

// The newline is consumed before counting, so the limit check sees the new number; past
// kMaxIntLimit lines the chunk fails with a syntax error.
void IncLineNumber(LexState* ls) {
  NextChar(ls);
  ++ls->linenumber;
  CheckLimit(ls, ls->linenumber, kMaxIntLimit, "lines in a chunk");
}

// "[[" ... "]]" with nesting; the opening brackets are consumed already. With no seminfo
// (a long comment) nothing is kept.
void ReadLongString(LexState* ls, SemInfo* seminfo) {
  // depth counts open inner "[[". The outer brackets stay in the buffer, so the string starts at
  // offset 2 and is 4 bytes shorter than nbuf: "[[ab]]" gives nbuf 6 and the text "ab".
  int depth = 0;
  if (seminfo) {
    Save(ls, '[');
    Save(ls, '[');
  }
  // A newline right after the opening brackets is counted but left out of the text.
  if (ls->current == '\n') IncLineNumber(ls);
  for (;;) {
    switch (ls->current) {
      case kEndOfStream:
        LexError(ls, seminfo ? "unfinished long string" : "unfinished long comment", TK_EOS);
      case '[':
        if (seminfo) Save(ls, '[');
        NextChar(ls);
        if (ls->current == '[') {
          depth++;
          if (seminfo) Save(ls, '[');
          NextChar(ls);
        }
        continue;
      case ']':
        if (seminfo) Save(ls, ']');
        NextChar(ls);
        if (ls->current == ']') {
          // Only a "]]" at depth 0 ends the string; an inner one is kept as text and closes one
          // nesting level.
          if (depth-- == 0) {
            if (seminfo) Save(ls, ']');
            NextChar(ls);
            if (seminfo) seminfo->ts = NewStr(ls->L, G(ls->L)->buff + 2, ls->nbuf - 4);
            return;
          }
          if (seminfo) Save(ls, ']');
          NextChar(ls);
        }
        continue;
      case '\n':
        if (seminfo) Save(ls, '\n');
        IncLineNumber(ls);
        // A long comment keeps nothing, so the buffer is reset at each line.
        if (!seminfo) ls->nbuf = 0;
        continue;
      default:
        // Wide source characters keep only their low byte here.
        if (seminfo) Save(ls, ls->current & 0xFF);
        NextChar(ls);
    }
  }
}

// The value of the escape after a backslash: letter, decimal and \x escapes; any other
// character stands for itself.
int ReadEscape(LexState* ls, bool wide, int token) {
  // "\x41" gives 65; narrow "\x4142" stops after two digits and leaves "42" as text, while wide
  // literals read up to four. "\x" with no digit gives 'x'. Decimal escapes read at most three
  // digits, so "\1234" is 123 followed by '4', and values above 255 fail even in wide literals.
  switch (ls->current) {
    case 'a':
      NextChar(ls);
      return '\a';
    case 'b':
      NextChar(ls);
      return '\b';
    case 'f':
      NextChar(ls);
      return '\f';
    case 'n':
      NextChar(ls);
      return '\n';
    case 'r':
      NextChar(ls);
      return '\r';
    case 't':
      NextChar(ls);
      return '\t';
    case 'v':
      NextChar(ls);
      return '\v';
    case 'x': {
      NextChar(ls);
      const int maxDigits = wide ? 4 : 2;
      int value = 0, digits = 0;
      for (int d; digits < maxDigits && (d = HexDigit(ls->current)) >= 0; digits++) {
        value = value * 16 + d;
        NextChar(ls);
      }
      return digits == 0 ? 'x' : value;
    }
    default: {
      if (!IsDigit(ls->current)) {
        const int c = ls->current;
        NextChar(ls);
        return c;
      }
      int value = 0;
      for (int i = 0; i < kMaxDecEscape && IsDigit(ls->current); i++) {
        value = 10 * value + (ls->current - '0');
        NextChar(ls);
      }
      if (value > 255) LexError(ls, "escape sequence too large", token);
      return value;
    }
  }
}

// A string literal up to `del'. Narrow literals collect bytes, the text read so far (opening
// quote included) naming the token in messages; wide literals collect 16-bit units, each
// reserving room for itself and the terminator, and are named "*wstring" in messages.
void ReadString(LexState* ls, int del, SemInfo* seminfo, bool wide) {
  // The narrow buffer holds both quotes, so the text starts at offset 1 and is 2 bytes shorter
  // than nbuf; the wide buffer holds only units, nbuf / 2 of them.
  const int token = wide ? TK_WSTRING : TK_STRING;
  ls->nbuf = 0;
  if (!wide) Save(ls, ls->current);
  NextChar(ls);
  while (ls->current != del) {
    int c;
    switch (ls->current) {
      case kEndOfStream:
        LexError(ls, "unfinished string", TK_EOS);
      case '\n':
        LexError(ls, "unfinished string", token);
      case '\\':
        NextChar(ls);
        // A backslash before a newline puts a newline in the string and counts the line.
        if (ls->current == '\n') {
          IncLineNumber(ls);
          c = '\n';
        } else if (ls->current == kEndOfStream) {
          // Nothing is saved; the loop then meets end of stream and reports the string as
          // unfinished.
          continue;  // reported as unfinished
        } else {
          c = ReadEscape(ls, wide, token);
        }
        break;
      default:
        c = ls->current;
        NextChar(ls);
    }
    if (wide)
      SaveUnit(ls, c);
    else
      Save(ls, c & 0xFF);
  }
  NextChar(ls);
  if (wide) {
    seminfo->ts = NewWStr(ls->L, reinterpret_cast<const char16_t*>(G(ls->L)->buff), ls->nbuf / 2);
  } else {
    Save(ls, del);
    seminfo->ts = NewStr(ls->L, G(ls->L)->buff + 1, ls->nbuf - 2);
  }
}

// A numeral; `dot' when it started with a '.' (already consumed).
void ReadNumeral(LexState* ls, bool dot, SemInfo* seminfo) {
  // "0x" numerals read up to eight hex digits into a 32-bit word taken as signed, so 0xFFFFFFFF
  // gives -1, and bypass StrToNumber. Other numerals collect digits, point and exponent, then
  // convert the whole text once.
  ls->nbuf = 0;
  bool decimalForm = dot;
  if (dot) Save(ls, '.');
  if (!dot && ls->current == '0') {
    SaveAndNext(ls);
    if (ls->current == 'x') {
      SaveAndNext(ls);
      uint32_t word = 0;
      int digits = 0;
      for (int d; digits < kMaxHexDigits && (d = HexDigit(ls->current)) >= 0; digits++) {
        word = word * 16 + static_cast<uint32_t>(d);
        SaveAndNext(ls);
      }
      // "0x" with no hex digit after it is rejected.
      if (digits == 0) LexError(ls, "malformed number", TK_NUMBER);
      seminfo->r = static_cast<int32_t>(word);
      return;
    }
  }
  while (IsDigit(ls->current)) SaveAndNext(ls);
  if (ls->current == '.') {
    decimalForm = true;
    SaveAndNext(ls);
    // "1..2" could be a numeral or a concatenation, so it is rejected as ambiguous.
    if (ls->current == '.') {
      SaveAndNext(ls);
      LexError(ls, "ambiguous syntax (decimal point x string concatenation)", TK_NUMBER);
    }
  }
  while (IsDigit(ls->current)) SaveAndNext(ls);
  if (ls->current == 'e' || ls->current == 'E') {
    decimalForm = true;
    SaveAndNext(ls);
    if (ls->current == '+' || ls->current == '-') SaveAndNext(ls);
    while (IsDigit(ls->current)) SaveAndNext(ls);
  }
  // decimalForm picks the message: text with a point or exponent is called a malformed number,
  // plain digits a malformed integer.
  if (!StrToNumber(G(ls->L)->buff, ls->nbuf, &seminfo->r))
    LexError(ls, decimalForm ? "malformed number" : "malformed integer", TK_NUMBER);
}

}  // namespace

// reserved holds index + 1 so that 0 means an ordinary name; Lex maps it back to a token code.
// Each word is interned once and marked fixed.
void InitReservedWords(lua_State* L) {
  for (int i = 0; i < kNumReserved; i++) {
    TStr* ts = NewStr(L, kTokenNames[i]);
    ts->fixed = 1;
    ts->reserved = static_cast<uint8_t>(i + 1);
  }
}

// Tables cover reserved words and multi-character tokens; other tokens are single characters, with
// control characters, 127 and values of 255 or more shown as "char(n)". The text lives in a
// per-thread buffer, valid until the next call on that thread.
const char* TokenToStr(LexState* ls, int token) {
  if (token >= kFirstReserved) return kTokenNames[token - kFirstReserved];
  static thread_local char text[24];
  if ((token >= 0 && token < 32) || token == 127 || token >= 255)
    std::snprintf(text, sizeof text, "char(%d)", token);
  else
    std::snprintf(text, sizeof text, "%c", token);
  (void)ls;
  return text;
}

// Names, narrow strings and numerals quote the text read so far; any other token, wide strings
// included, is shown by its name.
void LexError(LexState* ls, const char* msg, int token) {
  const bool hasText = token == TK_NAME || token == TK_STRING || token == TK_NUMBER;
  ErrorNear(ls, msg, hasText ? BufferText(ls) : TokenToStr(ls, token));
}

void SyntaxError(LexState* ls, const char* msg) {
  LexError(ls, msg, ls->t.token);
}

// The message is pushed on the stack and reported as a syntax error at the current token.
void CheckLimit(LexState* ls, int v, int l, const char* what) {
  if (v > l) {
    const char* msg = PushFString(ls->L, "too many %s (limit=%d)", what, l);
    SyntaxError(ls, msg);
  }
}

// A lookahead of TK_EOS means none is pending. A first line starting with '#' is skipped up to its
// newline, which Lex then counts, so line numbers stay right.
void SetInput(lua_State* L, LexState* ls, Zio* z, TStr* source) {
  ls->L = L;
  ls->lookahead.token = TK_EOS;
  ls->z = z;
  ls->fs = nullptr;
  ls->linenumber = 1;
  ls->lastline = 1;
  ls->source = source;
  ls->nbuf = 0;
  NextChar(ls);
  if (ls->current == '#') {
    while (ls->current != '\n' && ls->current != kEndOfStream) NextChar(ls);
  }
}

// Whitespace, newlines and comments loop back; every other case returns one token, with its value
// in seminfo for names, strings and numerals.
int Lex(LexState* ls, SemInfo* seminfo) {
  for (;;) {
    const int c = ls->current;
    switch (c) {
      case '\n':
        IncLineNumber(ls);
        continue;
      case '-':
        NextChar(ls);
        if (ls->current != '-') return '-';
        NextChar(ls);
        // "--[[" opens a long comment; any other "--" runs to the end of the line, whose newline
        // is left for the next pass to count.
        if (ls->current == '[') {
          NextChar(ls);
          if (ls->current == '[') {
            NextChar(ls);
            ls->nbuf = 0;
            ReadLongString(ls, nullptr);
            continue;
          }
        }
        while (ls->current != '\n' && ls->current != kEndOfStream) NextChar(ls);
        continue;
      case '[':
        NextChar(ls);
        if (ls->current != '[') return '[';
        NextChar(ls);
        ls->nbuf = 0;
        ReadLongString(ls, seminfo);
        return TK_STRING;
      case '=':
        NextChar(ls);
        if (ls->current != '=') return '=';
        NextChar(ls);
        return TK_EQ;
      case '<':
        NextChar(ls);
        // The comma operator consumes the second character before the two-character token is
        // returned.
        if (ls->current == '<') return NextChar(ls), TK_SHL;
        if (ls->current == '=') return NextChar(ls), TK_LE;
        return '<';
      case '>':
        NextChar(ls);
        if (ls->current == '>') return NextChar(ls), TK_SHR;
        if (ls->current == '=') return NextChar(ls), TK_GE;
        return '>';
      case '~':
        NextChar(ls);
        if (ls->current != '=') return '~';
        NextChar(ls);
        return TK_NE;
      case '"':
      case '\'':
        ReadString(ls, c, seminfo, false);
        return TK_STRING;
      case '.':
        NextChar(ls);
        if (ls->current == '.') {
          NextChar(ls);
          if (ls->current == '.') return NextChar(ls), TK_DOTS;
          return TK_CONCAT;
        }
        // A '.' followed by a digit starts a numeral such as ".5".
        if (!IsDigit(ls->current)) return '.';
        ReadNumeral(ls, true, seminfo);
        return TK_NUMBER;
      case kEndOfStream:
        return TK_EOS;
      default:
        if (IsSpace(c)) {
          NextChar(ls);
          continue;
        }
        if (IsDigit(c)) {
          ReadNumeral(ls, false, seminfo);
          return TK_NUMBER;
        }
        if (IsAlpha(c)) {
          ls->nbuf = 0;
          SaveAndNext(ls);
          // 'L' directly followed by '"' starts a wide literal; ReadString clears the buffer,
          // dropping the saved 'L'. Otherwise 'L' begins a name.
          if (c == 'L' && ls->current == '"') {
            ReadString(ls, '"', seminfo, true);
            return TK_WSTRING;
          }
          while (IsAlpha(ls->current) || IsDigit(ls->current)) SaveAndNext(ls);
          TStr* ts = NewStr(ls->L, G(ls->L)->buff, ls->nbuf);
          // Reserved words come back as their token codes, never as names.
          if (ts->reserved) return ts->reserved - 1 + kFirstReserved;
          seminfo->ts = ts;
          return TK_NAME;
        }
        // Control characters, 127 and characters of 255 or more are errors; only the last case
        // names a wide char.
        if (c >= 255 || c < 32 || c == 127) {
          char text[24];
          std::snprintf(text, sizeof text, "char(%d)", c);
          ErrorNear(ls, c >= 255 ? "invalid wide char" : "invalid control char", text);
        }
        NextChar(ls);
        return c;
    }
  }
}

// A pending lookahead is used before lexing further; lastline records the line number as it stood
// before this token was read.
void Next(LexState* ls) {
  ls->lastline = ls->linenumber;
  if (ls->lookahead.token != TK_EOS) {
    ls->t = ls->lookahead;
    ls->lookahead.token = TK_EOS;
  } else {
    ls->t.token = Lex(ls, &ls->t.seminfo);
  }
}

// The caller must consume this token with Next before calling again, as a second call overwrites
// it.
void Lookahead(LexState* ls) {
  ls->lookahead.token = Lex(ls, &ls->lookahead.seminfo);
}

}  // namespace tvs
