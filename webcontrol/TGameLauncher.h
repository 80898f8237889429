// The launcher that plays the game a cabinet carries: it unpacks the cabinet into a private
// folder, starts the game program there inside the control's window, waits for it to end, and
// removes the folder.
//
// In order: build the command line; remove the folders killed hosts left; make the folder,
// write the cabinet into it as "__game.cab" and unpack it (a cabinet that does not unpack
// whole starts nothing); start the program when the control's window still exists and the
// page is not going (only the program's working folder is the game's folder; the host's stays
// as it was; the game's temporary folder, where its log goes, is its own folder too, so
// nothing it leaves outlives it); ask for a repaint; look every 100 ms whether the game has
// ended (once the control asks the game to quit, passing the quit on to a game window that
// was not there when the control asked); remove the folder. A game that has not ended 5 s
// after the control asked it to quit is sent SIGTERM, and SIGKILL 2 s later.
#pragma once

#include <sys/types.h>

#include <span>
#include <string>

#include "webcontrol/TLauncher.h"

class TGameLauncher final : public TLauncher {
 public:
  // `cabinet` stays valid for the launcher's life; `hostProgram` goes into " -host=".
  TGameLauncher(std::span<const unsigned char> cabinet, std::string hostProgram)
      : mCabinet(cabinet), mHostProgram(std::move(hostProgram)) {}

  void Run(TLaunchSite& site) override;

 private:
  // The folder with the game unpacked in it; empty when no folder could be made.
  std::string Unpack();
  // The game's process; -1 when it could not be started.
  pid_t Start(const std::string& folder, const std::string& commandLine);
  // Returns once the game has ended, and tells the site when it did not end normally.
  void WaitForGame(pid_t game, TLaunchSite& site);

  std::span<const unsigned char> mCabinet;
  std::string mHostProgram;
};
