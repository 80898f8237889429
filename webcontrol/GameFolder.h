// The folder the launcher unpacks the game into: made fresh and private for each start, under
// the user's temporary folder, and removed again without ever following a link.
//
// Each folder holds a marker, ".festravask-users", naming the processes that use it (the host
// that made it, then the game), one "<process id> <start time>" line each; the start time (the
// kernel's, in clock ticks since boot) tells a process from a later one given the same id. A
// host that is killed cannot remove its folder; the next launcher of the same user removes
// every folder whose marked processes are all gone.
#pragma once

#include <sys/types.h>

#include <string>

// The folder's name, the start of each folder's name (a unique ending follows).
inline constexpr char kGameFolderName[] = "tv_FestraVask.1.0.0.48";
inline constexpr char kGameFolderMarker[] = ".festravask-users";

// $TMPDIR when it is set, else the system's temporary folder.
std::string GetTemporaryFolder();

// Makes a new folder "<temporary folder>/tv_FestraVask.1.0.0.48XXXXXX" that only the user may
// enter, marked as used by this process, and returns its absolute path without links; empty
// when it cannot be made.
std::string MakeGameFolder();

// Marks the folder as used by the process `user` too (the game, once started).
bool MarkGameFolderUser(const std::string& folder, pid_t user);

// Removes the game folders in the temporary folder that killed hosts left behind: folders of
// this user only, private, not links, whose marker names processes that are all gone. A folder
// without a marker (another program's, or one being made) is left alone. The number removed.
int RemoveAbandonedGameFolders();

// Removes the folder with everything in it. A link inside is removed, never what it points
// to. A removal that fails (a file still being written) is tried again 20 ms later, 100 times
// in all; false when the folder is still there then.
bool RemoveGameFolder(const std::string& path);
