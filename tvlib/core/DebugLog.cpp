// The debug log's file, its time stamps and its wrap-around.
#include "tvlib/core/DebugLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace {

constexpr long kWrapThreshold = 102400;
constexpr long kWrapRestart = 51200;
constexpr size_t kMaxMessage = 19999;
constexpr char kWrapMarker[] =
    "\n\n\n\n ****************** LOG WRAP AROUND ******************\n\n\n\n";

// The log files of the copies running at once: "logfile.txt", then "logfile.2.txt" and on.
constexpr int kMaxLogFiles = 16;

std::mutex gLogLock;
TString gLogPath;
long gWritePosition = 0;
// This program's log file, open for its lock alone; -1 when none is held.
int gLogFileLock = -1;

constexpr char kFallbackName[] = "wrenfold";

// A folder only this user can enter, and not a link to one.
bool IsPrivateFolder(const std::string& folder) {
  struct stat info {};
  return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & 077) == 0;
}

// The folder of the log before SetLogDirectory and when running embedded: private to this
// user, since anyone may plant a link under a fixed name in the shared temporary folder.
// "$XDG_RUNTIME_DIR/wrenfold" when that folder is usable, else a fresh folder this process
// makes in the temporary folder (once per temporary folder). Empty when neither can be had.
// Called with gLogLock held.
std::string FallbackFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    std::string folder = std::string(runtime) + "/" + kFallbackName;
    mkdir(folder.c_str(), 0700);
    if (IsPrivateFolder(folder)) return folder;
  }
  static std::string madeIn, made;
  const char* tmp = std::getenv("TMPDIR");
  const std::string temporary = tmp && *tmp ? tmp : "/tmp";
  if (madeIn != temporary || !IsPrivateFolder(made)) {
    std::string pattern = temporary + "/" + kFallbackName + "-XXXXXX";
    made = mkdtemp(pattern.data()) ? pattern : std::string();
    madeIn = temporary;
  }
  return made;
}

std::string FallbackPath() {
  const std::string folder = FallbackFolder();
  return folder.empty() ? std::string() : folder + "/" + kFallbackName + ".log";
}

// Opens the log for writing at any position, creating it; never through a link.
FILE* OpenForUpdate(const std::string& path) {
  if (path.empty()) return nullptr;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, "r+");
  if (!file) close(fd);
  return file;
}

// The local time as ctime writes it, without its line feed: "Thu Dec 10 13:30:19 2026".
std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  size_t n = std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
  return std::string(text, n);
}

// Opens the log file at `path` for its lock, first removing what is there when it does not
// open (a link, which the log never follows; a file this user may not write); -1 when it
// cannot.
int OpenLogFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && unlink(path.c_str()) == 0)
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  return fd;
}

// The path of the log file with the number `n` in `folder`: "logfile.txt" for the first.
std::string LogFileName(const char* folder, int n) {
  return std::string(folder) +
         (n == 1 ? std::string("/logfile.txt") : "/logfile." + std::to_string(n) + ".txt");
}

// The message as its line shows it: its final line feeds go (the line ends in its own), and
// every other control character but the tab is written "\xNN", so that text from outside
// (a server's reply, a package's names, a script's error) can neither colour the terminal
// that shows the log nor start a line of its own.
std::string LoggedText(const char* message) {
  std::string_view text(message);
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::string logged;
  logged.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte != 0x7F) || byte == '\t') {
      logged += c;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    logged += escaped;
  }
  return logged;
}

}  // namespace

void SetLogDirectory(const char* folder) {
  std::lock_guard lock(gLogLock);
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  if (gLogFileLock >= 0) close(gLogFileLock);  // this program's earlier log
  gLogFileLock = -1;
  gLogPath = LogFileName(folder, 1).c_str();
  gWritePosition = 0;
  for (int n = 1; n <= kMaxLogFiles; ++n) {
    const std::string path = LogFileName(folder, n);
    const int fd = OpenLogFile(path);
    if (fd < 0) return;  // the folder cannot hold a log: lines go to the fallback
    // A file that cannot be locked at all (a file system without locks) is used as it is.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
      if (ftruncate(fd, 0) != 0) {
        close(fd);
        return;
      }
      gLogFileLock = fd;
      gLogPath = path.c_str();
      return;
    }
    close(fd);  // another running copy's log
  }
  gLogPath = TString();  // every name taken: the fallback file
}

TString GetLogPath() {
  std::lock_guard lock(gLogLock);
  return gLogPath;
}

void DebugLog(const char* format, ...) {
  char message[kMaxMessage + 1];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  std::string line = TimeStamp() + ": " + LoggedText(message) + "\n";

  std::lock_guard lock(gLogLock);
  FILE* file = gLogPath.Length() ? OpenForUpdate(gLogPath.c_str()) : nullptr;
  if (!file) file = OpenForUpdate(FallbackPath());
  if (!file) return;
  if (gWritePosition > kWrapThreshold) {
    std::fseek(file, kWrapRestart, SEEK_SET);
    std::fputs(kWrapMarker, file);
  } else {
    std::fseek(file, gWritePosition, SEEK_SET);
  }
  std::fwrite(line.data(), 1, line.size(), file);
  gWritePosition = std::ftell(file);
  std::fclose(file);
}
