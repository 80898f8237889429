// The debug log's file, its time stamps and its wrap-around.
#include "tvlib/core/DebugLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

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

// Appends a byte to the message; bytes past kMaxMessage are dropped.
void Put(std::string* message, char c) {
  if (message->size() < kMaxMessage) *message += c;
}

// Appends text written where the log shows it as text: every control character but the tab,
// and with `keepLineFeeds` the line feed, written "\xNN" (whole or not at all), so that text
// from outside (a server's reply, a package's names, a script's error) can neither colour the
// terminal that shows the log nor start a line of its own.
void PutText(std::string* message, std::string_view text, bool keepLineFeeds) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte != 0x7F) || byte == '\t' || (keepLineFeeds && byte == '\n')) {
      Put(message, c);
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    if (message->size() + 4 <= kMaxMessage) *message += escaped;
  }
}

// One conversion of a format ("%-8.*s", "%lld", ...) formatted alone, with the widths its
// stars took.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
template <class T>
std::string FormatOne(const std::string& spec, const std::vector<int>& stars, T value) {
  auto print = [&](char* out, size_t size) {
    switch (stars.size()) {
      case 0:
        return std::snprintf(out, size, spec.c_str(), value);
      case 1:
        return std::snprintf(out, size, spec.c_str(), stars[0], value);
      default:
        return std::snprintf(out, size, spec.c_str(), stars[0], stars[1], value);
    }
  };
  char small[128];
  const int n = print(small, sizeof small);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string text(static_cast<size_t>(n) + 1, '\0');
  print(text.data(), text.size());
  text.resize(static_cast<size_t>(n));
  return text;
}
#pragma GCC diagnostic pop

// The text of the conversion that starts at `format` (just past its "%"), taking its arguments
// from `args`; `*end` is set past it. Its length modifier and letter decide the argument's
// type, as printf reads them.
std::string FormatConversion(const char* format, va_list* args, const char** end) {
  const char* p = format;
  std::vector<int> stars;
  while (*p && std::strchr("-+ #0'I", *p)) ++p;
  auto number = [&] {
    if (*p == '*') {
      stars.push_back(va_arg(*args, int));
      ++p;
    }
    while (*p >= '0' && *p <= '9') ++p;
  };
  number();
  if (*p == '.') {
    ++p;
    number();
  }
  const char* length = p;
  while (*p && std::strchr("hlLqjzZt", *p)) ++p;
  const std::string_view size(length, static_cast<size_t>(p - length));
  const char conversion = *p;
  *end = conversion ? p + 1 : p;
  const std::string spec = "%" + std::string(format, static_cast<size_t>(*end - format));
  switch (conversion) {
    case 'd':
    case 'i':
      if (size == "l") return FormatOne(spec, stars, va_arg(*args, long));
      if (size == "ll" || size == "q") return FormatOne(spec, stars, va_arg(*args, long long));
      if (size == "j") return FormatOne(spec, stars, va_arg(*args, intmax_t));
      if (size == "z" || size == "Z") return FormatOne(spec, stars, va_arg(*args, ssize_t));
      if (size == "t") return FormatOne(spec, stars, va_arg(*args, ptrdiff_t));
      return FormatOne(spec, stars, va_arg(*args, int));
    case 'o':
    case 'u':
    case 'x':
    case 'X':
      if (size == "l") return FormatOne(spec, stars, va_arg(*args, unsigned long));
      if (size == "ll" || size == "q")
        return FormatOne(spec, stars, va_arg(*args, unsigned long long));
      if (size == "j") return FormatOne(spec, stars, va_arg(*args, uintmax_t));
      if (size == "z" || size == "Z") return FormatOne(spec, stars, va_arg(*args, size_t));
      if (size == "t") return FormatOne(spec, stars, va_arg(*args, ptrdiff_t));
      return FormatOne(spec, stars, va_arg(*args, unsigned));
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      if (size == "L") return FormatOne(spec, stars, va_arg(*args, long double));
      return FormatOne(spec, stars, va_arg(*args, double));
    case 'c':
      if (size == "l") return FormatOne(spec, stars, va_arg(*args, wint_t));
      return FormatOne(spec, stars, va_arg(*args, int));
    case 's':
      if (size == "l") return FormatOne(spec, stars, va_arg(*args, const wchar_t*));
      return FormatOne(spec, stars, va_arg(*args, const char*));
    case 'p':
      return FormatOne(spec, stars, va_arg(*args, void*));
    case 'n':
      va_arg(*args, void*);  // the log writes no count back
      return {};
    case 'm':
      return std::strerror(errno);
    default:  // no conversion printf knows: its text as it stands
      return spec;
  }
}

// The message of a format and its arguments: the format's own text as it stands, its line
// feeds included (the engine's messages of several lines), and every conversion's text with
// its control characters escaped, line feeds too (text from outside may be in any of them).
// At most kMaxMessage bytes.
std::string FormatMessage(const char* format, va_list given) {
  // A va_list of its own: a parameter's is a pointer on some machines, not one to take the
  // address of.
  va_list args;
  va_copy(args, given);
  std::string message;
  const char* p = format;
  while (*p && message.size() < kMaxMessage) {
    const char* percent = std::strchr(p, '%');
    const char* literalEnd = percent ? percent : p + std::strlen(p);
    PutText(&message, std::string_view(p, static_cast<size_t>(literalEnd - p)), true);
    if (!percent) break;
    if (percent[1] == '%') {
      Put(&message, '%');
      p = percent + 2;
      continue;
    }
    const std::string converted = FormatConversion(percent + 1, &args, &p);
    PutText(&message, converted, false);
  }
  va_end(args);
  return message;
}

// The message's lines, each with the time stamp: "<stamp>: <line>\n". Line feeds at its end
// end the last line and add none.
std::string StampedLines(std::string_view message) {
  while (!message.empty() && message.back() == '\n') message.remove_suffix(1);
  const std::string stamp = TimeStamp() + ": ";
  std::string lines;
  size_t start = 0;
  for (;;) {
    const size_t end = message.find('\n', start);
    lines += stamp;
    lines +=
        message.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    lines += '\n';
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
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
  va_list args;
  va_start(args, format);
  const std::string message = FormatMessage(format, args);
  va_end(args);
  const std::string line = StampedLines(message);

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
