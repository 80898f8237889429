// JPEG decoding through libjpeg: a source manager over any byte source that ends a cut-short
// file with an end-of-image marker, and an error manager that returns instead of exiting.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TFile.h"
#include "tvlib/render/ImageLoader.h"

namespace {

// Bytes asked of the source per refill.
constexpr int kReadBlock = 4096;
// libjpeg's memory budget, 16 MiB, set as max_memory_to_use before the header is read.
constexpr long kMemoryLimit = 16L << 20;
// The end-of-image marker fed in once the source runs dry, so a cut-short file ends instead of
// failing.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

// The libjpeg manager comes first, so the pointer libjpeg holds (info->src) converts back to the
// whole record.
struct TJpegSource {
  jpeg_source_mgr manager;
  const TByteSource* source;
  JOCTET buffer[kReadBlock];
  bool startOfFile;
};

// The same layout rule applies here: info->err points at manager and converts back to reach jump.
struct TJpegError {
  jpeg_error_mgr manager;
  jmp_buf jump;
};

// libjpeg's default exits the process; this handler logs the message and jumps back to Decode's
// setjmp, which answers false.
void ErrorExit(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  info->err->format_message(info, message);
  DebugLog("JPEG: %s", message);
  longjmp(reinterpret_cast<TJpegError*>(info->err)->jump, 1);
}

// Warnings, the cut-short file's among them, are not printed.
void OutputMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr info) {
  reinterpret_cast<TJpegSource*>(info->src)->startOfFile = true;
}

// An empty source before any byte is a fatal error; a source that runs dry later gives a warning
// and the two-byte end marker, which is handed out again on each later call.
boolean FillInputBuffer(j_decompress_ptr info) {
  auto* src = reinterpret_cast<TJpegSource*>(info->src);
  int got = (*src->source)(src->buffer, kReadBlock);
  if (got <= 0) {
    if (src->startOfFile) ERREXIT(info, JERR_INPUT_EMPTY);
    WARNMS(info, JWRN_JPEG_EOF);
    src->manager.next_input_byte = kEndOfImage;
    src->manager.bytes_in_buffer = 2;
    return TRUE;
  }
  src->manager.next_input_byte = src->buffer;
  src->manager.bytes_in_buffer = static_cast<size_t>(got);
  src->startOfFile = false;
  return TRUE;
}

// Refills until the skip fits in the buffer: skipping 5000 with 1000 held drops those 1000, reads
// 4096, then moves 4000 on, leaving 96.
void SkipInputData(j_decompress_ptr info, long count) {
  auto* src = reinterpret_cast<TJpegSource*>(info->src);
  if (count <= 0) return;
  while (count > static_cast<long>(src->manager.bytes_in_buffer)) {
    count -= static_cast<long>(src->manager.bytes_in_buffer);
    FillInputBuffer(info);
  }
  src->manager.next_input_byte += count;
  src->manager.bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

// Allocated from libjpeg's permanent pool, so jpeg_destroy_decompress frees it with the rest.
void InstallSource(j_decompress_ptr info, const TByteSource* source) {
  auto* src = static_cast<TJpegSource*>((*info->mem->alloc_small)(
      reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(TJpegSource)));
  src->manager.init_source = InitSource;
  src->manager.fill_input_buffer = FillInputBuffer;
  src->manager.skip_input_data = SkipInputData;
  src->manager.resync_to_restart = jpeg_resync_to_restart;
  src->manager.term_source = TermSource;
  src->manager.bytes_in_buffer = 0;
  src->manager.next_input_byte = nullptr;
  src->source = source;
  src->startOfFile = true;
  info->src = &src->manager;
}

// The decode proper; a libjpeg error jumps back here and answers false.
bool Decode(jpeg_decompress_struct* info, TJpegError* error, const TByteSource* source,
            TDecodedImage* out, TImageRows* rows) {
  if (setjmp(error->jump)) return false;
  jpeg_create_decompress(info);
  info->mem->max_memory_to_use = kMemoryLimit;
  InstallSource(info, source);
  jpeg_read_header(info, TRUE);
  // Blue, green, red, then an opaque fourth byte: the texture's own layout.
  info->out_color_space = JCS_EXT_BGRA;
  int width = static_cast<int>(info->image_width);
  int height = static_cast<int>(info->image_height);
  // The smallest power of two holding both sides: 300 by 200 gives 512.
  int side = 1;
  while (side < width || side < height) side *= 2;
  if (side > MaxImageSide()) {
    DebugLog("JPEG: image larger than the largest texture");
    return false;
  }
  jpeg_start_decompress(info);
  // The BGRA output must really give four bytes a pixel, and a row no wider than the buffer's.
  if (info->output_components != 4 || static_cast<int>(info->output_width) > side) return false;
  out->width = width;
  out->height = height;
  out->side = side;
  if (!rows->Begin(*out, 4)) return false;
  while (info->output_scanline < info->output_height) {
    const int y = static_cast<int>(info->output_scanline);
    JSAMPROW row = rows->Row(y);
    jpeg_read_scanlines(info, &row, 1);
    rows->RowDone(y);
  }
  jpeg_finish_decompress(info);
  return true;
}

}  // namespace

bool DecodeJpeg(const TByteSource& source, TDecodedImage* out, TImageRows* rows) {
  *out = TDecodedImage{};
  // The error manager is installed before jpeg_create_decompress, which can already report errors
  // through it; destroy runs on success and failure alike.
  jpeg_decompress_struct info{};
  TJpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = ErrorExit;
  error.manager.output_message = OutputMessage;
  TImageBuffer own(out);
  bool ok = Decode(&info, &error, &source, out, rows ? rows : &own);
  jpeg_destroy_decompress(&info);
  if (!ok) *out = TDecodedImage{};
  return ok;
}

bool LoadJpeg(const TString& name, TDecodedImage* out, TImageRows* rows) {
  TFile file;
  if (!file.Open(name, kFileReadBinary)) return false;
  TByteSource source = [&file](void* buffer, int count) { return file.Read(buffer, count); };
  bool ok = DecodeJpeg(source, out, rows);
  if (!ok) DebugLog("LoadJpeg: failed to load %s", name.c_str());
  return ok;
}
