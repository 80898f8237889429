// The hiscore screen's life cycle, its commands, the polling of the online requests and the
// opening of the submit dialog. What it shows in each state: THiscoreView.cpp.
#include "game/frontend/THiscore.h"

#include "game/frontend/HiscoreTasks.h"
#include "game/shell/ScreenSize.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/hiscore/TTvHiscores.h"
#include "tvlib/ui/TImage.h"
#include "tvlib/ui/TMessage.h"
#include "tvlib/ui/TText.h"
#include "tvlib/ui/TWindowManager.h"

namespace {

// Run on the submit dialog after it has been pushed, so that the script builds the form inside it.
constexpr char kSubmitScript[] = "scripts/hiscoresubmit.lua";
// Game modes each view offers, from 0.
constexpr int kLocalModes = 2;
// The game mode wraps within the count of the current view, e.g. in the global view, mode 0
// stepped by -1 becomes 3.
constexpr int kGlobalModes = 4;

}  // namespace

// Without the profile service, mHiscores stays null: OnMessage then ignores every command and Poll
// returns at once.
THiscore::THiscore() {
  if (TGameSettings* settings = TGameSettings::Get()) mHiscores = settings->GetHiscores();
  TWindowManager* manager = TWindowManager::Get();
  if (TModalWindow* top = manager ? manager->GetTopModal() : nullptr) {
    // The modal window's task list owns the task; the screen keeps only the pointer it needs to
    // call Forget.
    mPollTask = new TUpdateHiscoreWindow(this);
    top->AddTask(mPollTask);
  }
}

THiscore::~THiscore() {
  // The task can outlive the screen, and Forget keeps it from polling a destroyed window.
  if (mPollTask) mPollTask->Forget();
}

TText* THiscore::FindText(const TString& name) {
  return TText::CastToText(FindChild(name, -1));
}

void THiscore::PostCreate() {
  // Child names count from 1, so row 0 reads "1", "name1", "score1" and "p1_1".
  for (int i = 0; i < kRows; ++i) {
    const size_t row = static_cast<size_t>(i);
    mRanks[row] = FindText(TString::Format("%d", i + 1));
    mNames[row] = FindText(TString::Format("name%d", i + 1));
    mScores[row] = FindText(TString::Format("score%d", i + 1));
    TWindow* icon = FindChild(TString::Format("p1_%d", i + 1), -1);
    // A child that is not an image is not taken as the row's icon.
    mIcons[row] =
        icon && icon->IsKindOf(TImage::GetClassId()) ? static_cast<TImage*>(icon) : nullptr;
  }
  TGameSettings* settings = TGameSettings::Get();
  if (settings && settings->GetAnonymousMode() == 2) {
    // Moved within its parent, wherever the parent stands on the screen.
    if (TWindow* panel = FindChild("leftpanel", -1)) {
      const TRect& rect = panel->GetRect();
      // The shift is relative to the panel's current left edge, e.g. a left edge of 40 becomes
      // 170.
      panel->SetPosition(rect.left + kAnonymousPanelShift, rect.top);
    }
  }
  mGameModeText = FindText("gamemode");
  UpdateView();
  UpdateButtons();
}

bool THiscore::AddDirtyRect(TRect* area) {
  if (!area) return false;
  *area = TRect{0, 0, kScreenWidth, kScreenHeight};
  TWindow::AddDirtyRect(area);
  return true;
}

void THiscore::Refresh() {
  UpdateView();
  UpdateButtons();
  Invalidate();
}

bool THiscore::OnMessage(TMessage* message) {
  // Only clicks are answered. Without the hiscore service every command returns false, so it goes
  // on up the tree.
  if (!message || message->mType != kMessageClick || !mHiscores) return false;
  const TString& command = message->mName;
  if (command == TString("gamemodeleft")) return ChangeGameMode(-1);
  if (command == TString("gamemoderight")) return ChangeGameMode(1);
  if (command == TString("categoryleft")) {
    ChangeCategory(-1);
    return true;
  }
  if (command == TString("categoryright")) {
    ChangeCategory(1);
    return true;
  }
  // The commands below go on up the window tree once carried out.
  if (command == TString("view")) {
    // A new global view clears the last submission's result, so "congratulations" or "dnq" does
    // not come back. Categories are asked for first, and Poll then asks for the scores.
    mSubmitResult = kNoSubmit;
    mState = kWaitingForCategories;
    mHiscores->RequestCategoryInformation();
    Refresh();
  } else if (command == TString("viewlocal")) {
    mState = kLocal;
    Refresh();
  } else if (command == TString("scrollup")) {
    // The offset moves by a page of ten and is not checked here, because FillTable clamps it. With
    // 23 entries, offset 10 plus 10 becomes 18.
    mScrollOffset -= kRows;
    UpdateView();
  } else if (command == TString("scrolldown")) {
    mScrollOffset += kRows;
    UpdateView();
  } else if (command == TString("submit")) {
    OpenSubmitDialog();
  }
  return false;
}

bool THiscore::ChangeGameMode(int step) {
  TGameSettings* settings = TGameSettings::Get();
  // The mode changes only in the two table views. In the waiting and error states the click
  // returns false.
  if (!settings || (mState != kLocal && mState != kGlobal)) return false;
  const int modes = mState == kLocal ? kLocalModes : kGlobalModes;
  int mode = settings->GetCurrentGameMode() + step;
  // In the local view, mode 1 stepped by +1 wraps to 0.
  if (mode < 0) {
    mode = modes - 1;
  } else if (mode >= modes) {
    mode = 0;
  }
  settings->SetCurrentGameMode(mode);
  // In the global view the new mode needs fresh scores for the same category.
  if (mState == kGlobal) {
    mState = kWaitingForScores;
    mHiscores->RequestScores(mCategory);
  }
  mSubmitResult = kNoSubmit;
  Refresh();
  return true;
}

void THiscore::ChangeCategory(int step) {
  // The category wraps over the service's count, e.g. with 3 categories index 2 stepped by +1
  // becomes 0.
  const int count = mHiscores->GetCategoryCount();
  mCategory += step;
  if (mCategory < 0) {
    mCategory = count - 1;
  } else if (mCategory >= count) {
    mCategory = 0;
  }
  // Whatever the previous state, the scores are fetched again for the new category.
  mState = kWaitingForScores;
  mHiscores->RequestScores(mCategory);
  Refresh();
}

void THiscore::ShowGlobalAfterSubmit(bool placed) {
  // The same request chain as "view", but it keeps the submission's result for UpdateView to show.
  mState = kWaitingForCategories;
  mSubmitResult = placed ? kSubmitPlaced : kSubmitNotPlaced;
  if (mHiscores) mHiscores->RequestCategoryInformation();
  UpdateView();
  UpdateButtons();
}

void THiscore::Poll() {
  if (!mHiscores || (mState != kWaitingForCategories && mState != kWaitingForScores)) return;
  char message[kHiscoreMessageSize] = "";
  const int result = mHiscores->PollRequest(message, kHiscoreMessageSize, nullptr);
  // A result of 2 is a failure, with the service's text in the message, and 0 is a finished
  // request. Any other result leaves the state as it is, so the next poll asks again.
  if (result == 2) {
    mErrorText = message;
    mState = kError;
    Refresh();
  } else if (result == 0 && mState == kWaitingForCategories) {
    // No redraw is made here, because the view shows the same "server" note in both waiting
    // states.
    mState = kWaitingForScores;
    mHiscores->RequestScores(mCategory);
  } else if (result == 0) {
    mState = kGlobal;
    Refresh();
  }
}

void THiscore::OpenSubmitDialog() {
  TWindowManager* manager = TWindowManager::Get();
  if (!manager) return;
  // The dialog is pushed before its script runs, so the script's children are built in it.
  auto* dialog = new THiscoreSubmit(this);
  manager->PushModal(dialog);
  if (!manager->RunWindowScript(dialog, kSubmitScript)) {
    // Without its form the dialog would hold the screen with nothing to press.
    manager->DropModal(dialog);
    return;
  }
  // The dialog is filled only once its children exist. ShowForm(false) then shows the form rather
  // than the connecting note.
  dialog->Setup();
  dialog->ShowForm(false);
}
