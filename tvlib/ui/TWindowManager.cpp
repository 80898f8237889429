// The window manager: the modal stack, capture and focus, deferred deletion, the message
// queue, event routing and the frame step.
#include "tvlib/ui/TWindowManager.h"

#include <algorithm>

#include "tvlib/core/DebugLog.h"
#include "tvlib/core/FileIndex.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TTaskList.h"
#include "tvlib/render/TDisplayHandler.h"
#include "tvlib/render/TTexture.h"
#include "tvlib/ui/TDialog.h"
#include "tvlib/ui/TLuaMessageWrapper.h"
#include "tvlib/ui/TWindowSpider.h"
#include "tvlib/ui/TXSellWindow.h"

namespace {

// Clears the cached-layer mark; every other bit of 8-15 stays.
constexpr uint32_t kClearCachedLayer = ~kWindowCachedLayer;

// Removes only the first match; false when the item is absent.
template <typename T>
bool Erase(std::vector<T*>* list, T* item) {
  auto at = std::find(list->begin(), list->end(), item);
  if (at == list->end()) return false;
  list->erase(at);
  return true;
}

// True when `root` is the window itself or one of its ancestors, found by walking up the parent
// chain.
bool IsInSubtree(const TWindow* window, const TWindow* root) {
  for (const TWindow* w = window; w; w = w->GetParent()) {
    if (w == root) return true;
  }
  return false;
}

}  // namespace

TWindowManager::TWindowManager() = default;

TWindowManager::~TWindowManager() {
  // Set first so that PopModal does not post a quit as the stack empties during teardown.
  mShuttingDown = true;
  mListeners.clear();
  mCapture.clear();
  // Capture and dirty entries are dropped before the modals are popped and deleted, so no list
  // keeps pointers to windows being destroyed.
  mDirty.clear();
  while (!mModalStack.empty()) PopModal();
  // Popped modals only go to the pending list; this deletes them and their subtrees.
  DeletePending();
  std::vector<TWindow*> overlays;
  // The list is swapped into a local so the loop deletes from a copy that changes to mOverlays
  // cannot disturb.
  overlays.swap(mOverlays);
  for (TWindow* overlay : overlays) delete overlay;
  mRenderTarget.reset();
  mFactories.clear();
  // The script task is detached and its messages dropped in the destructor body, while mScript
  // still exists.
  DetachScriptTask();
  DropScriptMessages();
}

void TWindowManager::DetachScriptTask() {
  // The list the script was put on, even when the platform object has gone before its data:
  // the script is the manager's, and the list must not delete it a second time.
  if (mScriptTasks && mScript) mScriptTasks->Remove(mScript.get());
  // Cleared, so a second call does nothing.
  mScriptTasks = nullptr;
}

void TWindowManager::DropScriptMessages() {
  // Messages a script posted hold values of its state: they cannot outlive it.
  std::erase_if(mQueue, [](const std::unique_ptr<TMessage>& message) {
    // Each queued message wrapping a script value goes; other messages stay queued.
    return message->IsKindOf(TLuaMessageWrapper::GetClassId());
  });
}

TWindowManager* TWindowManager::Get() {
  TPlatform* platform = TPlatform::GetInstance();
  return platform ? platform->GetWindowManager() : nullptr;
}

void TWindowManager::PostQuit() {
  if (TPlatform* platform = TPlatform::GetInstance()) platform->PostQuitMessage();
}

template <typename Call>
void TWindowManager::ForEachLive(const std::vector<TWindow*>& windows, Call call) {
  // The walk runs over a copy registered in mWalks. ForgetWindow nulls a forgotten window's
  // entries in every registered copy, so a call that deletes a later window makes the walk skip
  // it. Windows added during the walk are not visited.
  std::vector<TWindow*> walk = windows;
  mWalks.push_back(&walk);
  for (TWindow*& window : walk) {
    if (window) call(window);  // the entry turns null when the call deletes its window
  }
  mWalks.pop_back();
}

// --- Window script and factories -----------------------------------------------------

void TWindowManager::AttachScript(TWindowScript* script) {
  TPlatform* platform = TPlatform::GetInstance();
  // The old script's task and queued messages go before mScript.reset destroys the old script's
  // state; a null script only detaches.
  DetachScriptTask();
  if (mScript) DropScriptMessages();
  mScript.reset(script);
  if (!mScript) return;
  AddWindowType("XSellWindow", &TXSellWindow::Create);
  mScript->ResetParents(GetTopModal());
  BindScriptFunctions(mScript->GetState());
  if (platform) {
    // The list is remembered so that DetachScriptTask removes the script from the same list later.
    mScriptTasks = platform->GetTaskList();
    mScriptTasks->Add(mScript.get());
  }
}

bool TWindowManager::RunWindowScript(TWindow* parent, const TString& file) {
  if (!mScript) return false;
  // A screen without its layout would come up empty with nothing to say why.
  if (!FileExists(file)) {
    DebugLog("TWindowManager::RunWindowScript: no layout script '%s'", file.c_str());
    return false;
  }
  // The parent is pushed for the script's run and popped afterwards, whether or not the run
  // succeeds.
  mScript->PushParent(parent);
  const bool ran = mScript->RunScript(file);
  mScript->PopWindow();
  if (!ran && mScript->GetStop() != TScriptStop::kNone) {
    DebugLog("TWindowManager::RunWindowScript: %s was stopped; its screen is dropped",
             file.c_str());
    // A stopped script takes its screen down: DropModal pops `parent` and every modal above it.
    DropModal(parent);
  }
  return ran;
}

void TWindowManager::AddWindowType(const TString& name, TWindowCreator creator) {
  if (mScript) mScript->RegisterWindowType(name, creator);
}

bool TWindowManager::SetLocalizeLabels(bool localize) {
  return mScript ? mScript->SetLocalizeLabels(localize) : false;
}

void TWindowManager::SetFactory(const TString& name, TWindowFactory* factory) {
  // Replacing an entry deletes the previous factory of that name; a null factory makes GetFactory
  // answer null.
  mFactories[name].reset(factory);
}

TWindowFactory* TWindowManager::GetFactory(const TString& name) const {
  auto at = mFactories.find(name);
  return at == mFactories.end() ? nullptr : at->second.get();
}

// --- Modal stack -----------------------------------------------------------------------

void TWindowManager::PushModal(TModalWindow* window) {
  if (!window) return;
  std::vector<TWindow*> captured;
  // Captured windows are told the mouse left, and capture is emptied before the new modal takes
  // input.
  captured.swap(mCapture);
  ForEachLive(captured, [](TWindow* w) { w->OnMouseLeave(); });
  TModalWindow* previous = GetTopModal();
  mModalStack.push_back(window);
  // Added without Init; Init runs below, once the focus and the script's parents point at the new
  // window.
  if (previous) previous->AddChild(window, false);
  SetFocus(window);
  if (mScript) mScript->ResetParents(window);
  window->Init();
  // A screen without a size of its own covers the whole screen, wherever the screen under it
  // stands: its layout is placed (and centred) on the screen.
  if (window->GetWidth() == 0 && window->GetParent()) {
    const TRect under = window->GetParent()->GetScreenRect();
    const TWindow* screen = mRoot ? mRoot : window->GetParent();
    window->SetPosition(-under.left, -under.top);
    window->SetSize(screen->GetWidth(), screen->GetHeight());
  }
  window->Invalidate();
}

void TWindowManager::PopModal() {
  TModalWindow* top = GetTopModal();
  if (!top) return;
  // Taken while the window still hangs in its parent, so the rectangle still counts its ancestors'
  // offsets.
  const TRect area = top->GetScreenRect();
  if (TWindow* parent = top->GetParent()) parent->RemoveChild(top);
  // Deletion is deferred to DeletePending, so code still running on this window's behalf keeps a
  // live object.
  DeleteLater(top);
  mModalStack.pop_back();
  top->DeleteAllTasks();
  if (TModalWindow* next = GetTopModal()) {
    if (mScript) mScript->ResetParents(next);
    SetFocus(next);
  } else {
    if (mScript) mScript->ResetParents(nullptr);
    if (mRoot == top) mRoot = nullptr;
    // Nothing is left to show or to take input: the program ends rather than hang.
    if (!mShuttingDown) PostQuit();
  }
  if (mRoot) mRoot->Invalidate(&area);
  // Tells DrawModalStack to stop drawing the stack for the rest of the current frame.
  mModalPopped = true;
}

void TWindowManager::DropModal(const TWindow* window) {
  // Does nothing for a window that is not on the stack.
  if (!window || std::find(mModalStack.begin(), mModalStack.end(), window) == mModalStack.end())
    return;
  // Pops from the top down to and including the window: from [root, A, B], dropping A pops B and
  // then A.
  while (!mModalStack.empty()) {
    const bool last = GetTopModal() == window;
    PopModal();
    if (last) return;
  }
}

TModalWindow* TWindowManager::PushDialog(const TString& layoutScript, const TString& body,
                                         const TString& title, const TString& name) {
  // The dialog is owned by the window tree once pushed and is deleted when it is popped.
  auto* dialog = new TDialog(layoutScript, body, title);
  dialog->SetName(name);
  PushModal(dialog);
  return dialog;
}

void TWindowManager::SetRootWindow(TModalWindow* window) {
  if (!window) return;
  // Set before PushModal, so the size logic there can refer to the root.
  mRoot = window;
  PushModal(window);
  if (TPlatform* platform = TPlatform::GetInstance()) {
    int left = 0, top = 0, right = 0, bottom = 0;
    platform->GetViewport(&left, &top, &right, &bottom);
    // An empty viewport leaves the size unchanged; Init then runs again with the window's final
    // size.
    if (right > left && bottom > top) window->SetSize(right - left, bottom - top);
  }
  window->Init();
}

// --- Mouse, overlays, focus ------------------------------------------------------------

TWindow* TWindowManager::CaptureMouse(TWindow* window) {
  // A window that is already captured is answered with itself, and the order is unchanged.
  if (std::find(mCapture.begin(), mCapture.end(), window) != mCapture.end()) return window;
  TWindow* previous = mCapture.empty() ? nullptr : mCapture.front();
  // The newest capture goes to the front; the previous front is returned, or null when capture was
  // empty.
  mCapture.insert(mCapture.begin(), window);
  return previous;
}

void TWindowManager::ReleaseMouse(TWindow* window) {
  Erase(&mCapture, window);
}

void TWindowManager::AddOverlay(TWindow* window) {
  // New overlays go to the front; DrawOverlays draws them in list order.
  if (window) mOverlays.insert(mOverlays.begin(), window);
}

bool TWindowManager::RemoveOverlay(TWindow* window) {
  return Erase(&mOverlays, window);
}

void TWindowManager::SetFocus(TWindow* window) {
  // The new window is told which window had the focus before; clearing the focus calls nothing.
  TWindow* previous = mFocus;
  mFocus = window;
  if (window) window->OnFocus(previous);
}

// --- Redraw and deletion ---------------------------------------------------------------

void TWindowManager::ClearQueuedTargets(TWindow* window, bool subtree) {
  // A message whose target is nulled here is rerouted by Deliver to the listeners, then to the
  // focus or top modal, rather than reaching a deleted window.
  for (auto& message : mQueue) {
    if (!message->mTarget) continue;
    if (message->mTarget == window || (subtree && IsInSubtree(message->mTarget, window))) {
      message->mTarget = nullptr;
    }
  }
}

void TWindowManager::DeleteLater(TWindow* window) {
  if (!window) return;
  // Repeated calls queue the window only once, but each call clears queued targets again.
  if (std::find(mPendingDelete.begin(), mPendingDelete.end(), window) == mPendingDelete.end()) {
    mPendingDelete.push_back(window);
  }
  // Targets are cleared for the whole subtree, but capture is released only for this window
  // itself.
  ClearQueuedTargets(window, true);
  ReleaseMouse(window);
}

void TWindowManager::ForgetWindow(TWindow* window) {
  // Removes the window from every manager list and from each modal's focus child, so no stale
  // pointer stays.
  mDirty.erase(window);
  if (mFocus == window) mFocus = nullptr;
  ReleaseMouse(window);
  for (TModalWindow* modal : mModalStack) {
    if (modal->GetFocusChild() == window) modal->SetFocusChild(nullptr);
  }
  // A window deleted by other means than DeleteLater leaves every other list too.
  Erase(&mOverlays, window);
  Erase(&mPendingDelete, window);
  auto modal = std::find_if(mModalStack.begin(), mModalStack.end(),
                            [window](const TWindow* w) { return w == window; });
  if (modal != mModalStack.end()) mModalStack.erase(modal);
  if (mRoot == window) mRoot = nullptr;
  ClearQueuedTargets(window, false);
  for (std::vector<TWindow*>* walk : mWalks) {
    // Nulls the window in each active ForEachLive copy, which is how those walks skip it.
    std::replace(walk->begin(), walk->end(), window, static_cast<TWindow*>(nullptr));
  }
}

void TWindowManager::DeletePending() {
  if (mPendingDelete.empty()) return;
  // One at a time: deleting a window deletes its subtree, whose windows leave the list.
  while (!mPendingDelete.empty()) {
    // Taken out of the list before the delete, so a look at the list during the delete no longer
    // finds it.
    TWindow* window = mPendingDelete.front();
    mPendingDelete.erase(mPendingDelete.begin());
    delete window;
  }
  // The dirty set may still hold deleted windows, so it is emptied and the top modal redraws
  // whole.
  mDirty.clear();
  if (TModalWindow* top = GetTopModal()) top->Invalidate();
}

// --- Messages --------------------------------------------------------------------------

void TWindowManager::PostMessage(TMessage* message) {
  // The queue takes ownership; a null message is ignored.
  if (message) mQueue.emplace_back(message);
}

void TWindowManager::DrainQueue() {
  while (!mQueue.empty()) {
    // Ownership passes to Deliver. Messages posted during delivery join the queue and are
    // delivered in the same drain.
    TMessage* message = mQueue.front().release();
    mQueue.pop_front();
    Deliver(message);
  }
}

void TWindowManager::Deliver(TMessage* message) {
  // A quit message also asks the platform to quit, and it is still delivered.
  if (message->mType == kMessageQuit) PostQuit();
  TWindow* target = message->mTarget;
  if (!target) {
    for (auto& listener : mListeners) {
      // Listeners are asked in the order they were added; the first to accept ends delivery, and
      // the message is deleted here.
      if (listener->Offer(message)) {
        delete message;
        return;
      }
    }
    // An untargeted message nobody accepted goes to the focus, else to the top modal; with
    // neither, it is deleted.
    target = mFocus ? mFocus : GetTopModal();
  }
  if (!target) {
    delete message;
    return;
  }
  target->SendMessage(message);
}

void TWindowManager::PostToScript(TMessage* message, TLuaObjectWrapper* command) {
  // A script waiting in a plain yield refuses the message; clicks made meanwhile are dropped.
  if (!mScript || !mScript->QueueMessageToLua(message, command)) delete message;
}

void TWindowManager::AddListener(TMessageListener* listener) {
  // Listeners are kept in the order added, which is the order Deliver offers messages.
  if (listener) mListeners.emplace_back(listener);
}

// --- Events ----------------------------------------------------------------------------

void TWindowManager::HandleEvent(TPlatformEvent* event) {
  if (event->type == kEventNothing) return;
  // A display mode change drops the render target, so DrawAll draws without it.
  if (event->type == kEventDisplayModeChanged) mRenderTarget.reset();
  TPlatform* platform = TPlatform::GetInstance();
  if (platform && platform->ConsumeRepaintRequest() && mRoot) mRoot->Invalidate();
  // Windows queued for deletion during the previous event are deleted before this one is routed.
  DeletePending();
  TModalWindow* top = GetTopModal();
  if (!top) return;
  switch (event->type) {
    case kEventTick:
      // Queue drains come before and after DrawAll, so messages posted by the tasks and by drawing
      // are handled in the same tick.
      top->RunTasks(kTimerPhase);
      DrainQueue();
      DrawAll();
      DrainQueue();
      break;
    case kEventPaint:
      top->Invalidate();
      DrainQueue();
      DrawAll();
      DrainQueue();
      break;
    case kEventLeftDown:
    case kEventOtherButton:
    case kEventLeftUp:
    case kEventMouseMove:
    case kEventMouseHover:
      if (mCapture.empty()) {
        RouteToPointer(*event);
      } else {
        RouteToCapture(*event);
      }
      break;
    case kEventMouseLeave:
      ForEachLive(mCapture, [](TWindow* w) { w->OnMouseLeave(); });
      DrainQueue();
      break;
    case kEventKeyDown:
    case kEventKeyUp:
    case kEventChar:
      (mFocus ? mFocus : top)->HandleEvent(*event, false);
      DrainQueue();
      break;
    case kEventVisibility:
      break;
    default:
      DrainQueue();
      // The top modal is fetched again, because draining the queue may have popped one.
      if (TModalWindow* current = GetTopModal()) current->HandleEvent(*event, false);
      break;
  }
}

void TWindowManager::RouteToPointer(const TPlatformEvent& event) {
  TPlatform* platform = TPlatform::GetInstance();
  // Under mouse mode 1, moves are not routed by pointer position.
  if (event.type == kEventMouseMove && platform && platform->GetMouseMode() == 1) return;
  TModalWindow* top = GetTopModal();
  TPoint point{event.x, event.y};
  // The point is made local to the top modal for the hit search, then made local to the window
  // found, starting again from the screen coordinates.
  top->ScreenToLocal(&point);
  TWindow* target = top->FindWindowAt(point, -1);
  TPoint local{event.x, event.y};
  target->ScreenToLocal(&local);
  TPlatformEvent forTarget = event;
  forTarget.x = local.x;
  forTarget.y = local.y;
  target->HandleEvent(forTarget, false);
  DrainQueue();
}

void TWindowManager::RouteToCapture(const TPlatformEvent& event) {
  TPlatform* platform = TPlatform::GetInstance();
  const int mouseMode = platform ? platform->GetMouseMode() : 0;
  // The entry is taken by reference so that a null set by ForgetWindow during OnMouseLeave shows
  // up below.
  ForEachLive(mCapture, [&](TWindow*& entry) {
    TWindow* window = entry;
    const TRect screen = window->GetScreenRect();
    // In mouse mode 0, each event outside the window's screen rectangle sends it OnMouseLeave, yet
    // the event is still delivered.
    if (mouseMode == 0 && !screen.Contains(event.x, event.y)) window->OnMouseLeave();
    TPlatformEvent forWindow = event;
    // Moves under mouse mode 1 keep their raw coordinates; every other event is shifted into the
    // window's coordinates.
    if (!(event.type == kEventMouseMove && mouseMode == 1)) {
      forWindow.x -= screen.left;
      forWindow.y -= screen.top;
    }
    // The leave handler may have deleted the window: its entry is null then.
    if (entry) window->HandleEvent(forWindow, false);
  });
}

// --- The frame step --------------------------------------------------------------------

void TWindowManager::DrawAll() {
  // Reset at the start of each frame, so a pop during the last frame does not block this one.
  mModalPopped = false;
  if (mDrawingDisabled) return;
  TPlatform* platform = TPlatform::GetInstance();
  if (!platform) return;
  // Out of fullscreen, a frame is drawn only once the platform reports the previous flip done.
  if (!platform->IsFullscreen() && !platform->IsFlipDone()) return;
  if (!mModalStack.empty()) {
    // Cached-layer marks are cleared on the bottom modal and its direct children every frame, even
    // when nothing is dirty.
    TWindowClearFlags clear(kClearCachedLayer, true);
    clear.Apply(mModalStack.front());
    mModalStack.front()->ForEachChild(&clear);
  }
  if (mDirty.empty() || mModalStack.empty()) return;
  if (mRoot) {
    for (TWindow* overlay : mOverlays) {
      const TRect area = overlay->GetScreenRect();
      // The root redraws the area under each overlay, because overlays are drawn over the stack
      // each frame.
      mRoot->Invalidate(&area);
    }
  }
  if (TTaskList* tasks = platform->GetTaskList()) tasks->Run(kDrawPhase);
  if (TModalWindow* top = GetTopModal()) top->RunTasks(kDrawPhase);
  std::vector<TWindow*> dirty(mDirty.begin(), mDirty.end());
  // The dirty set is copied and emptied before the propagation, and emptied again after it, so
  // anything added during propagation is discarded.
  mDirty.clear();
  ForEachLive(dirty, [](TWindow* w) { w->PropagateDirty(); });
  mDirty.clear();
  // A frame after a full-redraw request does not keep the previous frame's content.
  const bool keep = !mFullRedraw;
  if (!mRenderTarget) {
    if (platform->BeginFrame(keep)) {
      DrawModalStack(kDrawAll);
      DrawOverlays();
      platform->EndFrame(true);
    }
  } else {
    if (platform->SetRenderTarget(mRenderTarget)) {
      // First the modals below the top are drawn into the render target; then the main frame draws
      // the dirty root, the top modal in uncached mode, and the overlays.
      DrawModalStack(kDrawLayers);
      platform->PopRenderTarget();
    }
    if (platform->BeginFrame(keep)) {
      if (mRoot && mRoot->IsDirty()) mRoot->DrawTree(kDrawAll);
      DrawModalStack(kDrawUncached);
      DrawOverlays();
      platform->EndFrame(true);
    }
  }
  mFullRedraw = false;
}

void TWindowManager::DrawModalStack(int mode) {
  // Nothing is drawn once a modal was popped in this frame, since windows on the stack may be
  // going away.
  if (mModalPopped || mModalStack.empty()) return;
  TPlatform* platform = TPlatform::GetInstance();
  TDisplayHandler* handler = platform ? platform->GetDisplayHandler() : nullptr;
  if (!handler || !handler->IsDeviceValid()) return;
  // Uncached mode, or the top-only setting, draws just the top modal.
  if (mode == kDrawUncached || mTopModalOnly) {
    GetTopModal()->DrawTree(mode);
    return;
  }
  for (size_t i = 0; i < mModalStack.size(); ++i) {
    TModalWindow* window = mModalStack[i];
    // The layers pass leaves out the top modal, which the main pass draws in uncached mode.
    if (mode == kDrawLayers && i + 1 == mModalStack.size()) continue;
    // Device validity is checked again before each window, and the loop stops as soon as it is
    // lost.
    if (!handler->IsDeviceValid()) break;
    window->DrawTree(mode);
    if (mModalPopped) break;
  }
}

void TWindowManager::DrawOverlays() {
  ForEachLive(mOverlays, [](TWindow* overlay) {
    // Overlays are marked dirty every frame, so they are always drawn over the rest.
    overlay->AddFlags(kWindowDirty);
    overlay->DrawTree(kDrawAll);
  });
}

uint32_t TWindowManager::GetMsUntilDue(uint32_t cap) {
  TModalWindow* top = GetTopModal();
  TTaskList* tasks = top ? top->GetTaskList() : nullptr;
  // Answers `cap` itself when there is no top modal or it has no task list.
  return tasks ? tasks->GetMsUntilDue(cap) : cap;
}
