// The window script's window functions: labels, bitmaps, positions, commands, layers, focus,
// the clipboard, modal windows, strings, the movie window and window deletion. Names are
// looked up below the top modal window (or the top parent where the script's own windows
// are meant); a missing window leaves everything as it was.
#include <algorithm>
#include <memory>

#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TStringTable.h"
#include "tvlib/render/TTexture.h"
#include "tvlib/script/TLuaObjectWrapper.h"
#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TFlashMovie.h"
#include "tvlib/ui/TImage.h"
#include "tvlib/ui/TText.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowScript.h"
#include "tvlib/ui/WindowPlacement.h"

// Implements the window functions the window script calls. Each one reaches its target through the
// window manager singleton, and does nothing or returns a fallback when the manager, the top modal
// window, the top parent or the named window is absent. Most lookups go through FindBelowTopModal,
// which searches below the top modal window, while layer selection, focus and deletion search
// below GetTopParent. The only state held here is mMovie, which StartMovie replaces only after a
// new movie starts and StopMovie closes and releases. SetCommand reads its arguments straight from
// the Lua stack, while the other functions take them as parameters.
TWindow* TWindowScript::FindBelowTopModal(const TString& name) const {
  TWindowManager* manager = TWindowManager::Get();
  TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
  return top ? top->FindChild(name, -1) : nullptr;
}

void TWindowScript::PostCreate(TString /*typeName*/) {
  if (TWindow* parent = GetTopParent()) parent->PostCreate();
}

TString TWindowScript::GetLabel(TString name) {
  TWindow* window = FindBelowTopModal(name);
  // The fallback text carries the name, e.g. "ok" gives "ok_is_not_found", so a script can see
  // which lookup failed.
  if (window == nullptr) return name + "_is_not_found";
  // A text window is tried before a button, so a window that casts as both reports its text.
  if (TText* text = TText::CastToText(window)) return text->GetText();
  if (TButton* button = TButton::CastToButton(window)) return button->GetLabel();
  return name + "_is_not_a_TText_window_or_TButton";
}

void TWindowScript::SetLabel(TString name, TString text) {
  // Only text windows take a label here, although GetLabel also reads button labels; any other
  // window is left as it was.
  if (TText* label = TText::CastToText(FindBelowTopModal(name))) label->SetText(text);
}

void TWindowScript::SetBitmap(TString name, TString image, float scale) {
  TWindow* window = FindBelowTopModal(name);
  // The IsKindOf check is what makes the static_cast below valid; non-image windows are ignored.
  if (window && window->IsKindOf(TImage::GetClassId())) {
    static_cast<TImage*>(window)->SetTexture(TTexture::Get(image, 0), scale);
  }
}

void TWindowScript::SetPosition(TString name, int x, int y) {
  TWindow* window = FindBelowTopModal(name);
  if (window == nullptr) return;
  // Width and height go to ResolveAxis by pointer along with the coordinate, but only x and y are
  // applied afterwards.
  int width = window->GetWidth();
  int height = window->GetHeight();
  // Coordinates are bounded to plus or minus kPlacementLimit before any resolution against the
  // parent.
  x = std::clamp(x, -kPlacementLimit, kPlacementLimit);
  y = std::clamp(y, -kPlacementLimit, kPlacementLimit);
  // A window without a parent is placed at the clamped values as they are.
  if (TWindow* parent = window->GetParent()) {
    const int parentWidth = parent->GetWidth();
    const int parentHeight = parent->GetHeight();
    ResolveAxis(kPlaceNear, &parentWidth, &x, &width);
    ResolveAxis(kPlaceNear, &parentHeight, &y, &height);
  }
  window->SetPosition(x, y);
}

// Argument 1 is the button name and argument 2 the callback; nothing is pushed back, so every path
// returns 0.
int TWindowScript::SetCommand(lua_State* L) {
  TButton* button = TButton::CastToButton(FindBelowTopModal(LuaToString(L, 1)));
  if (button == nullptr) return 0;
  // A non-function second argument clears the button's action rather than keeping the old one.
  if (!lua_isfunction(L, 2)) {
    button->SetAction(nullptr);
    return 0;
  }
  // Trimming the stack to two values leaves the function on top before the wrapper is built from
  // the state.
  lua_settop(L, 2);
  button->SetAction(new TButton::LuaAction(std::make_unique<TLuaObjectWrapper>(L)));
  return 0;
}

unsigned TWindowScript::GetTimer() {
  return TPlatform::GetTime();
}

void TWindowScript::DoSelectLayer(int layer) {
  TWindow* parent = GetTopParent();
  // Only a layered top parent has layers to select; otherwise the request is dropped.
  if (parent && parent->IsKindOf(TLayeredWindow::GetClassId())) {
    static_cast<TLayeredWindow*>(parent)->SelectLayer(layer);
  }
}

void TWindowScript::RealSetFocus(TString name) {
  TWindowManager* manager = TWindowManager::Get();
  TWindow* parent = GetTopParent();
  if (!manager || !parent) return;
  // SetFocus tells the window (OnFocus with the previous focus) once.
  manager->SetFocus(parent->FindChild(name, -1));
}

bool TWindowScript::StringToClipboard(TString text) {
  TPlatform* platform = TPlatform::GetInstance();
  // False both when there is no platform instance and when the platform does not take the text.
  return platform && platform->SetClipboardText(text);
}

void TWindowScript::UpdateWindow() {
  TWindowManager* manager = TWindowManager::Get();
  // Only the top modal window is invalidated, not the modals beneath it.
  if (TModalWindow* top = manager ? manager->GetTopModal() : nullptr) top->Invalidate();
}

TString TWindowScript::PushModal(TString name) {
  TWindowManager* manager = TWindowManager::Get();
  // Without a manager no window is created and the empty id is returned.
  if (!manager) return TString("");
  auto* window = new TModalWindow;
  window->SetName(name);
  manager->PushModal(window);
  // This id text is what IsModalOpen later compares against.
  return window->GetIdText();
}

void TWindowScript::ClearModalChildren() {
  TWindowManager* manager = TWindowManager::Get();
  TModalWindow* top = manager ? manager->GetTopModal() : nullptr;
  if (!top) return;
  // Tasks go before children; the window is then shrunk to an empty rectangle at the origin but
  // stays on the modal stack.
  top->DeleteAllTasks();
  top->DeleteChildren();
  top->SetPosition(0, 0);
  top->SetSize(0, 0);
}

void TWindowScript::DoPopModal() {
  if (TWindowManager* manager = TWindowManager::Get()) manager->PopModal();
}

bool TWindowScript::IsModalOpen(TString id) {
  TWindowManager* manager = TWindowManager::Get();
  if (!manager) return false;
  // Every modal on the stack is checked, not only the top one.
  for (const TModalWindow* window : manager->GetModalStack()) {
    if (window->GetIdText() == id) return true;
  }
  return false;
}

TString TWindowScript::GetString(TString key, TString a1, TString a2, TString a3, TString a4,
                                 TString a5) {
  TPlatform* platform = TPlatform::GetInstance();
  TStringTable* table = platform ? platform->GetStringTable() : nullptr;
  // Without a string table the key itself comes back and a1 to a5 are not used.
  return table ? table->GetString(key, a1, a2, a3, a4, a5) : key;
}

bool TWindowScript::StartMovie(TString name) {
  // An empty name fails without touching the current movie.
  if (name.Length() == 0) return false;
  auto movie = std::make_unique<TFlashMovie>(name);
  // mMovie is replaced only after Start succeeds, so a failed start leaves any current movie
  // playing; on success the previous movie is released by the assignment.
  if (!movie->Start(true)) return false;
  mMovie = std::move(movie);
  return true;
}

bool TWindowScript::IsMoviePlaying() {
  return mMovie && mMovie->IsPlaying();
}

void TWindowScript::StopMovie() {
  if (!mMovie) return;
  // The movie is closed before the pointer is released.
  mMovie->Close();
  mMovie.reset();
}

bool TWindowScript::ImageLoaded(TString name) {
  TWindow* window = FindBelowTopModal(name);
  // True only for an image window that currently holds a texture.
  return window && window->IsKindOf(TImage::GetClassId()) &&
         static_cast<TImage*>(window)->GetTexture() != nullptr;
}

void TWindowScript::DestroyWindow(TString name) {
  TWindowManager* manager = TWindowManager::Get();
  TWindow* parent = GetTopParent();
  if (!manager || !parent) return;
  // The top parent is never deleted here, even when its own name matches; deletion is left to the
  // manager for later.
  if (TWindow* window = parent->FindChild(name, -1); window && window != parent) {
    manager->DeleteLater(window);
  }
}
