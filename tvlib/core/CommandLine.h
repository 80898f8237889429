// The program's command line as text: made from its arguments, the switches the engine reads
// from it, the host window it names, and the value form of the texts a host hands on.
// The engine's start-up and the launcher's tests read it the same way.
//
// Switches are found by plain substring search anywhere in the line. A host that passes on
// texts it does not trust (the web launcher control, a page's parameters) writes each in
// value form: every byte other than an upper-case letter or a digit as "%" and two
// upper-case hexadecimal digits (the control's options keep their "=" and "&"). Every switch
// holds a lower-case letter, so no value can form one, and a value never holds a blank.
#pragma once

#include <cstdint>

#include "tvlib/core/TString.h"

// argv[1..] joined by single blanks.
TString MakeCommandLine(int argc, char** argv);

// The switches the engine's start-up reads, each found anywhere in the line.
struct TEngineSwitches {
  bool hostWindow = false;   // "-wnd=": embedded in a host window
  bool cheat = false;        // "--cheat"
  bool multiple = false;     // "--multiple": several copies may run
  bool screensaver = false;  // "screensaver"
  bool msn = false;          // "-msn": portal mode
  bool pq = false;           // "-pq=": portal mode, the host decides full screen, data folders
  bool harnessTest = false;  // "--axtest": the test harness's layout
  // The program that opens web addresses when embedded: the value after the first "-host=",
  // up to the next blank, decoded; empty without one.
  TString hostProgram;
  bool operator==(const TEngineSwitches&) const = default;
};
TEngineSwitches ReadEngineSwitches(const TString& commandLine);

// A value back from its value form: each "%" with two hexadecimal digits becomes that byte;
// every other byte stays as it is (a value typed by hand reads as itself).
TString DecodeCommandLineValue(const TString& value);

// Reads "-wnd=" and the host's window id in hexadecimal after it (blanks and a "0x" may lead)
// into `id`; answers why that names no window id, or null when it does. The display is not
// asked.
const char* ParseHostWindowId(const TString& commandLine, uint64_t* id);
