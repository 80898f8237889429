// The level's loading box.
#include "game/level/TLoadingBox.h"

#include "game/level/DialogParts.h"
#include "game/level/LevelAssets.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraText.h"
#include "game/shell/DialogTitle.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TStringTable.h"
#include "tvlib/media/TAnimatedTexture.h"

namespace {

// Layers inside the box: the background sits on 0, the bar on 10 above it, and the title text on
// 100 above both.
constexpr int kBarLayer = 10;
constexpr int kTextLayer = 100;
// The bar in the middle of the box, under the word on the ribbon.
constexpr int kBarX = 283, kBarY = 289;

}  // namespace

// The background and the text are made here, but the bar is made only in Build, so SetProgress
// before Build does nothing.
TLoadingBox::TLoadingBox(int layer)
    : TFestraSprite(layer),
      mBackground(TFestraSprite::Create(0)),
      mText(TFestraText::Create(kTextLayer)) {}

TLoadingBox::~TLoadingBox() = default;

// The background is added first and placed at 0,0, so the bar's fixed point and the title box are
// laid out over the scaled background.
void TLoadingBox::Build() {
  mBackground->SetTexture(GetLevelTexture(kBackground));
  mBackground->SetScale(kDialogScale);
  AddChild(mBackground);
  mBackground->PlaceAt(0, 0, kAnchorTopLeft);

  mProgress = TFestraAnimSprite::Create(kBarLayer);
  mProgress->Load(ResolveAssetName(kProgressAnimation, TAssetKind::kAnimation), "", "");
  AddChild(mProgress);
  mProgress->PlaceAt(kBarX, kBarY, kAnchorTopLeft);

  AddChild(mText);
  TPlatform* platform = TPlatform::GetInstance();
  // Without a platform instance there is no string table, so the key itself is shown as the label.
  const TString label = platform ? platform->GetStringTable()->GetString(kLabel) : TString(kLabel);
  // The word is the box's title, on its ribbon by the dialogs' one rule for titles.
  const TDialogTitleBox title = PlaceDialogTitle(TRibbon::kLong, kDialogScale);
  // The text fills the title box, and its size is the box's height.
  mText->SetupText(label, static_cast<float>(title.width), static_cast<float>(title.height),
                   kDialogTitleFlags, ResolveAssetName(kDialogTitleFont, TAssetKind::kFont),
                   title.height, kDialogTitleColour);
  mText->PlaceAt(static_cast<float>(title.x), static_cast<float>(title.y), kAnchorTopLeft);
}

void TLoadingBox::SetProgress(int n) {
  if (!mProgress) return;
  // Only the upper end is clamped: with 10 frames, last is 9, so n = 12 shows frame 9 and n = 4
  // shows frame 4.
  const int last = mProgress->GetFrameCount() - 1;
  mProgress->SetCurrentFrame(n >= last ? last : n);
}
