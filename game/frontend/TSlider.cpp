// The slider: its style, its value and the knob's place, and the drag.
#include "game/frontend/TSlider.h"

#include <algorithm>
#include <cmath>

#include "tvlib/render/TTexture.h"
#include "tvlib/ui/ScriptStyle.h"
#include "tvlib/ui/TImage.h"
#include "tvlib/ui/TMessage.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowScript.h"

namespace {

// A window's rectangle in its parent's coordinates, edges included.
bool Contains(const TWindow* window, const TPoint& point) {
  // Both the point and the window's rectangle are in the parent's coordinates, and a point exactly
  // on an edge counts as inside.
  const TRect& r = window->GetRect();
  return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
}

std::shared_ptr<TTexture> LoadImage(const TString& name) {
  return name.Length() != 0 ? TTexture::Get(name, 0) : nullptr;
}

}  // namespace

// The rail and knob images belong to the slider until Init adds them as children; the destructor
// deletes only the ones that were never added.
TSlider::TSlider() : mRail(new TImage), mKnob(new TImage) {}

TSlider::~TSlider() {
  // Images never added are still ours.
  if (mRail->GetParent() != this) delete mRail;
  if (mKnob->GetParent() != this) delete mKnob;
  // Drops any pointer capture this slider may still hold from a hover or a drag.
  if (TWindowManager* manager = TWindowManager::Get()) manager->ReleaseMouse(this);
}

bool TSlider::Init() {
  TWindowManager* manager = TWindowManager::Get();
  TWindowScript* script = manager ? manager->GetWindowScript() : nullptr;
  if (script) {
    // The table the layout script is creating the slider from lies on the stack top.
    const TString rail = GetStyleString(*script, "railimage", "");
    const TString knob = GetStyleString(*script, "sliderimage", "");
    const TString roll = GetStyleString(*script, "sliderrollimage", "");
    SetName(GetStyleString(*script, "name", ""));
    mScale = static_cast<float>(GetStyleNumber(*script, "scale", 1.0));
    SetRailImage(LoadImage(rail), mScale);
    SetKnobImages(LoadImage(knob), LoadImage(roll), mScale);
  }
  // Checking the parent first keeps a second Init from adding the same image twice.
  if (mRail->GetParent() != this) AddChild(mRail, true);
  if (mKnob->GetParent() != this) AddChild(mKnob, true);
  // Resize runs even without a layout script, so a slider with no images is sized 0 by 0.
  Resize();
  return true;
}

void TSlider::SetRailImage(std::shared_ptr<TTexture> rail, float scale) {
  mRail->SetTexture(std::move(rail), scale);
  Resize();
}

void TSlider::SetKnobImages(std::shared_ptr<TTexture> normal, std::shared_ptr<TTexture> rollOver,
                            float scale) {
  mKnobNormal = std::move(normal);
  mKnobRollOver = std::move(rollOver);
  mKnob->SetTexture(mKnobNormal, scale);
  Resize();
}

bool TSlider::HasRail() const {
  return mRail->GetTexture() != nullptr;
}

bool TSlider::HasKnob() const {
  return mKnob->GetTexture() != nullptr;
}

void TSlider::Resize() {
  const int railWidth = HasRail() ? mRail->GetWidth() : 0;
  const int railHeight = HasRail() ? mRail->GetHeight() : 0;
  const int knobHeight = HasKnob() ? mKnob->GetHeight() : 0;
  // For example, a 200 by 10 rail with a 30 by 24 knob gives a slider of 200 by 24.
  SetSize(railWidth, std::max(railHeight, knobHeight));
}

void TSlider::SetValue(float value) {
  mValue = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  if (HasRail() && HasKnob()) {
    // For example, a 200-wide rail and a 30-wide knob give a travel of 170, so a value of 0.5 puts
    // the knob's left edge at 85 and it never passes the rail's end.
    const float travel = static_cast<float>(mRail->GetWidth() - mKnob->GetWidth());
    mKnob->SetPosition(static_cast<int>(mValue * travel), 0);
    Invalidate();
  }
  // The notice goes out on every call, even when the value has not changed, so each drag move
  // sends one.
  if (GetParent()) GetParent()->SendMessage(new TMessage(kSliderMessage, GetName()));
}

bool TSlider::InRail(const TPoint& point) const {
  // Before Init the images are not children, so no point can hit them.
  return mRail->GetParent() == this && Contains(mRail, point);
}

bool TSlider::InKnob(const TPoint& point) const {
  return mKnob->GetParent() == this && Contains(mKnob, point);
}

void TSlider::ShowKnob(bool rollOver) {
  const std::shared_ptr<TTexture>& wanted = rollOver ? mKnobRollOver : mKnobNormal;
  // A missing image for the wanted state keeps the current one, and asking for the image already
  // shown changes nothing.
  if (!wanted || mKnob->GetTexture() == wanted) return;
  const TRect at = mKnob->GetRect();
  mKnob->SetTexture(wanted, mScale);
  // The knob's place is set again after the texture change, so it stays where its value put it.
  mKnob->SetPosition(at.left, at.top);
  mKnob->Invalidate();
}

void TSlider::Release() {
  if (TWindowManager* manager = TWindowManager::Get()) manager->ReleaseMouse(this);
}

// A press on the knob takes it; a press on the rail beside it moves it there first. Either
// goes on as a drag.
bool TSlider::OnMouseDown(TPoint* point) {
  const bool onKnob = InKnob(*point);
  if (!onKnob && !InRail(*point)) return false;
  mDragging = true;
  ShowKnob(true);
  if (!onKnob) DragTo(*point);
  return true;
}

bool TSlider::OnMouseMove(TPoint* point) {
  ShowKnob(InKnob(*point) || mDragging);
  // Capturing the pointer over the rail, or during a drag, lets moves that leave the slider keep
  // reaching it.
  if (InRail(*point) || mDragging) {
    if (TWindowManager* manager = TWindowManager::Get()) manager->CaptureMouse(this);
  } else {
    Release();
    ShowKnob(false);
  }
  if (!mDragging) return false;
  DragTo(*point);
  return true;
}

void TSlider::DragTo(const TPoint& point) {
  // Without a rail there is no length to map the point to: the drag changes nothing.
  const int width = HasRail() ? mRail->GetWidth() : 0;
  if (width > 0) {
    // The point maps across the full rail width, not the knob's travel: with the rail's left edge
    // at 10 and a width of 200, x = 110 gives 0.5. Points beyond either end are clamped by
    // SetValue.
    SetValue(static_cast<float>(point.x - mRail->GetRect().left) / static_cast<float>(width));
  }
}

bool TSlider::OnMouseUp(TPoint* point) {
  if (!mDragging) return false;
  mDragging = false;
  // After the drag ends, the roll-over image stays only while the pointer is still on the knob.
  ShowKnob(InKnob(*point));
  if (!InRail(*point)) {
    Release();
    ShowKnob(false);
  }
  return true;
}

bool TSlider::OnMouseLeave() {
  ShowKnob(false);
  Release();
  return true;
}
