// The level's queue of floating score texts: a new pop-up waits, visible and still, while an
// active pop-up lies within its own height of it, so that texts shown at one spot in one tick
// fly one after the other instead of on top of each other. Active pop-ups move toward their
// targets and are taken out of the room once they report themselves finished. The queue
// holds its pop-ups; the root is borrowed. UI thread only.
#pragma once

#include <memory>
#include <vector>

class TMovingParticle;
class TSprite;

class TPopupQueue {
 public:
  // The sprite promoted pop-ups hang under (the room's root).
  void SetRoot(TSprite* root) { mRoot = root; }
  void Add(const std::shared_ptr<TMovingParticle>& popup);
  // Promotes every waiting pop-up that is free, moves the active ones by `elapsedMs` and
  // takes out those that finished.
  void Update(int elapsedMs);
  // Takes the pop-up out of the room and the queue at once, waiting or active.
  void Remove(const std::shared_ptr<TMovingParticle>& popup);
  // Takes every active pop-up out of the room and forgets it.
  void Clear();

  const std::vector<std::shared_ptr<TMovingParticle>>& GetWaiting() const { return mWaiting; }
  const std::vector<std::shared_ptr<TMovingParticle>>& GetActive() const { return mActive; }

 private:
  // True while an active pop-up's centre is nearer to the candidate's centre than the
  // candidate's height.
  bool IsCrowded(TMovingParticle& candidate) const;

  TSprite* mRoot = nullptr;
  std::vector<std::shared_ptr<TMovingParticle>> mWaiting;
  std::vector<std::shared_ptr<TMovingParticle>> mActive;
};
