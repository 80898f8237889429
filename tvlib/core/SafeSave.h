// Saving the files that hold a player's data (preferences, hiscores, display settings) so that
// they are always whole and never lost.
//
// A save locks the file's folder (flock on the folder itself: another copy of the program
// saving there waits), writes the bytes to a temporary file of a unique name beside the file
// ("<name>.tmp.XXXXXX"), syncs it, renames it over the file and syncs the folder. Neither a
// crash nor two copies saving at once leave a file cut short or mixed, and each save lands.
// A file that was rejected on loading is kept aside under the first free numbered name
// ("<name>.bad", "<name>.bad.1", ...) before the first save replaces it. Temporary files of a
// save that was killed are removed at start.
//
// The files a player cannot make again (preferences, hiscores) also have a last good copy,
// "<name>.last": each save writes the same bytes there too, after the file itself, so one
// damaged or missing file costs nothing. The copy is not synced on its own (it is only read
// when the file fails), which keeps a save at the file's two syncs. Disk paths; needs POSIX
// (flock, mkostemp).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

// File modes: a player's own data (which may hold a password) and data every user reads.
inline constexpr mode_t kPrivateFileMode = 0600;
inline constexpr mode_t kSharedFileMode = 0644;

// The folder of a path, locked while the object lives.
class TFolderLock {
 public:
  explicit TFolderLock(const std::string& path);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

  // The open folder, or -1 when it could not be opened (a save then fails on its own).
  int Folder() const { return mFolder; }

 private:
  int mFolder = -1;
};

// Writes the file as described above, under a lock the caller holds; false (the old file
// untouched, no temporary left) when a step fails.
bool ReplaceFileSafely(const std::string& path, const void* bytes, size_t size, mode_t mode,
                       const TFolderLock& lock);
// The same, taking the lock itself.
bool SaveFileSafely(const std::string& path, const void* bytes, size_t size, mode_t mode);
// Keeps the file at `path` (when there is one) under the first free numbered ".bad" name
// beside it, never replacing an earlier kept file, and logs the name, calling the file `what`.
// Call it under the folder's lock.
void KeepRejectedFile(const std::string& path, const char* what);
// Removes the temporary files of saves of `path` and of its last good copy that never finished
// (the program was killed during one); takes the folder's lock, so a save in progress is never
// touched.
void RemoveStaleSaveFiles(const std::string& path);

// Where a file with a last good copy was read from.
enum class TSavedFileRead {
  kAbsent,    // neither the file nor its copy exists: a first start
  kMain,      // the file itself
  kLastGood,  // the copy, the file being missing or rejected
  kRejected,  // neither could be read
};

// The last good copy of the file at `path`.
std::string LastGoodPath(const std::string& path);
// Reads the file at `path` with `read` (true when it loaded it), or, when the file is missing
// or rejected, its last good copy, with a log line that names the file `what`.
TSavedFileRead ReadSavedFile(const std::string& path, const char* what,
                             const std::function<bool(const std::string& file)>& read);
// Replaces the file and its last good copy with `bytes`, under the lock the caller holds.
// `found` is what the save read before: a file that was not used (rejected) is kept aside
// first, and the copy too when it was rejected as well. False (with nothing replaced) when the
// file could not be written; a copy that could not be is logged.
bool ReplaceSavedFile(const std::string& path, const void* bytes, size_t size, mode_t mode,
                      const TFolderLock& lock, TSavedFileRead found, const char* what);
