// Showing and hiding the children a screen script built, by the window's visible flag.
#pragma once

#include "tvlib/core/TString.h"

class TWindow;

// Sets or clears the visible flag; true when it changed (false for null).
bool SetShown(TWindow* window, bool show);
// Shows or hides the descendant of `root` named `name`, invalidating it when that changes;
// nothing when there is none (or no root). Answers the window.
TWindow* ShowChild(TWindow* root, const TString& name, bool shown);
