// Fuzz target: bytes read as what a hosting portal does to the game over time, run through
// the portal rule as the platform runs it. The first byte: bit 0 portal mode, bit 1 sound
// already started. Then records of seven bytes: what happens (a host command with its 32-bit
// wParam, the player choosing a volume, the sound starting), then the milliseconds that pass.
// After each step: the game's clock never steps back and stands still while suspended, and
// the sound is silent or at the player's volume exactly when the host's commands say so.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "tvlib/platform/window/HostProtocol.h"
#include "tvlib/platform/window/TPortalState.h"

namespace {

enum TStepKind : uint8_t { kCommandStep, kVolumeStep, kSoundStep, kWaitStep, kStepKinds };
constexpr size_t kStepBytes = 7;

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

// The platform's side: the sound's master volume (none before the sound starts) and what the
// host's commands so far ask, kept apart from the rule.
struct TPlatformModel {
  TPortalState portal;
  std::optional<float> master;
  float chosen = 1.0f;  // a new sound manager starts at full volume
  bool started = false, muteRequested = false, paused = false;

  void ApplyMute() {
    if (!master) return;
    if (const std::optional<float> volume = portal.UpdateMute(*master)) master = *volume;
  }
  void Command(uint32_t command, uint32_t now) {
    if (!portal.HandleCommand(command, now).obeyed) return;
    if (command == kPortalMuteOn || command == kPortalMuteOff)
      muteRequested = command == kPortalMuteOn;
    if (command == kPortalPause) paused = true;
    if (command == kPortalStart) started = true;
    if (command == kPortalStart || command == kPortalResume5 || command == kPortalResume6 ||
        command == kPortalResume9 || command == kPortalResume10)
      paused = false;
    ApplyMute();
  }
  void ChooseVolume(float volume) {
    if (!master) return;  // nothing to set before the sound starts
    chosen = volume;
    if (const std::optional<float> now = portal.ChooseVolume(volume)) master = *now;
  }
  void StartSound() {
    if (master) return;
    master = 1.0f;
    if (portal.IsPortalMode()) ApplyMute();
  }
  void CheckSound() const {
    if (!master) return;
    const bool heard = !portal.IsPortalMode() || (started && !muteRequested && !paused);
    Check(*master == (heard ? chosen : 0.0f));
    Check(portal.IsSuspended() == (portal.IsPortalMode() && paused));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TPlatformModel model;
  if (data[0] & 1) model.portal.SetPortalMode();
  if (data[0] & 2) model.StartSound();
  uint32_t now = 0;
  uint32_t gameClock = 0;
  for (size_t at = 1; at + kStepBytes <= size; at += kStepBytes) {
    const uint8_t* step = data + at;
    const uint32_t value = ReadU32(step + 1);
    switch (step[0] % kStepKinds) {
      case kCommandStep:
        model.Command(value, now);
        break;
      case kVolumeStep:
        model.ChooseVolume(static_cast<float>(value >> 8) / float{0xFFFFFF});
        break;
      case kSoundStep:
        model.StartSound();
        break;
      default:
        break;
    }
    model.CheckSound();
    Check(now - model.portal.GetSuspendedTime(now) == gameClock);  // a command moves no clock
    const uint32_t passed = uint32_t{step[5]} | uint32_t{step[6]} << 8;
    now += passed;
    const uint32_t later = now - model.portal.GetSuspendedTime(now);
    Check(later == gameClock + (model.portal.IsSuspended() ? 0 : passed));
    gameClock = later;
  }
  return 0;
}
