// The process's portal state, with what its rule asks of the platform: the clock, the mouse
// capture and the sound manager's master volume.
#include "tvlib/app/Portal.h"

#include <cstdio>
#include <cstdlib>

#include "tvlib/app/TAppPlatform.h"
#include "tvlib/core/Clock.h"
#include "tvlib/media/TSoundManager.h"
#include "tvlib/platform/window/TPortalState.h"

namespace {

TPortalState gPortal;

TSoundManager* GetSound() {
  TPlatform* platform = TPlatform::GetInstance();
  return platform ? platform->GetSoundManager() : nullptr;
}

}  // namespace

void SetPortalMode() {
  gPortal.SetPortalMode();
}
bool IsPortalMode() {
  return gPortal.IsPortalMode();
}

void HandlePortalCommand(uint32_t command) {
  const TPortalState::TCommandResult result = gPortal.HandleCommand(command, ClockMilliseconds());
  if (!result.obeyed) return;
  if (result.pauses && HasPqSwitch()) {
    TPlatform* platform = TPlatform::GetInstance();
    TNativeWindow* window = platform ? platform->GetData()->window.get() : nullptr;
    if (window && window->HasCapture()) window->ReleaseCapture();
  }
  UpdatePortalMute();
  // For those who watch a hosted game from outside (the page tests): each command, the game's
  // clock after it and whether the mute rule silences the sound.
  if (std::getenv("TV_DEBUG_OUTPUT"))
    std::fprintf(stderr, "portal command %u: clock %u ms, sound %s\n", command,
                 TPlatform::GetTime(), gPortal.IsMutedByPortal() ? "muted" : "on");
}

void PortalPause() {
  gPortal.Pause(ClockMilliseconds());
}

void PortalResume() {
  gPortal.Resume(ClockMilliseconds());
}

void UpdatePortalMute() {
  // Before sound has started there is no volume to save or set: only the flags count, and
  // the rule is applied again by the next command.
  TSoundManager* sound = GetSound();
  if (!sound) return;
  if (const std::optional<float> volume = gPortal.UpdateMute(sound->GetGroupVolume(-1)))
    sound->SetMasterVolume(*volume);
}

void ApplyMasterVolume(float volume) {
  const std::optional<float> now = gPortal.ChooseVolume(volume);
  TSoundManager* sound = GetSound();
  if (now && sound) sound->SetMasterVolume(*now);
}

bool IsPortalSuspended() {
  return gPortal.IsSuspended();
}

uint32_t GetPortalSuspendedTime() {
  return gPortal.GetSuspendedTime(ClockMilliseconds());
}

void ResetPortalState() {
  gPortal = TPortalState{};
}
