// The hiscore submit dialog: its form, its commands and the polling of the submission.
#include "game/frontend/THiscoreSubmit.h"

#include "game/frontend/HiscoreAnonymousMode.h"
#include "game/frontend/HiscoreTasks.h"
#include "game/frontend/ShownChildren.h"
#include "game/shell/StringLookup.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/hiscore/TTvHiscores.h"
#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TMessage.h"
#include "tvlib/ui/TText.h"
#include "tvlib/ui/TWindowManager.h"

namespace {}  // namespace

// mOwner may be null; Submit then sends nothing.
THiscoreSubmit::THiscoreSubmit(THiscoreSubmitOwner* owner) : mOwner(owner) {
  if (TGameSettings* settings = TGameSettings::Get()) mHiscores = settings->GetHiscores();
}

void THiscoreSubmit::Show(const char* name, bool show) {
  // The dialog is redrawn only when SetShown returns true.
  if (SetShown(FindChild(name, -1), show)) Invalidate();
}

TString THiscoreSubmit::EditText(const char* name) {
  TText* text = TText::CastToText(FindChild(name, -1));
  // A missing child, or one that is not text, reads as empty, which counts as no name.
  return text ? text->GetText() : TString();
}

void THiscoreSubmit::Setup() {
  TGameSettings* settings = TGameSettings::Get();
  if (TText* name = TText::CastToText(FindChild("nameedit", -1)); name && settings)
    name->SetText(settings->GetCurrentUserName());
  // The buffers start empty, and when GetStoredLogin fails the edits and "remember" are left as
  // the script made them.
  char account[kLoginSize] = "";
  char password[kLoginSize] = "";
  if (mHiscores && mHiscores->GetStoredLogin(account, kLoginSize, password, kLoginSize)) {
    if (TText* edit = TText::CastToText(FindChild("accountedit", -1))) edit->SetText(account);
    if (TText* edit = TText::CastToText(FindChild("passedit", -1))) edit->SetText(password);
    if (TButton* remember = TButton::CastToButton(FindChild("remember", -1)))
      remember->SetChecked(true);
  }
  // The connecting and error parts start hidden; ShowForm later decides which of the form's parts
  // show.
  for (const char* name : {"submitconnect", "submiterror", "submiterrorok"}) Show(name, false);
  int score = 0;
  int rank = 0;
  // Index 0 asks for the waiting local score. Any failure, or no service, shows 0.
  if (!mHiscores || !mHiscores->GetPlayerScore(0, &score, &rank, nullptr, 0)) score = 0;
  if (TText* eligible = TText::CastToText(FindChild("eligiblescore", -1)))
    eligible->SetText(TString::Format("%d", score));
  // Called directly so that the focus moves into the name edit once the form exists.
  OnFocus(nullptr);
}

void THiscoreSubmit::ShowForm(bool connecting) {
  // The account fields show only with the form itself and in anonymous mode 0. While connecting,
  // only "submitconnect" stays.
  const bool account = !connecting && AnonymousMode() == 0;
  for (const char* name : {"header", "headershadow", "playertext", "yourscore", "eligiblescore",
                           "nameeditbox", "submittoserver", "submitcancel"}) {
    Show(name, !connecting);
  }
  for (const char* name :
       {"yourtvaccount", "nametext", "passtext", "accounteditbox", "passeditbox", "remember"}) {
    Show(name, account);
  }
  if (connecting) {
    // The submit button was just clicked, so it gets a mouse-leave as it is hidden, so that it
    // does not keep the pointer's look.
    if (TButton* submit = TButton::CastToButton(FindChild("submittoserver", -1)))
      submit->OnMouseLeave();
  }
  Show("submitconnect", connecting);
}

void THiscoreSubmit::OnFocus(TWindow* previous) {
  TWindow* edit = FindChild("nameedit", -1);
  TWindowManager* manager = TWindowManager::Get();
  // Without a name edit or a window manager, the base class handles the focus.
  if (!edit || !manager) {
    TModalWindow::OnFocus(previous);
    return;
  }
  manager->SetFocus(edit);
}

bool THiscoreSubmit::OnMessage(TMessage* message) {
  if (!message) return false;
  if (message->mType == kMessageTextEdit) {
    TWindow* nameEdit = FindChild("nameedit", -1);
    TWindow* accountEdit = FindChild("accountedit", -1);
    // Both edits must exist; otherwise the change is taken without touching the button.
    if (!nameEdit || !accountEdit) return true;
    // Either a player name or an account name is enough, e.g. an empty name with account "x" still
    // shows the button.
    const bool named = EditText("nameedit").Length() != 0 || EditText("accountedit").Length() != 0;
    if (TWindow* submit = FindChild("submittoserver", -1)) {
      SetShown(submit, named);
      if (!named) {
        if (TButton* button = TButton::CastToButton(submit)) button->OnMouseLeave();
      }
      submit->Invalidate();
      Invalidate();  // also where it stood
    }
    return true;
  }
  // Messages other than edit changes and clicks go to the modal window's own handling.
  if (message->mType != kMessageClick) return TModalWindow::OnMessage(message);
  const TString& command = message->mName;
  if (command == TString("submittoserver")) {
    Submit();
    return true;
  }
  if (command == TString("submiterrorok")) {
    Show("submiterrorok", false);
    Show("submiterror", false);
    // The form comes back as it was typed, because only visibility changed.
    ShowForm(false);
  } else if (command == TString("submitcancel")) {
    // Closes this dialog, also should another window have come above it.
    if (TWindowManager* manager = TWindowManager::Get()) manager->DropModal(this);
  }
  // Returns false, so these commands also go on up the window tree.
  return false;
}

void THiscoreSubmit::Submit() {
  // mPolling is set only once a request has started and is cleared when Poll gets a final result.
  if (mPolling) return;  // one submission at a time
  // The connecting note replaces the form before the request is made.
  ShowForm(true);
  const TString name = EditText("nameedit");
  // The account part of the form is not offered in the anonymous modes.
  const TString account = AnonymousMode() == 0 ? EditText("accountedit") : TString();
  const TString password = EditText("passedit");
  TButton* remember = TButton::CastToButton(FindChild("remember", -1));
  // With "remember" unchecked or missing, the service is not asked to keep the login.
  const bool keep = remember && remember->IsChecked();
  if (!mOwner || !mHiscores) {
    ShowForm(false);  // no screen to show the result on: nothing is sent
    return;
  }
  // A non-empty account name submits with the password; otherwise the score goes under the
  // player's name with no password.
  const bool started = account.Length() != 0
                           ? mHiscores->SubmitScore(account.c_str(), password.c_str(), keep)
                           : mHiscores->SubmitScore(name.c_str(), nullptr, keep);
  if (!started) {
    // Nothing was sent: polling would collect the result of an earlier request.
    ShowError(LookUpString("submitnoscore"));
    return;
  }
  mPolling = true;
  // The task calls Poll until Poll returns false.
  AddTask(new TUpdateHiscoreSubmitWindow(this));
}

void THiscoreSubmit::ShowError(const TString& text) {
  if (TText* error = TText::CastToText(FindChild("submiterror", -1))) error->SetText(text);
  Show("submiterror", true);
  Show("submitconnect", false);
  Show("submiterrorok", true);
}

bool THiscoreSubmit::Poll() {
  if (!mHiscores) return false;
  char message[kHiscoreMessageSize] = "";
  bool placed = false;
  const int result = mHiscores->PollRequest(message, kHiscoreMessageSize, &placed);
  // A result of 1 means the request is still running, and true keeps the task polling.
  if (result == 1) return true;
  // Any final result ends the submission, so "submittoserver" can start a new one.
  mPolling = false;
  if (result == 2) {
    ShowError(message);
    return false;
  }
  // The owner is read before DropModal, so nothing of this dialog is used once it has left the
  // modal stack.
  THiscoreSubmitOwner* owner = mOwner;
  // This dialog closes, also should another window have come above it meanwhile.
  if (TWindowManager* manager = TWindowManager::Get()) manager->DropModal(this);
  if (owner) owner->ShowGlobalAfterSubmit(placed);
  return false;
}
