// The game's main function, run once by the framework after start-up: it turns the engine
// into the game and returns when the player quits.
#pragma once

class TPlatform;

inline constexpr char kMainScript[] = "scripts/mainloop.lua";
// The exit status of a game whose main script failed.
inline constexpr int kExitMainScriptFailed = 3;

// Titles the window, builds the profile service, sets up the display, the metrics, the cursor,
// the game's window types and script functions, runs the main script and then the event loop
// until the quit event; at the end records the session and destroys the profile service.
// Answers the exit status: 0, or kExitMainScriptFailed when the main script failed to run,
// its coroutine failed later (an error, or its instruction budget) or it ended leaving no
// screen, said in the log and on standard error: without it the window would stay open with
// nothing in it.
int GameMain(TPlatform* platform, const char* commandLine);
