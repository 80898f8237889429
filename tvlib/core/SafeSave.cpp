// Locked, atomic saves of a player's files, rejected files kept aside, stale temporaries.
#include "tvlib/core/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "tvlib/core/DebugLog.h"

namespace {

// Rejected files kept aside at most, as "<name>.bad", "<name>.bad.1" and so on.
constexpr int kMaxKeptFiles = 100;
constexpr char kLastGoodSuffix[] = ".last";
constexpr char kTemporaryInfix[] = ".tmp.";
// mkostemp's six random characters.
constexpr size_t kTemporarySuffix = 6;

// The trailing slash is kept, so "a/b.txt" gives "a/"; a bare name gives ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// "a/b.txt" gives "b.txt".
std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// write may take fewer bytes than asked, so it is repeated until all are written; EINTR retries,
// and a zero write counts as failure so the loop cannot spin.
bool WriteAll(int fd, const void* bytes, size_t size) {
  const char* at = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t n = write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Writes the bytes to a temporary file beside `path` and renames it over the file; with `sync`,
// the bytes are on the disk before the rename. False (no temporary left) when a step fails.
bool WriteAndRename(const std::string& path, const void* bytes, size_t size, mode_t mode,
                    bool sync) {
  // The template becomes "<path>.tmp.XXXXXX"; mkostemp replaces the X's in place, which is why a
  // mutable copy is passed.
  std::string temporary = path + kTemporaryInfix + std::string(kTemporarySuffix, 'X');
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // mkostemp creates the file as 0600, so the wanted mode is set explicitly.
  bool ok = fchmod(fd, mode) == 0;
  ok = ok && WriteAll(fd, bytes, size);
  ok = ok && (!sync || fsync(fd) == 0);
  // close runs even after a failed step, and its own failure fails the save, because close can
  // report write errors.
  ok = close(fd) == 0 && ok;
  // The temporary file is in the same folder, so the rename replaces the file in one step.
  if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

}  // namespace

TFolderLock::TFolderLock(const std::string& path) {
  const std::string folder = FolderOf(path);
  // The folder is locked rather than the file, because each save puts a new file in place by
  // rename, and a lock on the old file would not cover the new one.
  mFolder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (mFolder < 0) return;
  // flock waits for any other holder; on an error other than EINTR the object lives on unlocked,
  // but its folder stays open.
  while (flock(mFolder, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    DebugLog("TFolderLock: cannot lock %s", folder.c_str());
    break;
  }
}

TFolderLock::~TFolderLock() {
  if (mFolder >= 0) close(mFolder);  // and the lock with it
}

bool ReplaceFileSafely(const std::string& path, const void* bytes, size_t size, mode_t mode,
                       const TFolderLock& lock) {
  if (!WriteAndRename(path, bytes, size, mode, true)) return false;
  // Syncing the folder makes the rename itself durable; this is skipped when the folder could not
  // be opened.
  if (lock.Folder() >= 0) fsync(lock.Folder());
  return true;
}

bool SaveFileSafely(const std::string& path, const void* bytes, size_t size, mode_t mode) {
  TFolderLock lock(path);
  return ReplaceFileSafely(path, bytes, size, mode, lock);
}

void KeepRejectedFile(const std::string& path, const char* what) {
  if (access(path.c_str(), F_OK) != 0) return;
  for (int n = 0; n < kMaxKeptFiles; n++) {
    // n = 0 gives "<path>.bad", and n = 1 gives "<path>.bad.1".
    const std::string kept = path + ".bad" + (n ? "." + std::to_string(n) : std::string());
    // link never replaces an existing name (EEXIST tries the next one). If linking fails for
    // another reason, the file is renamed instead, but only to a name that does not exist yet.
    if (link(path.c_str(), kept.c_str()) == 0 ||
        (errno != EEXIST && access(kept.c_str(), F_OK) != 0 &&
         std::rename(path.c_str(), kept.c_str()) == 0)) {
      chmod(kept.c_str(), kPrivateFileMode);  // it may hold what the file held: a password
      DebugLog("The unreadable %s are kept as %s", what, kept.c_str());
      return;
    }
  }
  DebugLog("KeepRejectedFile: no free name to keep the unreadable %s aside", path.c_str());
}

void RemoveStaleSaveFiles(const std::string& path) {
  TFolderLock lock(path);
  // unlinkat below needs the open folder, so nothing is removed without it.
  if (lock.Folder() < 0) return;
  // For "prefs", the prefixes are "prefs.tmp." and "prefs.last.tmp.".
  const std::string prefixes[] = {NameOf(path) + kTemporaryInfix,
                                  NameOf(LastGoodPath(path)) + kTemporaryInfix};
  DIR* folder = opendir(FolderOf(path).c_str());
  if (!folder) return;
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    for (const std::string& prefix : prefixes)
      if (name.size() == prefix.size() + kTemporarySuffix &&
          name.compare(0, prefix.size(), prefix) == 0)
        stale.push_back(name);
  }
  // The names are collected first and removed after the listing closes, so deleting does not
  // disturb readdir.
  closedir(folder);
  for (const std::string& name : stale) {
    if (unlinkat(lock.Folder(), name.c_str(), 0) == 0)
      DebugLog("Removed %s, left by a save that did not finish", name.c_str());
  }
}

std::string LastGoodPath(const std::string& path) {
  return path + kLastGoodSuffix;
}

TSavedFileRead ReadSavedFile(const std::string& path, const char* what,
                             const std::function<bool(const std::string& file)>& read) {
  // `read` is called only on files that exist.
  const bool hasFile = access(path.c_str(), F_OK) == 0;
  if (hasFile && read(path)) return TSavedFileRead::kMain;
  const std::string last = LastGoodPath(path);
  const bool hasLast = access(last.c_str(), F_OK) == 0;
  if (hasLast && read(last)) {
    DebugLog("The %s in %s %s; loaded the last good copy, %s", what, path.c_str(),
             hasFile ? "cannot be read" : "are missing", last.c_str());
    return TSavedFileRead::kLastGood;
  }
  // kRejected means something existed but nothing loaded.
  return hasFile || hasLast ? TSavedFileRead::kRejected : TSavedFileRead::kAbsent;
}

bool ReplaceSavedFile(const std::string& path, const void* bytes, size_t size, mode_t mode,
                      const TFolderLock& lock, TSavedFileRead found, const char* what) {
  const std::string last = LastGoodPath(path);
  // kLastGood means the main file was missing or rejected; KeepRejectedFile returns at once when
  // it is missing.
  if (found == TSavedFileRead::kLastGood || found == TSavedFileRead::kRejected)
    KeepRejectedFile(path, what);
  if (found == TSavedFileRead::kRejected) KeepRejectedFile(last, what);
  if (!ReplaceFileSafely(path, bytes, size, mode, lock)) return false;
  // The copy is written only after the main file has been saved; its failure is logged, not
  // returned, since the save itself landed.
  if (!WriteAndRename(last, bytes, size, mode, false))
    DebugLog("Could not write %s, the last good copy of the %s", last.c_str(), what);
  return true;
}
