// The game's event loop and its rules for close requests, display switches and activation.
#include "game/shell/GameLoop.h"

#include "game/shell/ScriptModal.h"
#include "game/shell/TGameSettings.h"
#include "game/shell/TMetricsRecorder.h"
#include "game/shell/TMetricsReporter.h"
#include "game/shell/TShellState.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/platform/process/FreedMemory.h"
#include "tvlib/ui/TModalWindow.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowScript.h"

namespace {

void OnCloseRequest(TPlatform* platform) {
  const TShellState& state = GetShellState();
  if (state.inQuitConfirm) return;  // the question is already up
  if (state.inSplashScreen) {
    platform->PostQuitMessage();
    return;
  }
  OpenScriptModal(kCloseConfirmScript);
}

// The level is the one window that answers a pause request (it opens its pause menu unless
// it is paused already): the focused window when that is the level, else the window named
// for the level anywhere in the tree.
void PauseLevel(TWindowManager* manager) {
  if (TWindow* focus = manager->GetFocus(); focus && focus->RequestPause()) return;
  TWindow* root = manager->GetRootWindow();
  if (TWindow* level = root ? root->FindChild(kLevelWindowName, -1) : nullptr) {
    level->RequestPause();
  }
}

// After the main script's coroutine has ended, nothing brings a screen over the blank root
// any more: the window would stay empty for ever. Asked on the idle tick, which comes only
// once no message waits, so a quit the game posted has ended the loop before; a coroutine
// that the system's termination request stopped leaves the quit to the event pump.
bool IsLeftWithoutAScreen(const TWindowManager* manager, const TWindowScript* script) {
  if (!manager || !script || script->IsYielded() || script->HasCoroutineEndedWithTheProgram())
    return false;
  const TModalWindow* top = manager->GetTopModal();
  return !top || top == manager->GetRootWindow();
}

void FetchEvent(TPlatform* platform, TPlatformEvent* event) {
  platform->GetEvent(event);
  TMetricsRecorder::Get().CheckProgress();
}

}  // namespace

void HandleGameEvent(TPlatform* platform, TPlatformEvent* event) {
  TWindowManager* manager = platform->GetWindowManager();
  switch (event->type) {
    case kEventClose:
      OnCloseRequest(platform);
      break;
    case kEventFullscreenSwitch:
      if (TGameSettings* settings = TGameSettings::Get()) settings->StoreFullScreen();
      break;
    case kEventVisibility:
      if (manager) PauseLevel(manager);
      break;
    default:
      break;
  }
  const bool hadLevel = GetShellState().inGame;
  if (manager) manager->HandleEvent(event);
  // A level just closed: the tens of megabytes of its pictures and sounds go back to the
  // system instead of staying with the allocator until the next level.
  if (hadLevel && !GetShellState().inGame) ReturnFreedMemory();
  GetMetricsReporter().Update();
}

bool RunGameLoop(TPlatform* platform) {
  TWindowManager* manager = platform->GetWindowManager();
  const TWindowScript* script = manager ? manager->GetWindowScript() : nullptr;
  TPlatformEvent event;
  event.x = event.y = 0;
  for (FetchEvent(platform, &event); event.type != kEventQuit; FetchEvent(platform, &event)) {
    HandleGameEvent(platform, &event);
    if (script && script->HasCoroutineFailed()) return false;
    if (event.type == kEventTick && IsLeftWithoutAScreen(manager, script)) {
      DebugLog("RunGameLoop: the main script ended and left no screen");
      return false;
    }
  }
  return true;
}
