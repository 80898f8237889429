// The player's hand while seating: the guest it holds and the chair that guest was taken from,
// the free chair under the held guest with the marker that shows it, the standing guest under
// the pointer (highlighted), and the combo of good seatings in a row. The level's seating
// rules (GameLevelSeating.cpp) decide what a pick-up and a drop mean. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tvlib/core/TPoint.h"

class TFestraChair;
class TFestraGuest;
class TFestraSprite;
class TReceptionRoom;

class TSeatingHand {
 public:
  const std::shared_ptr<TFestraGuest>& GetGuest() const { return mGuest; }
  // The chair the held guest left; null when it stood.
  const std::shared_ptr<TFestraChair>& GetChairTakenFrom() const { return mChairTakenFrom; }
  const std::shared_ptr<TFestraChair>& GetChairUnder() const { return mChairUnder; }
  const std::shared_ptr<TFestraSprite>& GetMarker() const { return mMarker; }
  TFestraGuest* GetHovered() const { return mHovered.lock().get(); }

  // Takes the guest in hand from the chair it sat on (null when it stood).
  void Take(const std::shared_ptr<TFestraGuest>& guest, const std::shared_ptr<TFestraChair>& from);
  // Lets go: no guest, no chairs, the marker hidden.
  void Empty();
  // The held guest follows the point: onto the free chair under it that `allows` lets it
  // take, which the marker shows, or under the point. Answers whether it is over such a chair.
  // With no guest in hand only the marker hides.
  bool Follow(TPoint point, TReceptionRoom& room,
              const std::function<bool(const TFestraChair&)>& allows);
  // Highlights the first visible standing guest under the point, and only it.
  void Hover(TPoint point, const std::vector<std::shared_ptr<TFestraGuest>>& guests);

  // Good seatings in a row: the combo the seating points are multiplied by.
  int GetCombo() const { return mCombo; }
  void AddToCombo() { ++mCombo; }
  void ResetCombo() { mCombo = 0; }

 private:
  std::shared_ptr<TFestraGuest> mGuest;
  std::shared_ptr<TFestraChair> mChairTakenFrom;
  std::shared_ptr<TFestraChair> mChairUnder;
  std::shared_ptr<TFestraSprite> mMarker;
  std::weak_ptr<TFestraGuest> mHovered;
  int mCombo = 0;
};
