// The auxiliary library over the script interface. Files are read only through the file
// layer its user installs (the engine's packages and virtual names, or a tool's disk files).
#include "tvlib/script/AuxLib.h"

#include <cctype>
#include <cstring>
#include <string>
#include <utility>

#include "tvlib/script/Limits.h"

namespace {

// Turns a relative stack index into an absolute one (pseudo-indices are kept).
int AbsIndex(lua_State* L, int i) {
  // Pseudo-indices at or below LUA_REGISTRYINDEX and positive indices pass through unchanged. A
  // negative index counts down from the top; with 5 values on the stack, -2 becomes 5 - 2 + 1 = 4.
  return i > 0 || i <= LUA_REGISTRYINDEX ? i : lua_gettop(L) + i + 1;
}

void TagError(lua_State* L, int narg, int tag) {
  luaL_typerror(L, narg, lua_typename(L, tag));
}

// Stays null until luaL_setfilelayer installs a layer, and luaL_loadfile refuses to read any file
// before then. FileError uses this global, so it must only run after that check.
const luaL_FileLayer* gFileLayer = nullptr;

struct FileReader {
  const luaL_FileLayer* layer;
  void* f;
  char buff[LUAL_BUFFERSIZE];
};

// Returning null ends lua_load. That happens at end of file, and also when a read yields zero
// bytes.
const char* ReadFile(lua_State*, void* ud, size_t* size) {
  auto* r = static_cast<FileReader*>(ud);
  if (r->layer->eof(r->f)) return nullptr;
  *size = r->layer->read(r->f, r->buff, sizeof r->buff);
  return *size > 0 ? r->buff : nullptr;
}

// The message is pushed first and the chunk name at fnameindex is removed after. The message then
// slides down into the name's slot, leaving the stack as it was plus one error string.
int FileError(lua_State* L, int fnameindex, const char* filename) {
  lua_pushfstring(L, "cannot read %s: %s", filename, gFileLayer->error());
  lua_remove(L, fnameindex);
  return LUA_ERRFILE;
}

// Hands over the whole buffer on the first call and then zeroes the length, so the next call ends
// the load. An empty buffer ends the load at once.
const char* ReadPiece(lua_State*, void* ud, size_t* size) {
  auto* piece = static_cast<std::pair<const char*, size_t>*>(ud);
  if (piece->second == 0) return nullptr;
  *size = piece->second;
  piece->second = 0;
  return piece->first;
}

// --- buffer ---

constexpr int kMaxPiecesOnStack = LUA_MINSTACK / 2;

size_t BufferLen(luaL_Buffer* B) {
  return static_cast<size_t>(B->p - B->buffer);
}

// Pushes the pending bytes as one new piece and returns false when there were none, so callers
// skip stack adjustment. A wide buffer stores each unit as a low-byte-then-high-byte pair, so
// bytes 0x41,0x00 become u'A'. The units array is large enough because l never exceeds
// LUAL_BUFFERSIZE.
bool EmptyBuffer(luaL_Buffer* B) {
  const size_t l = BufferLen(B);
  if (l == 0) return false;
  if (B->wide) {
    char16_t units[LUAL_BUFFERSIZE / 2];
    const size_t n = l / 2;
    for (size_t i = 0; i < n; i++) {
      units[i] = static_cast<char16_t>(static_cast<unsigned char>(B->buffer[2 * i]) |
                                       static_cast<unsigned char>(B->buffer[2 * i + 1]) << 8);
    }
    lua_pushwlstring(B->L, units, n);
  } else {
    lua_pushlstring(B->L, B->buffer, l);
  }
  B->p = B->buffer;
  B->lvl++;
  return true;
}

// Joins pieces so that few stay on the stack: a piece is merged with the one below while
// it is longer, or while there are too many.
void AdjustStack(luaL_Buffer* B) {
  if (B->lvl <= 1) return;
  lua_State* L = B->L;
  int toget = 1;
  size_t toplen = lua_strlen(L, -1);
  do {
    const size_t l = lua_strlen(L, -(toget + 1));
    // A piece is merged while the run gathered so far is longer than the piece below, or while too
    // many pieces remain. For example, with lengths 10, 3, 5 (top): 5 > 3 merges to 8, then 8 > 10
    // fails, so two pieces are joined and 10, 8 are left.
    if (B->lvl - toget + 1 >= kMaxPiecesOnStack || toplen > l) {
      toplen += l;
      toget++;
    } else {
      break;
    }
  } while (toget < B->lvl);
  lua_concat(L, toget);
  B->lvl = B->lvl - toget + 1;
}

void BuffInit(lua_State* L, luaL_Buffer* B, int wide) {
  B->L = L;
  B->p = B->buffer;
  B->lvl = 0;
  B->wide = wide;
}

}  // namespace

// --- registration and metatables ---

void luaL_openlib(lua_State* L, const char* libname, const luaL_reg* l, int nup) {
  // Looks up the global table named libname, creating and storing it if absent, then moves it
  // below the nup upvalues. With no libname, the target table must already sit just below the
  // upvalues.
  if (libname != nullptr) {
    lua_pushstring(L, libname);
    lua_gettable(L, LUA_GLOBALSINDEX);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushstring(L, libname);
      lua_pushvalue(L, -2);
      lua_settable(L, LUA_GLOBALSINDEX);
    }
    lua_insert(L, -(nup + 1));
  }
  for (; l->name != nullptr; l++) {
    lua_pushstring(L, l->name);
    // Each push shifts the stack by one, so the fixed index -(nup+1) walks through the upvalues in
    // order, copying the first through the last.
    for (int i = 0; i < nup; i++) lua_pushvalue(L, -(nup + 1));
    lua_pushcclosure(L, l->func, nup);
    // After pushcclosure consumes the copies, the stack holds the table, the nup upvalues, the
    // name and the closure, so the table is at -(nup+3).
    lua_settable(L, -(nup + 3));
  }
  lua_pop(L, nup);
}

// Uses a raw lookup. The field is pushed only when it is present and non-nil; otherwise the stack
// is left as it was and 0 is returned.
int luaL_getmetafield(lua_State* L, int obj, const char* e) {
  if (!lua_getmetatable(L, obj)) return 0;
  lua_pushstring(L, e);
  lua_rawget(L, -2);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 2);
    return 0;
  }
  lua_remove(L, -2);
  return 1;
}

int luaL_callmeta(lua_State* L, int obj, const char* e) {
  // Made absolute because the metafield push would otherwise shift a negative index.
  obj = AbsIndex(L, obj);
  if (!luaL_getmetafield(L, obj, e)) return 0;
  lua_pushvalue(L, obj);
  lua_call(L, 1, 1);
  return 1;
}

// --- argument checks ---

int luaL_argerror(lua_State* L, int narg, const char* extramsg) {
  lua_Debug ar;
  if (!lua_getstack(L, 0, &ar)) return luaL_error(L, "bad argument #%d (%s)", narg, extramsg);
  lua_getinfo(L, "n", &ar);
  // In a method call, argument 1 is self, so the argument number shifts down and argument 0 is
  // reported as a bad self.
  if (std::strcmp(ar.namewhat, "method") == 0) {
    narg--;  // do not count `self'
    if (narg == 0) return luaL_error(L, "calling `%s' on bad self (%s)", ar.name, extramsg);
  }
  return luaL_error(L, "bad argument #%d to `%s' (%s)", narg, ar.name ? ar.name : "?", extramsg);
}

int luaL_typerror(lua_State* L, int narg, const char* tname) {
  const char* msg =
      lua_pushfstring(L, "%s expected, got %s", tname, lua_typename(L, lua_type(L, narg)));
  return luaL_argerror(L, narg, msg);
}

const char* luaL_checklstring(lua_State* L, int narg, size_t* len) {
  const char* s = lua_tostring(L, narg);
  if (s == nullptr) TagError(L, narg, LUA_TSTRING);
  if (len != nullptr) *len = lua_strlen(L, narg);
  return s;
}

const char* luaL_optlstring(lua_State* L, int narg, const char* def, size_t* len) {
  if (lua_isnoneornil(L, narg)) {
    if (len != nullptr) *len = def ? std::strlen(def) : 0;
    return def;
  }
  return luaL_checklstring(L, narg, len);
}

const char16_t* luaL_checkwlstring(lua_State* L, int narg, size_t* len) {
  const char16_t* s = lua_towstring(L, narg);
  if (s == nullptr) TagError(L, narg, LUA_TWSTRING);
  if (len != nullptr) *len = lua_strlen(L, narg);
  return s;
}

lua_Number luaL_checknumber(lua_State* L, int narg) {
  const lua_Number d = lua_tonumber(L, narg);
  // lua_tonumber gives 0 for non-numbers, so only a zero result needs the second check; a real 0
  // passes.
  if (d == 0 && !lua_isnumber(L, narg)) TagError(L, narg, LUA_TNUMBER);
  return d;
}

lua_Number luaL_optnumber(lua_State* L, int narg, lua_Number def) {
  return lua_isnoneornil(L, narg) ? def : luaL_checknumber(L, narg);
}

int luaL_checkint(lua_State* L, int narg) {
  return tvs::NumberToInt(luaL_checknumber(L, narg));
}

int luaL_optint(lua_State* L, int narg, int def) {
  return lua_isnoneornil(L, narg) ? def : luaL_checkint(L, narg);
}

void luaL_checkstack(lua_State* L, int sz, const char* msg) {
  if (!lua_checkstack(L, sz)) luaL_error(L, "stack overflow (%s)", msg);
}

void luaL_checktype(lua_State* L, int narg, int t) {
  if (lua_type(L, narg) != t) TagError(L, narg, t);
}

void luaL_checkany(lua_State* L, int narg) {
  if (lua_type(L, narg) == LUA_TNONE) luaL_argerror(L, narg, "value expected");
}

// --- errors ---

void luaL_where(lua_State* L, int lvl) {
  lua_Debug ar;
  if (lua_getstack(L, lvl, &ar)) {
    lua_getinfo(L, "Sl", &ar);
    // A frame with no line (for example, a native function) gets an empty prefix.
    if (ar.currentline > 0) {
      lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
      return;
    }
  }
  lua_pushstring(L, "");
}

int luaL_error(lua_State* L, const char* fmt, ...) {
  va_list argp;
  va_start(argp, fmt);
  // Level 1 is the function that called luaL_error. Its location is pushed before the message so
  // the concat puts it first.
  luaL_where(L, 1);
  lua_pushvfstring(L, fmt, argp);
  va_end(argp);
  lua_concat(L, 2);
  return lua_error(L);
}

// --- buffer ---

void luaL_buffinit(lua_State* L, luaL_Buffer* B) {
  BuffInit(L, B, 0);
}

void luaL_wbuffinit(lua_State* L, luaL_Buffer* B) {
  BuffInit(L, B, 1);
}

char* luaL_prepbuffer(luaL_Buffer* B) {
  // Flushes and merges pieces, then returns the start of the now empty buffer, which has
  // LUAL_BUFFERSIZE bytes of room.
  if (EmptyBuffer(B)) AdjustStack(B);
  return B->buffer;
}

void luaL_addlstring(luaL_Buffer* B, const char* s, size_t l) {
  while (l > 0) {
    size_t room = static_cast<size_t>(B->buffer + LUAL_BUFFERSIZE - B->p);
    if (room == 0) {
      luaL_prepbuffer(B);
      room = LUAL_BUFFERSIZE;
    }
    const size_t n = l < room ? l : room;
    std::memcpy(B->p, s, n);
    B->p += n;
    s += n;
    l -= n;
  }
}

void luaL_addstring(luaL_Buffer* B, const char* s) {
  luaL_addlstring(B, s, std::strlen(s));
}

void luaL_addwlstring(luaL_Buffer* B, const char16_t* s, size_t l) {
  for (size_t i = 0; i < l; i++) {
    // Makes room for the two bytes of each unit before writing it, low byte first.
    if (B->p + 2 > B->buffer + LUAL_BUFFERSIZE) luaL_prepbuffer(B);
    *B->p++ = static_cast<char>(s[i] & 0xFF);
    *B->p++ = static_cast<char>(s[i] >> 8);
  }
}

void luaL_addvalue(luaL_Buffer* B) {
  lua_State* L = B->L;
  if (lua_type(L, -1) == LUA_TWSTRING) {
    // The units are copied out before the pop, so flushes during the add cannot end up below a
    // value still on the stack.
    const std::u16string w(lua_towstring(L, -1), lua_strlen(L, -1));
    lua_pop(L, 1);
    luaL_addwlstring(B, w.data(), w.size());
    return;
  }
  const char* s = lua_tostring(L, -1);
  const size_t vl = lua_strlen(L, -1);
  if (s == nullptr) {
    lua_pop(L, 1);
  } else if (B->wide) {
    // Each narrow character becomes one unit (the buffer's pieces are pushed above the value).
    const std::u16string units(reinterpret_cast<const unsigned char*>(s),
                               reinterpret_cast<const unsigned char*>(s) + vl);
    lua_pop(L, 1);
    luaL_addwlstring(B, units.data(), units.size());
  } else if (vl <= static_cast<size_t>(B->buffer + LUAL_BUFFERSIZE - B->p)) {
    std::memcpy(B->p, s, vl);
    B->p += vl;
    lua_pop(L, 1);
  } else {
    // Otherwise the value itself becomes a piece. Pending bytes are flushed above it, then swapped
    // under it to keep the order, and lvl counts the value.
    if (EmptyBuffer(B)) lua_insert(L, -2);  // the value becomes the newest piece
    B->lvl++;
    AdjustStack(B);
  }
}

void luaL_pushresult(luaL_Buffer* B) {
  // Flushes the pending bytes. With no pieces the result is an empty string of the buffer's kind;
  // otherwise all pieces are joined, and lvl then counts the single result.
  EmptyBuffer(B);
  if (B->lvl == 0) {
    if (B->wide)
      lua_pushwlstring(B->L, u"", 0);
    else
      lua_pushlstring(B->L, "", 0);
  } else {
    lua_concat(B->L, B->lvl);
  }
  B->lvl = 1;
}

// --- loading ---

int luaL_loadbuffer(lua_State* L, const char* buff, size_t size, const char* name) {
  std::pair<const char*, size_t> piece{buff, size};
  return lua_load(L, ReadPiece, &piece, name);
}

// Returns the previous layer so a caller can restore it.
const luaL_FileLayer* luaL_setfilelayer(const luaL_FileLayer* layer) {
  const luaL_FileLayer* old = gFileLayer;
  gFileLayer = layer;
  return old;
}

int luaL_loadfile(lua_State* L, const char* filename) {
  // A null filename stands for standard input, which is refused.
  if (filename == nullptr) {
    lua_pushstring(L, "cannot read standard input: not supported");
    return LUA_ERRFILE;
  }
  if (gFileLayer == nullptr) {
    lua_pushfstring(L, "cannot read %s: no file layer", filename);
    return LUA_ERRFILE;
  }
  // The chunk name "@filename" occupies this slot during the load and is removed on every exit
  // path.
  const int fnameindex = lua_gettop(L) + 1;
  lua_pushfstring(L, "@%s", filename);
  FileReader r{gFileLayer, gFileLayer->open(filename, 1), {}};
  if (r.f == nullptr) return FileError(L, fnameindex, filename);
  const int c = r.layer->getc(r.f);
  if (c >= 0) r.layer->ungetc(r.f, c);
  // The first character is peeked and put back. If it is neither space nor printable, the file is
  // reopened with mode 0.
  if (c >= 0 && !std::isspace(c) && !std::isprint(c)) {
    // A precompiled chunk or a 16-bit text: read the bytes as they are.
    r.layer->close(r.f);
    r.f = r.layer->open(filename, 0);
    if (r.f == nullptr) return FileError(L, fnameindex, filename);
  }
  const int status = lua_load(L, ReadFile, &r, lua_tostring(L, -1));
  // A read failure overrides the load status. settop drops whatever lua_load pushed, leaving only
  // the name for FileError to replace.
  if (r.layer->isbad(r.f)) {
    r.layer->close(r.f);
    lua_settop(L, fnameindex);
    return FileError(L, fnameindex, filename);
  }
  r.layer->close(r.f);
  lua_remove(L, fnameindex);
  return status;
}

int lua_dobuffer(lua_State* L, const char* buff, size_t size, const char* name) {
  int status = luaL_loadbuffer(L, buff, size, name);
  // Runs the chunk only if it loaded, with no error handler; the first non-zero status is
  // returned.
  if (status == 0) status = lua_pcall(L, 0, LUA_MULTRET, 0);
  return status;
}

int lua_dostring(lua_State* L, const char* str) {
  // The source text also serves as the chunk name.
  return lua_dobuffer(L, str, std::strlen(str), str);
}
