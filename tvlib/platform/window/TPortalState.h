// The state a hosting portal ("-msn" or "-pq=") drives with its commands, and its rules: which
// commands are obeyed, the suspension the platform clock leaves out, and when the game may be
// heard. The rule reads no clock and calls no sound: the caller passes the time in
// milliseconds and applies the volumes it answers (tvlib/app/Portal.cpp), so that it needs
// neither a window system nor sound.
#pragma once

#include <cstdint>
#include <optional>

class TPortalState {
 public:
  // What the platform still does after a command.
  struct TCommandResult {
    bool obeyed = false;  // false outside portal mode: the command changed nothing
    bool pauses = false;  // a pause (under "-pq=" the window gives up the mouse capture)
  };

  void SetPortalMode() { mPortalMode = true; }
  bool IsPortalMode() const { return mPortalMode; }

  // A host command (the wParam of kHostCommand) arriving at `now`. An obeyed command is to be
  // followed by the mute rule (UpdateMute).
  TCommandResult HandleCommand(uint32_t command, uint32_t now);
  void Pause(uint32_t now);
  void Resume(uint32_t now);

  bool IsSuspended() const { return mPortalMode && mSuspended; }
  // Milliseconds the host has kept the game suspended up to `now`, the suspension under way
  // included, in portal mode; else 0.
  uint32_t GetSuspendedTime(uint32_t now) const;

  // The mute rule, given the sound's master volume now: the master volume to set, if any. The
  // game is heard only when started, not muted and not suspended; the volume it had when the
  // portal silenced it comes back when it may be heard again.
  std::optional<float> UpdateMute(float masterVolume);
  // The player's chosen volume: the master volume to set now, or none while the portal keeps
  // the game silent (the choice is kept for the moment the game may be heard).
  std::optional<float> ChooseVolume(float volume);
  // The rule has set the master volume to 0 (and keeps the volume to give back).
  bool IsMutedByPortal() const { return mMutedByPortal; }

 private:
  bool mPortalMode = false;
  bool mSuspended = false;
  uint32_t mSuspendStart = 0;
  uint32_t mSuspendedTotal = 0;
  bool mStarted = false;
  bool mMuteRequested = false;
  bool mMutedByPortal = false;
  float mSavedVolume = 0.0f;
};
