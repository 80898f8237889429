// The control's X window: creation, events, drawing and posts.
#include "webcontrol/TControlWindow.h"

#include <X11/Xlib.h>

#include <cstring>

#include "webcontrol/ControlLog.h"
#include "webcontrol/XConnection.h"

// Destroy still needs the connection, so the window goes first and the connection after it.
TControlWindow::~TControlWindow() {
  Destroy();
  CloseControlConnection(mDisplay);
}

bool TControlWindow::Create(const char* displayName, unsigned long parent, int x, int y, int width,
                            int height) {
  if (mExists || width <= 0 || height <= 0) {
    ControlLog("TControlWindow::Create: the window exists, or its size is empty");
    return false;
  }
  // The connection, its display name and the atom are made only on the first call; a Create after
  // Destroy, or after the page closed the parent, reuses them, so the name the launcher thread
  // copied stays right.
  if (!mDisplay) {
    mDisplay = OpenControlConnection(displayName);
    if (!mDisplay) {
      ControlLog("TControlWindow::Create: cannot open the display %s",
                 displayName ? displayName : "$DISPLAY");
      return false;
    }
    mDisplayName = DisplayString(mDisplay);
    mAtom = XInternAtom(mDisplay, kHostMessageAtomName, False);
  }
  int screen = DefaultScreen(mDisplay);
  // Made under the error handler: a parent that is no window leaves an id that names nothing.
  Window window = XCreateSimpleWindow(mDisplay, parent, x, y, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), 0,
                                      BlackPixel(mDisplay, screen), WhitePixel(mDisplay, screen));
  // Exposure drives Draw; StructureNotify brings the DestroyNotify that tells the window went with
  // its parent.
  XSelectInput(mDisplay, window, ExposureMask | StructureNotifyMask);
  XMapWindow(mDisplay, window);
  XWindowAttributes attributes;
  // This round trip is where a creation in a bad parent shows up; mId and mExists are left
  // untouched, so Exists stays false.
  if (!XGetWindowAttributes(mDisplay, window, &attributes)) {
    ControlLog("TControlWindow::Create: %lx is no window to create the control in", parent);
    return false;
  }
  // mId is set before mExists, and atomically, because the launcher thread reads it through GetId.
  mId = window;
  mExists = true;
  return true;
}

int TControlWindow::GetConnectionNumber() const {
  // -1 before any connection is open, so there is no descriptor to wait on.
  return mDisplay ? ConnectionNumber(mDisplay) : -1;
}

void TControlWindow::DispatchEvents() {
  if (!mDisplay) return;
  while (XPending(mDisplay) > 0) {
    XEvent event;
    XNextEvent(mDisplay, &event);
    // Events for other windows on this connection are dropped.
    if (event.xany.window != mId) continue;
    switch (event.type) {
      case Expose:
        // Only the last Expose of a series (count 0) draws, so a series of exposed rectangles
        // gives one full redraw.
        if (event.xexpose.count == 0 && mExists) Draw();
        break;
      case DestroyNotify:
        // From here on Destroy does nothing and PostToGame returns false.
        mExists = false;  // with its parent: the page has closed it
        break;
      case ClientMessage:
        if (event.xclient.message_type == mAtom && event.xclient.format == kHostMessageFormat)
          mOwner.OnHostMessage(ReadHostMessageFields(event.xclient.data.l));
        break;
      default:
        break;
    }
  }
}

void TControlWindow::Draw() {
  XWindowAttributes attributes;
  // The window's current size is read on each draw, so a resized window is filled whole; nothing
  // is drawn once the window is gone.
  if (!XGetWindowAttributes(mDisplay, mId, &attributes)) return;
  int screen = DefaultScreen(mDisplay);
  GC gc = XCreateGC(mDisplay, mId, 0, nullptr);
  // A rectangle over the whole window in the default pen and brush (black and white)...
  XSetForeground(mDisplay, gc, WhitePixel(mDisplay, screen));
  XFillRectangle(mDisplay, mId, gc, 0, 0, static_cast<unsigned>(attributes.width),
                 static_cast<unsigned>(attributes.height));
  XSetForeground(mDisplay, gc, BlackPixel(mDisplay, screen));
  // One less than the size keeps the right and bottom edges inside: a 200×100 window gets its
  // outline from 0,0 to 199,99.
  XDrawRectangle(mDisplay, mId, gc, 0, 0, static_cast<unsigned>(attributes.width - 1),
                 static_cast<unsigned>(attributes.height - 1));
  // ... and the line of text centred, its baseline at the middle.
  const char* text = mOwner.GetStatusText();
  int length = static_cast<int>(std::strlen(text));
  if (length > 0) {
    // With no font information the width is 0 and the text starts at the centre; with a 60-pixel
    // text in 200 pixels it starts at x = 70.
    XFontStruct* font = XQueryFont(mDisplay, XGContextFromGC(gc));
    int textWidth = font ? XTextWidth(font, text, length) : 0;
    if (font) XFreeFontInfo(nullptr, font, 1);
    XDrawString(mDisplay, mId, gc, (attributes.width - textWidth) / 2, attributes.height / 2, text,
                length);
  }
  XFreeGC(mDisplay, gc);
  // The drawing requests are sent now rather than waiting for the next request that flushes.
  XFlush(mDisplay);
}

bool TControlWindow::PostToGame(const THostMessage& message) {
  if (!mExists) return false;
  // The game's window is looked up on each post, since the game may make it after the control
  // started.
  unsigned long game = FindGameWindow(mDisplay, mId);
  if (game == None) return false;
  Post(game, message);
  return true;
}

void TControlWindow::Post(unsigned long target, const THostMessage& message) {
  if (mDisplay) PostHostMessageTo(mDisplay, target, message);
}

void TControlWindow::Destroy() {
  // A window never made, or already gone with its parent, is not destroyed again; mId keeps its
  // last value.
  if (!mExists) return;
  XDestroyWindow(mDisplay, mId);
  XFlush(mDisplay);
  mExists = false;
}
