// Opening Ogg Vorbis data and deciding between decoding it whole and streaming it.
#include "tvlib/media/TSoundData.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TFile.h"
#include "tvlib/media/OggSources.h"
#include "tvlib/media/TSound.h"

namespace {

// A compressed file larger than this is not read into memory.
constexpr int kMaxFileBytes = 64 << 20;

}  // namespace

TSoundData::TSoundData() = default;

// The decoder is closed before the handle table is cleared.
TSoundData::~TSoundData() {
  CloseDecoder();
  mHandles.clear();
}

// Safe to call more than once: after the first call mDecoder is null and the rest is skipped.
void TSoundData::CloseDecoder() {
  if (!mDecoder) return;
  ov_clear(mDecoder);
  delete mDecoder;
  mDecoder = nullptr;
}

// The file is taken in every outcome. It is closed here on each refusal, closed at once in the
// memory path, and otherwise handed to the decoder's source.
bool TSoundData::Open(TFile* file, bool streamFromFile) {
  FileSeek(file, 0, 2);
  const int size = FileTell(file);
  FileSeek(file, 0, 1);
  if (!streamFromFile) {
    std::vector<uint8_t> bytes;
    int read = 0;
    // A size that is negative or above kMaxFileBytes reads nothing. The file is still closed
    // before the refusal below, so the caller never closes it. A short or failed read passes on
    // only the bytes actually read (a negative count gives 0).
    if (size >= 0 && size <= kMaxFileBytes) {
      bytes.resize(static_cast<size_t>(size));
      read = size > 0 ? FileRead(file, bytes.data(), size) : 0;
    }
    FileClose(file);
    if (size < 0 || size > kMaxFileBytes) {
      DebugLog("OGG file could not be opened: %d bytes", size);
      return false;
    }
    return OpenMemory(bytes.data(), size_t(std::max(read, 0)));
  }
  // Streaming: the pages are scanned by reading through the file itself, which finds how many
  // logical streams there are and where the last page ends.
  const TOggLayout layout = ScanOggPages([file](uint8_t* out, size_t wanted) {
    const int read = FileRead(file, out, int(std::min<size_t>(wanted, INT_MAX)));
    return size_t(std::max(read, 0));
  });
  FileSeek(file, 0, 1);
  if (!IsUsableOggLayout(layout)) {
    DebugLog("OGG file could not be opened: %d logical streams", layout.streams);
    FileClose(file);
    return false;
  }
  // The source is bounded by layout.end, so the decoder never sees bytes past the last whole page.
  auto* source = new TOggFileSource{file, layout.end};
  mDecoder = new OggVorbis_File;
  std::memset(mDecoder, 0, sizeof *mDecoder);
  // The decoder struct is zeroed first. On failure the library leaves the source alone, so the
  // source, the file and the struct are all released here.
  if (ov_open_callbacks(source, mDecoder, nullptr, 0, OggFileCallbacks()) < 0) {
    // A failed open leaves its source to the caller.
    DebugLog("OGG file could not be opened");
    FileClose(file);
    delete source;
    delete mDecoder;
    mDecoder = nullptr;
    return false;
  }
  return Finish(true);  // a refusal there closes the decoder, and the file with it
}

bool TSoundData::OpenMemory(const uint8_t* bytes, size_t size) {
  size_t position = 0;
  // Feeds the scan from memory. n is capped by what is left, so position never passes size and an
  // exhausted buffer answers 0.
  const TOggLayout layout = ScanOggPages([&](uint8_t* out, size_t wanted) {
    const size_t n = std::min(wanted, size - position);
    if (n) std::memcpy(out, bytes + position, n);
    position += n;
    return n;
  });
  if (!IsUsableOggLayout(layout)) {
    DebugLog("OGG data could not be opened: %d logical streams", layout.streams);
    return false;
  }
  auto* source = new TOggMemoryFile;
  // The source keeps its own copy up to the last page's end, so the caller's bytes may go once
  // this returns.
  source->data.assign(bytes, bytes + layout.end);
  mDecoder = new OggVorbis_File;
  std::memset(mDecoder, 0, sizeof *mDecoder);
  if (ov_open_callbacks(source, mDecoder, nullptr, 0, OggMemoryCallbacks()) < 0) {
    DebugLog("OGG file could not be opened");
    delete source;
    delete mDecoder;
    mDecoder = nullptr;
    return false;
  }
  return Finish(false);
}

bool TSoundData::Finish(bool streamFromFile) {
  // Only mono or stereo at 1000 to 192000 Hz, with a finite, non-negative length, is accepted.
  // Anything else closes the decoder and refuses.
  vorbis_info* info = ov_info(mDecoder, -1);
  double duration = ov_time_total(mDecoder, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1000 ||
      info->rate > 192000 || !std::isfinite(duration) || duration < 0) {
    DebugLog("OGG file could not be opened");
    CloseDecoder();
    return false;
  }
  mSampleRate = int(info->rate);
  mChannels = info->channels;
  mDuration = duration;
  // Long sounds, and every stream from a file, keep the open decoder and decode nothing now.
  if (mDuration > kDecodeWholeSeconds || streamFromFile) return true;
  // Bytes for 16-bit samples over the length plus 0.1 s. For example, 1.5 s of stereo at 44100 Hz
  // gives 2 × 1.6 × 2 × 44100 = 282240. Four spare bytes follow.
  mCapacity = int(2.0 * (mDuration + 0.1) * mChannels * mSampleRate);
  mPcm.assign(size_t(mCapacity) + 4, 0);
  mDecodedBytes = 0;
  int holes = 0;
  while (mDecodedBytes < mCapacity) {
    int section = 0;
    // The arguments ask for little-endian (0), 16-bit (2), signed (1) samples.
    long n = ov_read(mDecoder, reinterpret_cast<char*>(mPcm.data()) + mDecodedBytes,
                     mCapacity - mDecodedBytes, 0, 2, 1, &section);
    // Up to kMaxHoles holes are skipped. After that, a hole, an error or the end (n <= 0) stops
    // the decoding, and whatever was decoded is kept.
    if (n == OV_HOLE && ++holes <= kMaxHoles) continue;
    if (n <= 0) break;
    mDecodedBytes += int(n);
  }
  // The decoder is no longer needed once the samples are in mPcm; HasData then rests on mPcm
  // alone.
  CloseDecoder();
  return true;
}

void TSoundData::OnStreamNotify(TSoundStream* stream) {
  // keep is null when there is no owner or it is already going. Only the first entry naming the
  // stream is erased.
  std::shared_ptr<TAsset> keep = mOwner ? mOwner->weak_from_this().lock() : nullptr;
  for (auto it = mHandles.begin(); it != mHandles.end(); ++it) {
    if (it->second == stream) {
      mHandles.erase(it);
      break;
    }
  }
}
