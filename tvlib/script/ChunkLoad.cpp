// The chunk loader. Every element of a vector takes at least a byte of input: a vector whose
// count the input at hand can hold is made at its size at once; any other grows as its
// elements arrive, so that a count larger than the input fails with "unexpected end of file"
// before much is allocated.
#include <cstring>
#include <string>

#include "tvlib/script/Chunk.h"
#include "tvlib/script/ChunkFormat.h"
#include "tvlib/script/Debug.h"
#include "tvlib/script/Function.h"
#include "tvlib/script/Memory.h"
#include "tvlib/script/StringTable.h"

namespace tvs {

namespace {

// Strings that are not at hand whole are read in pieces of at most this many bytes.
constexpr size_t kReadPiece = 4096;

// The loader's shared state: the thread that owns what is read, the input stream, whether
// multi-byte scalars arrive in the other byte order (false until LoadHeader reads the marker) and
// the chunk name that every error message quotes.
struct LoadState {
  lua_State* L;
  Zio* z;
  bool swap;
  const char* name;
};

// RunError does not return here, so every caller may treat a read that comes back as complete.
[[noreturn]] void Unexpected(LoadState* S) {
  RunError(S->L, "unexpected end of file in %s", S->name);
}

// Any nonzero result of ZRead counts as input that ran out before size bytes arrived.
void LoadBlock(LoadState* S, void* b, size_t size) {
  if (ZRead(S->z, b, size) != 0) Unexpected(S);
}

// A scalar of n bytes in the writer's byte order.
void LoadScalar(LoadState* S, void* b, size_t n) {
  LoadBlock(S, b, n);
  if (S->swap) {
    uint8_t* p = static_cast<uint8_t*>(b);
    for (size_t i = 0; i < n / 2; i++) std::swap(p[i], p[n - 1 - i]);
  }
}

// Single bytes need no swap; end of stream is an error, so the result is always a byte value.
int LoadByte(LoadState* S) {
  const int c = ZGetc(S->z);
  if (c == kEndOfStream) Unexpected(S);
  return c;
}

template <typename T>
T LoadValue(LoadState* S) {
  T x;
  LoadScalar(S, &x, sizeof x);
  return x;
}

// Raw reads accept any 32-bit pattern; they serve line numbers and instruction words.
int32_t LoadRawInt(LoadState* S) {
  return LoadValue<int32_t>(S);
}

// Counts, lines and pcs go through here: a negative value cannot be a count or a position, so it
// is rejected before it reaches LoadVector or a field.
int LoadInt(LoadState* S) {
  const int32_t x = LoadRawInt(S);
  if (x < 0) RunError(S->L, "bad integer in %s", S->name);
  return x;
}

uint32_t LoadSize(LoadState* S) {
  return LoadValue<uint32_t>(S);
}

Number LoadNumber(LoadState* S) {
  return LoadValue<double>(S);
}

// The stored size counts a terminating byte that NewStr drops, so size 6 gives a 5-byte string;
// size 0 means no string and yields nullptr, which callers replace or reject. When the whole
// string is already buffered, ZTake hands it over directly; otherwise it is copied in pieces, so
// size 10000 reads 4096, 4096 and 1808 bytes, and a size beyond the input fails after at most one
// piece more than the input held.
TStr* LoadString(LoadState* S) {
  const uint32_t size = LoadSize(S);
  if (size == 0) return nullptr;
  if (const char* at = ZTake(S->z, size)) return NewStr(S->L, at, size - 1);
  std::string text;
  for (uint32_t left = size; left > 0;) {
    const size_t piece = left < kReadPiece ? left : kReadPiece;
    const size_t at = text.size();
    text.resize(at + piece);
    LoadBlock(S, text.data() + at, piece);
    left -= static_cast<uint32_t>(piece);
  }
  return NewStr(S->L, text.data(), size - 1);
}

// The size counts 16-bit units, terminator included, each swapped on its own; the string grows one
// unit at a time, so an oversized count fails at end of input.
TStr* LoadWString(LoadState* S) {
  const uint32_t size = LoadSize(S);
  if (size == 0) return nullptr;
  std::u16string units;
  for (uint32_t i = 0; i < size; i++) units.push_back(LoadValue<char16_t>(S));
  return NewWStr(S->L, units.data(), size - 1);
}

// Reads n elements into the vector.
template <typename T, typename ReadOne>
void LoadVector(LoadState* S, T*& v, int& size, int n, ReadOne readOne) {
  // Each element takes at least one input byte, so an n no larger than the buffered bytes can be
  // allocated at once.
  if (n > 0 && static_cast<size_t>(n) <= ZAtHand(S->z)) {
    ShrinkVector(S->L, v, size, n);
    for (int i = 0; i < n; i++) v[i] = T();  // the collector may see a partial vector
    for (int i = 0; i < n; i++) v[i] = readOne();
    return;
  }
  // Otherwise the vector grows as elements arrive, GrowVector choosing each new size with "chunk
  // too large" as its message; fresh slots are cleared before the element read, which can
  // allocate.
  int count = 0;
  while (count < n) {
    const int oldsize = size;
    GrowVector(S->L, v, count, size, n, "chunk too large");
    for (int i = oldsize; i < size; i++) v[i] = T();  // the collector may see a partial vector
    v[count] = readOne();
    count++;
  }
  // Growth may overshoot; the vector is trimmed so its size equals the count.
  if (size != n) ShrinkVector(S->L, v, size, n);
}

TProto* LoadFunction(LoadState* S, TStr* psource);

// Each constant is a tag byte and its payload; a string constant must exist, since size 0 gives
// none. Nested prototypes follow and inherit this function's source when they carry none.
void LoadConstants(LoadState* S, TProto* f) {
  const int n = LoadInt(S);
  LoadVector(S, f->k, f->sizek, n, [&] {
    TValue o;
    const int t = LoadByte(S);
    switch (t) {
      case kChunkNil:
        SetNil(&o);
        break;
      case kChunkNumber:
        SetNumber(&o, LoadNumber(S));
        break;
      case kChunkString: {
        TStr* s = LoadString(S);
        if (s == nullptr) RunError(S->L, "bad constant in %s", S->name);
        SetGc(&o, s, kTString);
        break;
      }
      case kChunkWString: {
        TStr* s = LoadWString(S);
        if (s == nullptr) RunError(S->L, "bad constant in %s", S->name);
        SetGc(&o, s, kTWString);
        break;
      }
      default:
        RunError(S->L, "bad constant type (%d) in %s", t, S->name);
    }
    return o;
  });
  const int np = LoadInt(S);
  LoadVector(S, f->p, f->sizep, np, [&] { return LoadFunction(S, f->source); });
}

// Fields are read in the writer's fixed order: source, line defined, four single-byte fields, line
// info, locals, upvalue names, constants with nested functions, then code. A missing source falls
// back to the parent's, then to "=?".
TProto* LoadFunction(LoadState* S, TStr* psource) {
  lua_State* L = S->L;
  TProto* f = NewProto(L);
  f->source = LoadString(S);
  if (f->source == nullptr) f->source = psource;
  if (f->source == nullptr) f->source = NewStr(L, "=?");
  f->lineDefined = LoadInt(S);
  f->nups = static_cast<uint8_t>(LoadByte(S));
  f->numparams = static_cast<uint8_t>(LoadByte(S));
  f->isVararg = static_cast<uint8_t>(LoadByte(S));
  f->maxstacksize = static_cast<uint8_t>(LoadByte(S));
  LoadVector(S, f->lineinfo, f->sizelineinfo, LoadInt(S),
             [&] { return static_cast<int>(LoadRawInt(S)); });
  LoadVector(S, f->locvars, f->sizelocvars, LoadInt(S), [&] {
    TLocVar v;
    v.name = LoadString(S);
    if (v.name == nullptr) v.name = NewStr(L, "?");
    v.startpc = LoadInt(S);
    v.endpc = LoadInt(S);
    return v;
  });
  // Upvalue names are optional: a count of 0 omits them; any other count must equal nups.
  const int nupnames = LoadInt(S);
  if (nupnames != 0 && nupnames != f->nups)
    RunError(L, "bad nupvalues in %s: read %d; expected %d", S->name, nupnames, f->nups);
  LoadVector(S, f->upvalues, f->sizeupvalues, nupnames, [&] {
    TStr* s = LoadString(S);
    return s ? s : NewStr(L, "?");
  });
  LoadConstants(S, f);
  LoadVector(S, f->code, f->sizecode, LoadInt(S),
             [&] { return static_cast<Instruction>(LoadRawInt(S)); });
  // The code is checked last, with the rest of the prototype in place; a function failing
  // CheckCode stops the whole load.
  if (!CheckCode(f)) RunError(L, "bad code in %s", S->name);
  return f;
}

// Checked in order: signature, version byte (high nibble major, low nibble minor, as the messages
// print it), byte-order marker, eight type sizes, then a test number.
void LoadHeader(LoadState* S) {
  for (uint8_t expected : kChunkSignature)
    if (LoadByte(S) != expected) RunError(S->L, "bad signature in %s", S->name);
  const int version = LoadByte(S);
  if (version > kChunkVersion)
    RunError(S->L, "%s too new: read version %d.%d; expected at most %d.%d", S->name, version >> 4,
             version & 15, kChunkVersion >> 4, kChunkVersion & 15);
  if (version < kChunkVersion)
    RunError(S->L, "%s too old: read version %d.%d; expected at least %d.%d", S->name, version >> 4,
             version & 15, kChunkVersion >> 4, kChunkVersion & 15);
  // Any marker other than little-endian turns swapping on, so the test number below is already
  // read in the right order.
  S->swap = LoadByte(S) != kChunkLittleEndian;
  for (int i = 0; i < 8; i++) {
    const int read = LoadByte(S);
    if (read != kChunkSizes[i])
      RunError(S->L, "virtual machine mismatch in %s: size of %s is %d but read %d", S->name,
               kChunkSizeNames[i], kChunkSizes[i], read);
  }
  const Number x = LoadNumber(S);
  // The range check comes before the cast because converting a double outside int's range is
  // undefined; a NaN fails it too.
  if (!(x >= -2147483648.0 && x < 2147483648.0) || static_cast<int>(x) != kChunkTestInteger)
    RunError(S->L, "unknown number format in %s", S->name);
}

}  // namespace

TProto* LoadChunk(lua_State* L, Zio* z) {
  LoadState S;
  const char* name = z->name;
  // Names starting with '@' or '=' are shown without that prefix; a name starting with the
  // signature byte is the chunk text itself, so a fixed label replaces it.
  if (*name == '@' || *name == '=')
    S.name = name + 1;
  else if (*name == kChunkSignatureByte)
    S.name = "binary string";
  else
    S.name = name;
  S.L = L;
  S.z = z;
  S.swap = false;
  LoadHeader(&S);
  // The main function has no parent source, so a chunk without one gets "=?".
  TProto* f = LoadFunction(&S, nullptr);
  // The main function is closed over nothing: upvalues would read past its closure.
  if (f->nups != 0) RunError(L, "bad code in %s", S.name);
  return f;
}

}  // namespace tvs
