// Text sprites: their text block, box and anchored drawing.
#include "game/room/TFestraText.h"

#include <cmath>

#include "tvlib/ui/TTextBlock.h"

// Releases the block the text was laid out in; SetupText deletes the earlier block in the same way
// before it makes a new one, so only the latest block is ever kept.
TFestraText::~TFestraText() {
  TTextBlock::Delete(mBlock);
}

void TFestraText::SetupText(const TString& text, float boxWidth, float boxHeight, int flags,
                            const TString& font, int fontSize, const float colour[4]) {
  TTextBlock::Delete(mBlock);
  // The block gets the box truncated to whole pixels, while the float sizes are kept for bounds
  // and drawing; a box of 99.7 by 20.2 lays out in 99 by 20.
  mBlock = TTextBlock::Create(text, TruncateToInt(boxWidth), TruncateToInt(boxHeight), flags, font,
                              fontSize, colour);
  mBoxWidth = boxWidth;
  mBoxHeight = boxHeight;
}

void TFestraText::SetText(const TString& text) {
  if (mBlock) mBlock->SetText(text);
}

TString TFestraText::GetText() const {
  return mBlock ? mBlock->GetText() : TString();
}

int TFestraText::GetLineCount() const {
  return mBlock ? mBlock->GetLineCount() : 0;
}

TRect TFestraText::GetTextBounds() const {
  const TPoint at = GetPosition();
  return TRect{at.x, at.y, at.x + TruncateToInt(mBoxWidth), at.y + TruncateToInt(mBoxHeight)};
}

TRect TFestraText::GetBounds(int /*depth*/) {
  TRect r = GetTextBounds();
  // GetTextBounds is in the sprite's own parent's co-ordinates; the parent's offset moves it one
  // level up, as TFestraSprite bounds are compared.
  const TPoint offset = ParentOffset(*this);
  return TRect{r.left + offset.x, r.top + offset.y, r.right + offset.x, r.bottom + offset.y};
}

void TFestraText::Draw(const TDrawSpec& parent, int depth) {
  if (!IsVisible()) return;
  if (mBlock) {
    const TDrawSpec spec = mSpec.Combine(parent);
    const int left = TruncateToInt(spec.GetPosition().x);
    const int top = TruncateToInt(spec.GetPosition().y);
    const int w = TruncateToInt(mBoxWidth);
    const int h = TruncateToInt(mBoxHeight);
    int moveLeft = 0, moveUp = 0;
    // The drawn position is the anchor point, so the box shifts left and up by the anchor's share
    // of its size; with kAnchorCentre and a 101 by 31 box it moves 50 left and 15 up, and top-left
    // or any unlisted anchor shifts nothing.
    switch (GetAnchor()) {
      case kAnchorTopRight:
        moveLeft = w;
        break;
      case kAnchorBottomLeft:
        moveUp = h;
        break;
      case kAnchorBottomRight:
        moveLeft = w, moveUp = h;
        break;
      case kAnchorLeftMiddle:
        moveUp = h / 2;
        break;
      case kAnchorRightMiddle:
        moveLeft = w, moveUp = h / 2;
        break;
      case kAnchorTopCentre:
        moveLeft = w / 2;
        break;
      case kAnchorBottomCentre:
        moveLeft = w / 2, moveUp = h;
        break;
      case kAnchorCentre:
        moveLeft = w / 2, moveUp = h / 2;
        break;
      default:
        break;
    }
    mTextRect = TRect{left - moveLeft, top - moveUp, left + w - moveLeft, top + h - moveUp};
    // The scale is the length of the transform's first row, so rotation leaves it unchanged:
    // entries 0.6 and 0.8 give 1.0.
    const float scale = std::hypot(spec.transform.m[0][0], spec.transform.m[0][1]);
    mBlock->Draw(mTextRect, scale, 0, spec.alpha);
  }
  // Reached only when visible, so a hidden text also hides its picture and children.
  TFestraSprite::Draw(parent, depth);
}
