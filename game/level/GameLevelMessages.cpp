// The messages of the level's dialogs: the end-of-level page's buttons (type 55, named by the
// button's label key) lead from the introduction to the planning choice or to serving, from
// the won page on to what follows the level, and to a restart or the venue map.
#include "game/level/LevelDialogMessages.h"
#include "game/level/TGameLevel.h"
#include "game/shell/LevelLaunch.h"
#include "game/shell/PauseActions.h"
#include "tvlib/media/TSound.h"
#include "tvlib/ui/TMessage.h"
#include "tvlib/ui/TWindowManager.h"

bool TGameLevel::OnMessage(TMessage* message) {
  if (!message || message->mType != kMessageImageButton) return true;
  const TString& name = message->mName;
  TWindowManager* manager = TWindowManager::Get();
  if (name == kMessageLetsPlan || name == kMessageContinue) {
    if (mLevelDialog.GetParent() == this) RemoveChild(&mLevelDialog);
    if (mFlow.state == kIntro) {
      if (mIdentity.sounds.dialogClick) mIdentity.sounds.dialogClick->Play(false);
      if (mIdentity.kind.HasPlanning()) {
        OpenPlanning();
        return true;
      }
      PauseAction(kPausePlanning);
    } else if (mFlow.state == kWon) {
      ContinueAfterWin();
      return true;
    }
  } else if (name == kMessageMainMenu) {
    if (mLevelDialog.GetParent() == this) RemoveChild(&mLevelDialog);
    if (manager) manager->PopModal();
    return true;
  } else if (name == kMessageRestart) {
    if (manager) manager->PopModal();
    OpenLevelScript(mIdentity.kind.RestartScript(mIdentity.venue, mIdentity.level));
    return true;
  }
  TakeFocus();
  return true;
}
