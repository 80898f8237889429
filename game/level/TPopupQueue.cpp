// The floating score texts' queue: waiting while crowded, then flying, then gone.
#include "game/level/TPopupQueue.h"

#include <cmath>

#include "game/room/TFestraText.h"
#include "game/room/TMovingParticle.h"

namespace {

// A text pop-up is as large as its text; another as its pictures.
TRect BoundsOf(TMovingParticle& popup) {
  // A pop-up with a text child is measured by that text alone, not by its own bounds.
  const std::shared_ptr<TFestraText>& text = popup.GetTextChild();
  return text ? text->GetBounds(-1) : popup.GetBounds(-1);
}

void Detach(TMovingParticle& popup) {
  if (TSprite* parent = popup.GetParent()) parent->RemoveChild(&popup);
}

}  // namespace

void TPopupQueue::Add(const std::shared_ptr<TMovingParticle>& popup) {
  if (popup) mWaiting.push_back(popup);
}

// Only the candidate's height counts. For a candidate 30 high, an active centre 20 px away makes
// it crowded, and one 40 px away does not.
bool TPopupQueue::IsCrowded(TMovingParticle& candidate) const {
  const TRect bounds = BoundsOf(candidate);
  const TPoint c = bounds.Centre();
  const double height = bounds.bottom - bounds.top;
  for (const auto& active : mActive) {
    const TPoint a = BoundsOf(*active).Centre();
    if (std::hypot(static_cast<double>(c.x - a.x), static_cast<double>(c.y - a.y)) < height)
      return true;
  }
  return false;
}

// Each waiting pop-up is checked against mActive as it grows, so of two pop-ups at one spot the
// first is promoted and the second waits for a later update.
void TPopupQueue::Update(int elapsedMs) {
  std::vector<std::shared_ptr<TMovingParticle>> still;
  for (const auto& popup : mWaiting) {
    if (IsCrowded(*popup)) {
      still.push_back(popup);
      continue;
    }
    // A pop-up is moved under the root only when a root is set and it hangs elsewhere; otherwise
    // it stays where it was added.
    if (mRoot && popup->GetParent() != mRoot) {
      Detach(*popup);
      mRoot->AddChild(popup);
    }
    mActive.push_back(popup);
  }
  mWaiting.swap(still);
  // UpdateMove returning false means the move is finished, so the pop-up leaves the room and the
  // active list.
  std::erase_if(mActive, [elapsedMs](const std::shared_ptr<TMovingParticle>& popup) {
    if (popup->UpdateMove(elapsedMs)) return false;
    Detach(*popup);
    return true;
  });
}

void TPopupQueue::Remove(const std::shared_ptr<TMovingParticle>& popup) {
  if (!popup) return;
  Detach(*popup);
  std::erase(mWaiting, popup);
  std::erase(mActive, popup);
}

// Waiting pop-ups stay in the queue and in whatever parent they have.
void TPopupQueue::Clear() {
  for (const auto& popup : mActive) Detach(*popup);
  mActive.clear();
}
