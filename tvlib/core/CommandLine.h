// The program's command line as text: made from its arguments, and the host window it names.
// The engine's start-up and the launcher's tests read it the same way.
#pragma once

#include <cstdint>

#include "tvlib/core/TString.h"

// argv[1..] joined by single blanks.
TString MakeCommandLine(int argc, char** argv);

// Reads "-wnd=" and the host's window id in hexadecimal after it (blanks and a "0x" may lead)
// into `id`; answers why that names no window id, or null when it does. The display is not
// asked.
const char* ParseHostWindowId(const TString& commandLine, uint64_t* id);
