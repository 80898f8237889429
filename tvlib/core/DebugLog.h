// The debug log: printf-style lines with a time stamp, appended to "logfile.txt" in the
// user's data folder.
//
// The file starts empty at every run (SetLogDirectory empties it) and stays near 100 KB:
// once the write position passes 102,400 bytes, writing goes on from 51,200 behind a wrap
// marker, so the start of the run stays readable. Each call opens and closes the file, so
// the log survives a crash up to its last line. A running program holds a lock on its log
// file (flock); a second copy started beside it (--multiple) finds "logfile.txt" locked and
// takes the first free one of "logfile.2.txt", "logfile.3.txt"... instead, so no copy empties
// another's log or writes into it. Before SetLogDirectory (and when running
// embedded, which never sets it), lines go to "wrenfold.log" in a folder private to the user:
// "$XDG_RUNTIME_DIR/wrenfold", else a "wrenfold-XXXXXX" folder made in the temporary
// directory. Log files are never opened through a link and are made readable by their owner
// alone. Safe to call from any thread.
#pragma once

#include "tvlib/core/TString.h"

// Creates the folder when missing, points the log at folder/logfile.txt (or the first file
// no running copy holds, above) and empties it.
void SetLogDirectory(const char* folder);

// The current log file's path; empty before SetLogDirectory.
TString GetLogPath();

// Appends the message: "<ctime-style date>: <line>\n" for each of its lines. The format is the
// engine's own text: its line feeds end lines (final ones add none). What its conversions
// make may come from outside (a server's reply, a file's names, a script's error): their
// control characters, line feeds included, are written "\xNN", as are the format's own but
// the line feed and the tab, so nothing starts a line or reaches a terminal raw. The message
// is cut at 19,999 bytes.
void DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
