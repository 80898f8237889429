// The portal's commands, its suspension and its mute rule.
#include "tvlib/platform/window/TPortalState.h"

#include "tvlib/platform/window/HostProtocol.h"

TPortalState::TCommandResult TPortalState::HandleCommand(uint32_t command, uint32_t now) {
  if (!mPortalMode) return {};
  TCommandResult result;
  result.obeyed = true;
  switch (command) {
    case kPortalMuteOn:
      mMuteRequested = true;
      break;
    case kPortalMuteOff:
      mMuteRequested = false;
      break;
    case kPortalPause:
      result.pauses = true;
      Pause(now);
      break;
    case kPortalResume5:
    case kPortalResume6:
    case kPortalResume9:
    case kPortalResume10:
      Resume(now);
      break;
    case kPortalStart:
      mStarted = true;
      Resume(now);
      break;
    default:  // 1, 8 and unknown codes only apply the mute rule again
      break;
  }
  return result;
}

void TPortalState::Pause(uint32_t now) {
  if (mSuspended) return;
  mSuspended = true;
  mSuspendStart = now;
}

void TPortalState::Resume(uint32_t now) {
  if (!mSuspended) return;
  mSuspended = false;
  mSuspendedTotal += now - mSuspendStart;
}

uint32_t TPortalState::GetSuspendedTime(uint32_t now) const {
  if (!mPortalMode) return 0;
  // The suspension under way counts too: the clock stands still from the pause on, instead
  // of running through it and stepping back when the host resumes.
  const uint32_t running = mSuspended ? now - mSuspendStart : 0;
  return mSuspendedTotal + running;
}

std::optional<float> TPortalState::UpdateMute(float masterVolume) {
  const bool heard = mStarted && !mMuteRequested && !mSuspended;
  if (heard) {
    if (!mMutedByPortal) return std::nullopt;
    mMutedByPortal = false;
    const float restored = mSavedVolume;
    mSavedVolume = 0.0f;
    return restored;
  }
  if (mMutedByPortal) return std::nullopt;
  mMutedByPortal = true;
  mSavedVolume = masterVolume;
  return 0.0f;
}

std::optional<float> TPortalState::ChooseVolume(float volume) {
  if (!mMutedByPortal) return volume;
  mSavedVolume = volume;
  return std::nullopt;
}
