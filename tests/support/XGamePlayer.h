// Plays the real game's window on an X server as a player would, with XTest input only: the
// points of the game's 800 x 600 frame mapped into its window, clicks given again until they
// take effect, drags, typed keys, and the window's picture read back (kept as a PNG and probed
// by pixel). Also reads the game's debug log from its data folder.
// Include after every header that Xlib's macros could break.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tvlib/platform/headless/PngWriter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Where a point of the 800 x 600 frame lies in a window of the given size: the frame is
// scaled into it with its aspect kept, centred.
struct TFrameMapping {
  int width = 0, height = 0;
  int FrameWidth() const { return width * 3 >= height * 4 ? height * 4 / 3 : width; }
  int X(int frameX) const { return (width - FrameWidth()) / 2 + frameX * FrameWidth() / 800; }
  int Y(int frameY) const {
    return (height - FrameWidth() * 3 / 4) / 2 + frameY * FrameWidth() / 800;
  }
};

// The colours the probes look for: the gold of the menu buttons, the rose of an open level
// dot and of headings, the cream of the pages and dialogs.
inline bool IsGolden(uint32_t p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return r > 0xC0 && r > g && g > b + 40;
}
inline bool IsRose(uint32_t p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return r > 0xB0 && r > g + 40 && r > b + 20 && g < b + 30;
}
inline bool IsCream(uint32_t p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return r > 0xF0 && g > 0xE8 && b > 0xD8 && r >= b;
}

// The game's debug log ("logfile.txt" somewhere below its data folder); empty before it is
// written.
inline std::string GameLog(const std::filesystem::path& dataFolder) {
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(dataFolder, error), end;
       !error && it != end; it.increment(error)) {
    if (it->path().filename() == "logfile.txt") return ReadWholeFile(it->path());
  }
  return "";
}

class TXGamePlayer {
 public:
  TXGamePlayer(Display* display, Window window) : mDisplay(display), mWindow(window) {}

  // Reads the whole window into Pixels(); false when it cannot be read (the window went).
  bool Shoot() {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(mDisplay, mWindow, &attributes)) return false;
    XImage* image =
        XGetImage(mDisplay, mWindow, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return false;
    mFrame.width = attributes.width;
    mFrame.height = attributes.height;
    mPixels.resize(size_t(mFrame.width) * mFrame.height);
    for (int y = 0; y < mFrame.height; ++y)
      for (int x = 0; x < mFrame.width; ++x)
        mPixels[size_t(y) * mFrame.width + x] = 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu);
    XDestroyImage(image);
    return true;
  }
  // Shoots the window and keeps the picture as the PNG `file`; false when it cannot be read.
  bool Save(const std::string& file) {
    if (!Shoot()) return false;
    sd::WriteArgbPng(file.c_str(), mPixels.data(), mFrame.width, mFrame.height, mFrame.width);
    return true;
  }
  Window GetWindow() const { return mWindow; }
  const std::vector<uint32_t>& Pixels() const { return mPixels; }
  const TFrameMapping& Frame() const { return mFrame; }
  // The last picture's RGB at the frame point (x, y); 0 before a picture.
  uint32_t PixelAt(int x, int y) const {
    if (mPixels.empty() || mFrame.width <= 0) return 0;
    return mPixels[size_t(mFrame.Y(y)) * mFrame.width + mFrame.X(x)] & 0xFFFFFFu;
  }
  // Whether the last picture holds more than a few colours: something is drawn.
  bool IsDrawn() const {
    std::set<uint32_t> colours;
    for (size_t i = 0; i < mPixels.size() && colours.size() <= 8; i += 97)
      colours.insert(mPixels[i]);
    return colours.size() > 8;
  }

  // Moves the pointer onto the frame point (x, y) from beside it, as a player's hand does.
  void MoveTo(int x, int y) {
    Warp(mFrame.X(x) - 4, mFrame.Y(y));
    Warp(mFrame.X(x), mFrame.Y(y));
  }
  void Click(int x, int y) {
    MoveTo(x, y);
    Button(true);
    Button(false);
  }
  // Clicks (x, y) until `done` holds, at most `tries` times: a click the busy game has not
  // seen yet is given again. The window's size is read first.
  bool ClickUntil(int x, int y, const std::function<bool()>& done, int tries = 3,
                  int waitMs = 8000) {
    for (int attempt = 0; attempt < tries; ++attempt) {
      Shoot();
      Click(x, y);
      if (WaitFor(done, waitMs)) return true;
    }
    return false;
  }
  // Presses at (x0, y0), moves to (x1, y1) in `steps` steps and lets go there.
  void Drag(int x0, int y0, int x1, int y1, int steps = 8) {
    MoveTo(x0, y0);
    Button(true);
    for (int i = 1; i <= steps; ++i)
      Warp(mFrame.X(x0 + (x1 - x0) * i / steps), mFrame.Y(y0 + (y1 - y0) * i / steps));
    Button(false);
  }
  // Gives the game's window the keyboard and presses the key `key`, with Shift when `shift`.
  void Key(KeySym key, bool shift = false) {
    XSetInputFocus(mDisplay, mWindow, RevertToParent, CurrentTime);
    const KeyCode code = XKeysymToKeycode(mDisplay, key);
    const KeyCode shiftCode = XKeysymToKeycode(mDisplay, XK_Shift_L);
    if (code == 0) return;
    if (shift) XTestFakeKeyEvent(mDisplay, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(mDisplay, code, True, CurrentTime);
    XTestFakeKeyEvent(mDisplay, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(mDisplay, shiftCode, False, CurrentTime);
    Pause();
  }
  // Types `text` (letters, digits and blanks) key by key.
  void Type(const std::string& text) {
    for (char c : text) {
      if (c == ' ') {
        Key(XK_space);
      } else if (c >= 'A' && c <= 'Z') {
        Key(XK_a + (c - 'A'), true);
      } else {
        const char name[2] = {c, 0};
        Key(XStringToKeysym(name));
      }
    }
  }

 private:
  void Pause() {
    XSync(mDisplay, False);
    usleep(60 * 1000);
  }
  void Warp(int x, int y) {
    XWarpPointer(mDisplay, None, mWindow, 0, 0, 0, 0, x, y);
    Pause();
  }
  void Button(bool down) {
    XTestFakeButtonEvent(mDisplay, 1, down ? True : False, CurrentTime);
    Pause();
  }

  Display* mDisplay;
  Window mWindow;
  TFrameMapping mFrame;
  std::vector<uint32_t> mPixels;
};
