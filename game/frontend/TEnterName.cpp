// The name entry: the key click and the OK button that follows the name.
#include "game/frontend/TEnterName.h"

#include "game/frontend/ScreenParts.h"
#include "tvlib/media/TSound.h"
#include "tvlib/media/TSoundManager.h"
#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TMessage.h"
#include "tvlib/ui/TTextEdit.h"

namespace {

constexpr char kKeyClickSound[] = "audio/sfx/keystroke.ogg";
constexpr char kNameEdit[] = "nameedit";
constexpr char kOkButton[] = "enterok";

}  // namespace

// The key-click sound is fetched once and kept for every later change of the name. A null result
// leaves the edits silent, because OnMessage checks for it before playing.
TEnterName::TEnterName()
    : mKeyClick(TSound::Get(kKeyClickSound, true, TSoundManager::kGroupEffects)) {}

TEnterName::~TEnterName() = default;

void TEnterName::PostCreate() {
  // Without the OK button there is nothing to hide, so the name edit is not looked up.
  if (!FindChild(kOkButton, -1)) return;
  TTextEdit* edit = FindChildOf<TTextEdit>(this, kNameEdit);
  // A missing edit counts as an empty name, so OK stays hidden.
  if (!edit || edit->GetText().Length() == 0) ShowChild(this, kOkButton, false);
}

bool TEnterName::OnMessage(TMessage* message) {
  // Only the edit's change notices are handled here; every other message returns false and goes
  // on.
  if (message->mType != kMessageTextEdit) return false;
  if (mKeyClick) mKeyClick->Play(false);
  TTextEdit* edit = FindChildOf<TTextEdit>(this, kNameEdit);
  const bool named = edit && edit->GetText().Length() != 0;
  // When OK is hidden, it gets a mouse-leave so that it does not keep the look of a pointer that
  // was over it.
  if (TWindow* ok = ShowChild(this, kOkButton, named); ok && !named) {
    if (TButton* button = TButton::CastToButton(ok)) button->OnMouseLeave();
  }
  return true;
}
