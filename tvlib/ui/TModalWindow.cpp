// Modal windows: the task list, the focus child, close messages and Enter.
#include "tvlib/ui/TModalWindow.h"

#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TMessage.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowSpider.h"

namespace {

// Finds the visible default button at any depth; the one visited last wins.
class FindDefault : public TWindowSpider {
 public:
  bool Visit(TWindow* window) override {
    TButton* button = TButton::CastToButton(window);
    if (button && (button->GetOptions() & kButtonDefault) && button->IsVisible()) {
      mFound = button;
      return false;
    }
    // Visit does the recursion itself by calling ForEachChild with this spider on each window that
    // is not the default button.
    window->ForEachChild(this);
    return true;
  }
  TButton* GetFound() const { return mFound; }

 private:
  TButton* mFound = nullptr;
};

}  // namespace

TModalWindow::TModalWindow() : mTasks(std::make_unique<TTaskList>()) {
  // The modal flag is what Fire's ancestor walk looks for when it checks whether the top modal
  // changed.
  AddFlags(kWindowModal | kWindowFocusHolder);
}

TModalWindow::~TModalWindow() {
  if (TWindowManager* manager = TWindowManager::Get()) {
    // Posted before the task list is deleted. Without a manager nothing is posted.
    manager->PostMessage(new TMessage(kMessageModalClosed, GetIdText()));
  }
  mTasks.reset();
}

void TModalWindow::AddTask(TTask* task) {
  if (mTasks) mTasks->Add(task);
}

bool TModalWindow::RemoveTask(TTask* task) {
  return mTasks && mTasks->Remove(task);
}

void TModalWindow::DeleteAllTasks() {
  if (mTasks) mTasks->DeleteAll();
}

void TModalWindow::RunTasks(int phase) {
  if (mTasks) mTasks->Run(phase);
}

void TModalWindow::SetFocusChild(TWindow* child) {
  mFocusChild = child;
  TWindowManager* manager = TWindowManager::Get();
  // The focus moves now only if this window itself holds it; otherwise OnFocus hands it over when
  // the window gets the focus.
  if (manager && manager->GetFocus() == this && child) manager->SetFocus(child);
}

void TModalWindow::OnFocus(TWindow* /*previous*/) {
  TWindowManager* manager = TWindowManager::Get();
  if (mFocusChild && manager) manager->SetFocus(mFocusChild);
}

bool TModalWindow::OnMessage(TMessage* message) {
  // Any other message type is left unhandled here.
  if (message->mType != kMessageClose) return false;
  // Every close message stops here; only the one naming this window closes it.
  if (message->mName == GetIdText()) {
    if (TWindowManager* manager = TWindowManager::Get()) manager->PopModal();
  }
  return true;
}

bool TModalWindow::OnChar(int character) {
  if (character != kEnterCharacter) return false;
  FindDefault finder;
  ForEachChild(&finder);
  // Fire returns true when the action changed the top modal window, and then Enter is done.
  // Otherwise the type-2 message goes to the focused window, or to this window when nothing has
  // the focus.
  if (finder.GetFound() && finder.GetFound()->Fire()) return true;
  auto* message = new TMessage(kMessageEnter, "");
  TWindowManager* manager = TWindowManager::Get();
  TWindow* from = manager && manager->GetFocus() ? manager->GetFocus() : this;
  from->SendMessage(message);
  return true;
}
