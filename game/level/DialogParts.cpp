// The dialogs' shared parts.
#include "game/level/DialogParts.h"

#include "tvlib/media/TSound.h"
#include "tvlib/media/TSoundManager.h"
#include "tvlib/render/TTexture.h"
#include "tvlib/ui/TButton.h"
#include "tvlib/ui/TImage.h"
#include "tvlib/ui/TText.h"

namespace {

// An empty image name adds nothing, so that layer keeps what it had. Otherwise a new image child
// is added to the selected layer, scaled by kDialogScale.
void AddLook(TButton* button, int layer, const TString& image) {
  if (image.Length() == 0) return;
  auto* look = new TImage;
  look->SetTexture(TTexture::Get(image, 0), kDialogScale);
  button->SelectLayer(layer);
  button->AddChild(look, true);
}

}  // namespace

void DressButton(TButton* button, const TString& image, const TString& pressed) {
  // Each AddLook selects its layer before adding to it, so the button ends on layer 3. Switching
  // back to 0 afterwards is what makes the idle look show first.
  AddLook(button, 0, image);
  AddLook(button, 2, image);
  AddLook(button, 1, pressed);
  AddLook(button, 3, pressed);
  button->SelectLayer(0);
}

bool SetStyledText(TText* text, const TString& content, int width, int height,
                   const TTextStyle& style) {
  // The style's fields are handed over one by one, in the order InitText takes them; its answer is
  // passed straight back.
  return text->InitText(content, width, height, style.flags, style.font, style.size, style.color);
}

std::shared_ptr<TSound> LoadEffect(const char* name) {
  return TSound::Get(name, true, TSoundManager::kGroupEffects);
}

void PlayOnce(const std::shared_ptr<TSound>& sound) {
  if (sound) sound->Play(false);
}

void TMarkDrawing::Draw(const std::shared_ptr<TTexture>& mark, float screenX, float screenY) const {
  // Nothing is drawn outside the drawing bracket or without a texture. The screen point goes
  // through mDrawing.At before the mark is drawn, with a rotation of 0.
  if (!mDrawing.IsDrawing() || !mark) return;
  const TVec2 at = mDrawing.At(TVec2(screenX, screenY));
  mark->DrawRotated(&at, 1.0f, kDialogScale, 0.0f, nullptr, 0);
}
