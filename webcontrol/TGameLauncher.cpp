// Unpacking, starting, waiting for and cleaning up after the carried game.
#include "webcontrol/TGameLauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "webcontrol/CabinetUnpacker.h"
#include "webcontrol/ControlLog.h"
#include "webcontrol/GameCommandLine.h"
#include "webcontrol/GameFolder.h"

// The host's environment, which Start copies for the game.
extern char** environ;

namespace {

constexpr char kCabinetFileName[] = "__game.cab";
// WaitForGame's step; it also sleeps one step before its first look.
constexpr auto kWaitStep = std::chrono::milliseconds(100);
// How long a game may take to quit once asked, and then to end once sent SIGTERM.
constexpr auto kQuitGrace = std::chrono::seconds(5);
// Both graces count from the first step that saw the control quitting: SIGTERM at 5 s or later,
// SIGKILL at 7 s or later.
constexpr auto kTerminateGrace = std::chrono::seconds(2);

// Writes the cabinet whole into the folder as "__game.cab"; nothing when it is empty.
void WriteCabinetFile(const std::string& folder, std::span<const unsigned char> cabinet) {
  if (cabinet.empty()) return;
  std::string path = folder + "/" + kCabinetFileName;
  // O_EXCL with O_NOFOLLOW only makes a new file: a name already there, even a link, fails the
  // open.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    ControlLog("WriteCabinetFile: %s: %s", path.c_str(), std::strerror(errno));
    return;
  }
  size_t done = 0;
  while (done < cabinet.size()) {
    ssize_t wrote = write(fd, cabinet.data() + done, cabinet.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    // A write of nothing or an error stops the copy; its failure is only logged, since the
    // unpacking reads the cabinet from memory.
    if (wrote <= 0) {
      ControlLog("WriteCabinetFile: %s: %s", path.c_str(), std::strerror(errno));
      break;
    }
    done += static_cast<size_t>(wrote);
  }
  close(fd);
}

}  // namespace

void TGameLauncher::Run(TLaunchSite& site) {
  // Built first, from the window's id at this time and the launcher's copy of the page's
  // parameters.
  std::string commandLine =
      BuildGameCommandLine(site.GetPageParams(), site.GetControlWindow(), mHostProgram);
  std::string folder = Unpack();
  pid_t game = -1;
  // Otherwise game stays -1, and WaitForGame returns after one step.
  if (!folder.empty() && site.ControlWindowExists() && !site.IsQuitting()) {
    game = Start(folder, commandLine);
    if (game > 0) {
      // The game's line in the marker keeps the folder from being taken as abandoned while the
      // game runs, even if the host is killed; a failed mark is not acted on.
      MarkGameFolderUser(folder, game);
      site.SetGameStarted();
    }
  }
  site.RequestRepaint();
  WaitForGame(game, site);
  if (!folder.empty()) RemoveGameFolder(folder);
}

std::string TGameLauncher::Unpack() {
  // Done before this launcher's folder exists, so the new folder is never a candidate.
  RemoveAbandonedGameFolders();
  std::string folder = MakeGameFolder();
  if (folder.empty()) return folder;
  WriteCabinetFile(folder, mCabinet);
  if (!UnpackCabinet(mCabinet.data(), mCabinet.size(), folder)) {
    ControlLog("TGameLauncher::Unpack: the game was not unpacked whole: it is not started");
    RemoveGameFolder(folder);
    return {};
  }
  // Cabinets keep no permissions: the program is made executable here.
  std::string program = folder + "/" + kGameProgramName;
  struct stat info;
  // lstat with S_ISREG leaves alone a link or folder that has the program's name; a regular file
  // gets mode 0755.
  if (lstat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode))
    chmod(program.c_str(), S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH);
  return folder;
}

pid_t TGameLauncher::Start(const std::string& folder, const std::string& commandLine) {
  // argv holds pointers into `arguments`, which must outlive the posix_spawn call.
  std::vector<std::string> arguments = SplitCommandLine(commandLine);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::string program = folder + "/" + kGameProgramName;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // Every descriptor above stderr is closed in the child only.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);  // inherits no handles
  // The host's signal mask and ignored signals are its own, not the game's.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  // Without these flags the mask and defaults set above would not be applied.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // The host's environment, with the game's own folder as its temporary folder.
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable)
    if (std::strncmp(*variable, "TMPDIR=", 7) != 0) environment.emplace_back(*variable);
  environment.push_back("TMPDIR=" + folder);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  pid_t game = -1;
  // posix_spawn returns its error number instead of setting errno, hence strerror(error).
  int error = posix_spawn(&game, program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    ControlLog("TGameLauncher::Start: %s: %s", program.c_str(), std::strerror(error));
    return -1;
  }
  return game;
}

void TGameLauncher::WaitForGame(pid_t game, TLaunchSite& site) {
  using TClock = std::chrono::steady_clock;
  TClock::time_point quitAskedAt{};
  bool terminated = false;
  bool killed = false;
  for (;;) {
    std::this_thread::sleep_for(kWaitStep);
    if (game <= 0) return;
    int status = 0;
    pid_t ended = waitpid(game, &status, WNOHANG);
    if (ended == game) {
      // A game ended by this loop's SIGTERM or SIGKILL counts as crashed too.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ControlLog("TGameLauncher::WaitForGame: the game ended abnormally (%s %d)",
                   WIFSIGNALED(status) ? "signal" : "status",
                   WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
        site.SetGameCrashed();
      }
      return;
    }
    // waitpid gives 0 while the game runs; any error but EINTR ends the wait.
    if (ended < 0 && errno != EINTR) return;
    if (!site.IsQuitting()) continue;
    // Called on each step, since the game's window may appear late; it does nothing once the quit
    // was delivered.
    site.DeliverQuit();
    TClock::time_point now = TClock::now();
    // The zero time point means the quit has not been seen yet.
    if (quitAskedAt == TClock::time_point{}) quitAskedAt = now;
    if (!terminated && now - quitAskedAt >= kQuitGrace) {
      ControlLog("TGameLauncher::WaitForGame: the game has not quit: ending it");
      kill(game, SIGTERM);
      terminated = true;
    } else if (terminated && !killed && now - quitAskedAt >= kQuitGrace + kTerminateGrace) {
      kill(game, SIGKILL);
      killed = true;
    }
  }
}
