// A window of a window tree that is taken out of it for a while and put back later, such as
// the endless reception's "upgrade" button, which shows only while an upgrade is waiting. The
// holder keeps the window while it is out and deletes it when the holder goes with the window
// still out; a window in a tree belongs to its parent as usual. UI thread only.
#pragma once

#include "tvlib/ui/TWindow.h"

class TParkedWindow {
 public:
  TParkedWindow() = default;
  TParkedWindow(const TParkedWindow&) = delete;
  TParkedWindow& operator=(const TParkedWindow&) = delete;
  ~TParkedWindow() {
    if (mWindow && !mWindow->GetParent()) delete mWindow;
  }

  // Remembers the window (null: none); it stays where it is.
  void Hold(TWindow* window) { mWindow = window; }
  // Takes the window out of its parent's tree.
  void Park() {
    if (mWindow && mWindow->GetParent()) mWindow->GetParent()->RemoveChild(mWindow);
  }
  // Puts the window on top of the parent's children at (x, y).
  void ShowOnTop(TWindow* parent, int x, int y) {
    if (!mWindow || !parent) return;
    Park();
    mWindow->SetPosition(x, y);
    parent->AddChild(mWindow, false);
  }
  TWindow* Get() const { return mWindow; }
  bool IsShown() const { return mWindow && mWindow->GetParent(); }

 private:
  TWindow* mWindow = nullptr;
};
