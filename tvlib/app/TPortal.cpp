// Portal state, the host commands and the mute rule.
#include "tvlib/app/TPortal.h"

#include <cstdio>
#include <cstdlib>

#include "tvlib/app/TAppPlatform.h"
#include "tvlib/core/Clock.h"
#include "tvlib/media/TSoundManager.h"

namespace {

struct TPortalState {
  bool portalMode = false;
  bool suspended = false;
  uint32_t suspendStart = 0;
  uint32_t suspendedTotal = 0;
  bool started = false;
  bool muteRequested = false;
  bool mutedByPortal = false;
  float savedVolume = 0.0f;
};

TPortalState gPortal;

TSoundManager* GetSound() {
  TPlatform* platform = TPlatform::GetInstance();
  return platform ? platform->GetSoundManager() : nullptr;
}

}  // namespace

void SetPortalMode() {
  gPortal.portalMode = true;
}
bool IsPortalMode() {
  return gPortal.portalMode;
}

void HandlePortalCommand(uint32_t command) {
  if (!gPortal.portalMode) return;
  switch (command) {
    case kPortalMuteOn:
      gPortal.muteRequested = true;
      break;
    case kPortalMuteOff:
      gPortal.muteRequested = false;
      break;
    case kPortalPause: {
      TPlatform* platform = TPlatform::GetInstance();
      TNativeWindow* window = platform ? platform->GetData()->window.get() : nullptr;
      if (HasPqSwitch() && window && window->HasCapture()) window->ReleaseCapture();
      PortalPause();
      break;
    }
    case kPortalResume5:
    case kPortalResume6:
    case kPortalResume9:
    case kPortalResume10:
      PortalResume();
      break;
    case kPortalStart:
      gPortal.started = true;
      PortalResume();
      break;
    default:  // 1, 8 and unknown codes only apply the mute rule again
      break;
  }
  UpdatePortalMute();
  // For those who watch a hosted game from outside (the page tests): each command, the game's
  // clock after it and whether the mute rule silences the sound.
  if (std::getenv("TV_DEBUG_OUTPUT"))
    std::fprintf(stderr, "portal command %u: clock %u ms, sound %s\n", command,
                 TPlatform::GetTime(), gPortal.mutedByPortal ? "muted" : "on");
}

void PortalPause() {
  if (gPortal.suspended) return;
  gPortal.suspended = true;
  gPortal.suspendStart = ClockMilliseconds();
}

void PortalResume() {
  if (!gPortal.suspended) return;
  gPortal.suspended = false;
  gPortal.suspendedTotal += ClockMilliseconds() - gPortal.suspendStart;
}

void UpdatePortalMute() {
  // Before sound has started there is no volume to save or set: only the flags count, and
  // the rule is applied again by the next command.
  TSoundManager* sound = GetSound();
  if (!sound) return;
  bool heard = gPortal.started && !gPortal.muteRequested && !gPortal.suspended;
  if (heard) {
    if (gPortal.mutedByPortal) {
      gPortal.mutedByPortal = false;
      sound->SetMasterVolume(gPortal.savedVolume);
      gPortal.savedVolume = 0.0f;
    }
  } else if (!gPortal.mutedByPortal) {
    gPortal.mutedByPortal = true;
    gPortal.savedVolume = sound->GetGroupVolume(-1);
    sound->SetMasterVolume(0.0f);
  }
}

void ApplyMasterVolume(float volume) {
  if (gPortal.mutedByPortal) {
    gPortal.savedVolume = volume;
  } else if (TSoundManager* sound = GetSound()) {
    sound->SetMasterVolume(volume);
  }
}

bool IsPortalSuspended() {
  return gPortal.portalMode && gPortal.suspended;
}

uint32_t GetPortalSuspendedTime() {
  if (!gPortal.portalMode) return 0;
  // The suspension under way counts too: the clock stands still from the pause on, instead
  // of running through it and stepping back when the host resumes.
  uint32_t running = gPortal.suspended ? ClockMilliseconds() - gPortal.suspendStart : 0;
  return gPortal.suspendedTotal + running;
}

void ResetPortalState() {
  gPortal = TPortalState{};
}
