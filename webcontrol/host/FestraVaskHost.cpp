// festravask-host: a web page stand-in that embeds the launcher control.
//
//   festravask-host [--param Name=Value]...   open the page with the control's parameters
//   festravask-host --register LIBRARY        register a control library for this user
//   festravask-host --unregister LIBRARY      remove its registration
//   festravask-host URL                       open a web address with the desktop's opener
//                                             (as a browser does for the game's links)
//
// The page is an 800 x 600 window holding the control, which the host loads as a browser
// does: the library registered for the control's ProgID. Standard input takes one method a
// line ("GameStart", "GameContinue <xml>" ...; "quit" closes the page, as do the end of the
// input, the window's close button and SIGTERM, SIGINT or SIGHUP). A line longer than 64 KiB
// is dropped whole, with a word on standard error: the host keeps no more of one line.
// Standard output shows what the page sees: each script the game runs on it, "script <text>"
// (a backslash, and control characters as \xNN, escaped), and the control's state whenever it
// changes, "state loading|running|failed|finished". When the page closes, the host asks the
// game to quit and reports how it ended ("finished" when it quit, "failed" when it crashed or
// never started) before it releases the control.
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "webcontrol/ControlLog.h"
#include "webcontrol/ControlRegistration.h"
#include "webcontrol/host/TControlLibrary.h"

// After the control's headers: Xlib's macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kPageWidth = 800;
constexpr int kPageHeight = 600;
// How often the host looks at the control's state when nothing arrives.
constexpr int kPollMs = 50;
// The longest input line the host keeps; no method line comes near it.
constexpr size_t kMaxLineBytes = 64 * 1024;

struct TArguments {
  std::vector<std::pair<std::string, std::string>> params;
  std::string registerLibrary;
  std::string unregisterLibrary;
};

bool ParseArguments(int argc, char** argv, TArguments* arguments) {
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    if (option == "--param") {
      size_t equals = value.find('=');
      if (equals == std::string::npos || equals == 0) return false;
      arguments->params.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    } else if (option == "--register") {
      arguments->registerLibrary = value;
    } else if (option == "--unregister") {
      arguments->unregisterLibrary = value;
    } else {
      return false;
    }
  }
  return true;
}

const char* StateName(fv_state state) {
  switch (state) {
    case FV_STATE_RUNNING:
      return "running";
    case FV_STATE_FAILED:
      return "failed";
    case FV_STATE_FINISHED:
      return "finished";
    case FV_STATE_LOADING:
      break;
  }
  return "loading";
}

void PrintScript(void* /*user*/, const char* script) {
  std::printf("script %s\n", PrintableText(script).c_str());
}

// The address schemes the host opens: the game links only to web pages.
bool IsWebAddress(const char* address) {
  return strncasecmp(address, "http://", 7) == 0 || strncasecmp(address, "https://", 8) == 0;
}

// Opens a web address with the desktop's opener, as a browser would open a link; the game,
// embedded, runs the host it was given with the address.
int OpenLink(const char* address) {
  if (!IsWebAddress(address)) {
    std::fprintf(stderr, "festravask-host: not a web address: %s\n", address);
    return 2;
  }
  execlp("xdg-open", "xdg-open", address, static_cast<char*>(nullptr));
  std::perror("festravask-host: xdg-open");
  return 1;
}

int Register(const std::string& path, bool add) {
  TControlLibrary library(path);
  if (!library.Ok()) {
    std::fprintf(stderr, "festravask-host: %s\n", library.GetError().c_str());
    return 1;
  }
  int result = add ? library.registerServer() : library.unregisterServer();
  return result == 0 ? 0 : 1;
}

// Standard input, split into lines as they arrive; a line longer than kMaxLineBytes is
// dropped whole.
class TLineReader {
 public:
  // Reads what is there; false at the end of the input.
  bool Read() {
    char buffer[4096];
    ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) return false;
    for (ssize_t i = 0; i < got; ++i) Take(buffer[i]);
    return true;
  }
  // The next whole line; at the end of the input, also the last one without its line break.
  bool NextLine(std::string* line, bool atEnd) {
    if (mLines.empty()) {
      if (!atEnd || mPartial.empty()) return false;
      mLines.push_back(std::move(mPartial));
      mPartial.clear();
    }
    *line = std::move(mLines.front());
    mLines.pop_front();
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
  }

 private:
  void Take(char c) {
    if (c == '\n') {
      if (!mDropping) mLines.push_back(std::move(mPartial));
      mPartial.clear();
      mDropping = false;
      return;
    }
    if (mDropping) return;
    if (mPartial.size() >= kMaxLineBytes) {
      std::fprintf(stderr, "festravask-host: an input line longer than %zu bytes is dropped\n",
                   kMaxLineBytes);
      mPartial.clear();
      mDropping = true;
      return;
    }
    mPartial += c;
  }

  std::string mPartial;  // the line under way
  std::deque<std::string> mLines;
  bool mDropping = false;  // in a line too long to keep, up to its line break
};

// SIGTERM, SIGINT and SIGHUP close the page as its close button does: blocked in every thread
// (set before the control starts its own) and read from a descriptor the page's loop polls.
// The game is started with none of them blocked. -1 when the descriptor cannot be made.
int CatchCloseSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
  if (pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0) return -1;
  return signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
}

// One method line: false for "quit".
bool RunMethodLine(TControlLibrary& library, fv_control* control, const std::string& line) {
  size_t blank = line.find(' ');
  std::string name = line.substr(0, blank);
  std::string argument = blank == std::string::npos ? "" : line.substr(blank + 1);
  if (name == "quit") return false;
  if (name.empty()) return true;
  int dispid = library.methodDispid(name.c_str());
  if (dispid < 0 || library.invoke(control, dispid, argument.c_str()) != 0)
    std::fprintf(stderr, "festravask-host: the control has no method %s\n",
                 PrintableText(name).c_str());
  return true;
}

// Opens the page, runs it until it is closed, and tears the control down.
int RunPage(const TArguments& arguments) {
  std::string path = FindRegisteredLibrary(kControlVersionIndependentProgId);
  if (path.empty()) {
    std::fprintf(stderr, "festravask-host: no control is registered as %s\n",
                 kControlVersionIndependentProgId);
    return 1;
  }
  TControlLibrary library(path);
  if (!library.Ok()) {
    std::fprintf(stderr, "festravask-host: %s\n", library.GetError().c_str());
    return 1;
  }
  const int closeSignals = CatchCloseSignals();
  if (closeSignals < 0) std::perror("festravask-host: signalfd");
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "festravask-host: cannot open the display\n");
    return 1;
  }
  Window page = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kPageWidth,
                                    kPageHeight, 0, 0, WhitePixel(display, DefaultScreen(display)));
  XStoreName(display, page, "FestraVask page");
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, page, &deleteWindow, 1);
  XMapWindow(display, page);
  XSync(display, False);

  fv_control* control = library.create();
  std::vector<fv_param> params;
  for (const auto& [name, value] : arguments.params)
    params.push_back({name.c_str(), value.c_str(), value.size()});
  library.loadParams(control, params.data(), params.size());
  library.setScriptHandler(control, PrintScript, nullptr);
  // The state the control starts in is reported before its window starts the game, so a
  // game that starts at once is still seen loading first.
  fv_state lastState = library.state(control);
  std::printf("state %s\n", StateName(lastState));
  if (!library.createWindow(control, DisplayString(display), page, 0, 0, kPageWidth, kPageHeight))
    std::fprintf(stderr, "festravask-host: the control made no window\n");

  TLineReader input;
  bool open = true;
  auto reportState = [&] {
    fv_state state = library.state(control);
    if (state != lastState) std::printf("state %s\n", StateName(state));
    lastState = state;
  };
  while (open) {
    library.dispatch(control);
    reportState();
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
        open = false;
    }
    pollfd fds[4] = {{STDIN_FILENO, POLLIN, 0},
                     {ConnectionNumber(display), POLLIN, 0},
                     {closeSignals, POLLIN, 0},
                     {library.fd(control), POLLIN, 0}};
    if (poll(fds, fds[3].fd < 0 ? 3 : 4, kPollMs) <= 0) continue;
    if (fds[2].revents != 0) {
      signalfd_siginfo signal{};
      if (read(closeSignals, &signal, sizeof signal) == sizeof signal) open = false;
    }
    if (open && fds[0].revents != 0) {
      bool more = input.Read();
      std::string line;
      while (open && input.NextLine(&line, !more)) open = RunMethodLine(library, control, line);
      open = open && more;
    }
  }
  // The page goes: the game is asked to quit, and the page hears how it ended. The launcher
  // ends a game that does not quit within a few seconds, so this wait has an end.
  if (library.fd(control) >= 0) {
    library.quit(control);
    while (lastState == FV_STATE_LOADING || lastState == FV_STATE_RUNNING) {
      library.dispatch(control);
      reportState();
      pollfd fd = {library.fd(control), POLLIN, 0};
      poll(&fd, 1, kPollMs);
    }
  }
  library.release(control);
  XDestroyWindow(display, page);
  XCloseDisplay(display);
  if (closeSignals >= 0) close(closeSignals);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IOLBF, 0);  // a line at a time, for a page reading it as it comes
  if (argc == 2 && argv[1][0] != '-') return OpenLink(argv[1]);
  TArguments arguments;
  if (!ParseArguments(argc, argv, &arguments)) {
    std::fprintf(stderr,
                 "usage: festravask-host [--param Name=Value]... | --register LIBRARY"
                 " | --unregister LIBRARY | URL\n");
    return 2;
  }
  if (!arguments.registerLibrary.empty()) return Register(arguments.registerLibrary, true);
  if (!arguments.unregisterLibrary.empty()) return Register(arguments.unregisterLibrary, false);
  return RunPage(arguments);
}
