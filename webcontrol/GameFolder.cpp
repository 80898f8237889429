// Making and removing the game's folder.
#include "webcontrol/GameFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "webcontrol/ControlLog.h"

namespace {

constexpr int kRemoveAttempts = 100;
constexpr auto kRemoveRetryDelay = std::chrono::milliseconds(20);
// A marker is a few lines; anything longer was not written by a launcher.
constexpr size_t kMaxMarkerBytes = 4096;

// The kernel's start time of the running process `pid` (clock ticks since boot); 0 when there
// is no such process or it has ended and waits to be reaped. The state is the first field of
// /proc/<pid>/stat after the command's name, which ends at the last ")" (the name may hold
// blanks and parentheses); the start time is the 20th after it.
unsigned long long ProcessStartTime(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return 0;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string state;
  if (!(fields >> state) || state == "Z" || state == "X") return 0;
  std::string skipped;  // the 2nd to the 19th fields after the name
  for (int field = 2; field < 20 && fields >> skipped; ++field) {
  }
  unsigned long long start = 0;
  return fields >> start ? start : 0;
}

// Whether a marker's text names a process that still runs. A line that cannot be read
// counts as one that runs: only a marker the launcher wrote whole lets a folder go.
bool MarkerNamesARunningProcess(const std::string& marker) {
  std::istringstream lines(marker);
  bool any = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    long long pid = 0;
    unsigned long long start = 0;
    if (!(fields >> pid >> start) || pid <= 0 || start == 0) return true;
    if (ProcessStartTime(static_cast<pid_t>(pid)) == start) return true;
    any = true;
  }
  return !any;
}

// The marker of the folder open as `folderFd`: a plain file of this user's, read whole; empty
// when there is none that can be trusted.
std::string ReadMarker(int folderFd) {
  int fd = openat(folderFd, kGameFolderMarker, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info;
  std::string text;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() &&
      static_cast<size_t>(info.st_size) <= kMaxMarkerBytes) {
    text.resize(kMaxMarkerBytes);
    ssize_t got = read(fd, text.data(), text.size());
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  }
  close(fd);
  return text;
}

// Whether `name` in the temporary folder `tmpFd` is a game folder a killed host left: a
// private folder of this user's (not a link), whose marker's processes are all gone.
bool IsAbandonedGameFolder(int tmpFd, const char* name) {
  int fd = openat(tmpFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool abandoned = fstat(fd, &info) == 0 && info.st_uid == getuid() && (info.st_mode & 077) == 0;
  if (abandoned) {
    std::string marker = ReadMarker(fd);
    abandoned = !marker.empty() && !MarkerNamesARunningProcess(marker);
  }
  close(fd);
  return abandoned;
}

// Removes `name` in the folder `parentFd`: a file or link by unlinking it, a folder with what
// it holds. Folders are opened without following links, relative to their parent, so nothing
// outside the tree is reached even when the tree changes meanwhile.
bool RemoveTreeAt(int parentFd, const char* name) {
  if (unlinkat(parentFd, name, 0) == 0 || errno == ENOENT) return true;
  if (errno != EISDIR && errno != EPERM) return false;
  int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* folder = fdopendir(fd);
  if (!folder) {
    close(fd);
    return false;
  }
  bool emptied = true;
  while (dirent* entry = readdir(folder)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    emptied = RemoveTreeAt(dirfd(folder), entry->d_name) && emptied;
  }
  closedir(folder);
  return emptied && (unlinkat(parentFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT);
}

}  // namespace

std::string GetTemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : P_tmpdir;
}

bool MarkGameFolderUser(const std::string& folder, pid_t user) {
  unsigned long long start = ProcessStartTime(user);
  std::string path = folder + "/" + kGameFolderMarker;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 || start == 0) {
    ControlLog("MarkGameFolderUser: %s: %s", path.c_str(),
               fd < 0 ? std::strerror(errno) : "the process is gone");
    if (fd >= 0) close(fd);
    return false;
  }
  std::string line = std::to_string(user) + " " + std::to_string(start) + "\n";
  bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  close(fd);
  return written;
}

int RemoveAbandonedGameFolders() {
  std::string temporary = GetTemporaryFolder();
  int tmpFd = open(temporary.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (tmpFd < 0) return 0;
  DIR* folder = fdopendir(tmpFd);
  if (!folder) {
    close(tmpFd);
    return 0;
  }
  int removed = 0;
  const size_t prefixLength = std::strlen(kGameFolderName);
  while (dirent* entry = readdir(folder)) {
    if (std::strncmp(entry->d_name, kGameFolderName, prefixLength) != 0) continue;
    if (!IsAbandonedGameFolder(dirfd(folder), entry->d_name)) continue;
    if (RemoveTreeAt(dirfd(folder), entry->d_name)) {
      ControlLog("RemoveAbandonedGameFolders: removed %s/%s", temporary.c_str(), entry->d_name);
      ++removed;
    }
  }
  closedir(folder);
  return removed;
}

std::string MakeGameFolder() {
  std::string pattern = GetTemporaryFolder() + "/" + kGameFolderName + "XXXXXX";
  if (!mkdtemp(pattern.data())) {
    ControlLog("MakeGameFolder: %s: %s", pattern.c_str(), std::strerror(errno));
    return {};
  }
  char resolved[PATH_MAX];
  if (!realpath(pattern.c_str(), resolved)) {
    ControlLog("MakeGameFolder: %s: %s", pattern.c_str(), std::strerror(errno));
    rmdir(pattern.c_str());
    return {};
  }
  if (!MarkGameFolderUser(resolved, getpid())) {
    RemoveGameFolder(resolved);
    return {};
  }
  return resolved;
}

bool RemoveGameFolder(const std::string& path) {
  for (int attempt = 0; attempt < kRemoveAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kRemoveRetryDelay);
    if (RemoveTreeAt(AT_FDCWD, path.c_str())) return true;
  }
  ControlLog("RemoveGameFolder: %s is left behind: %s", path.c_str(), std::strerror(errno));
  return false;
}
