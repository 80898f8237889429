// Guests: how a guest shows itself, its request icon, mood bubble, hover highlights and mood
// animations, with the per-type offsets that fit each guest's picture.
#include <algorithm>
#include <climits>

#include "game/room/RoomArt.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TMovingParticle.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/core/TRandom.h"

namespace {

constexpr float kRequestIconX = 2.0f;
constexpr float kRequestIconY = -6.0f;
// Bubble offset from the guest's cached top-left; PlaceBubble adds the seat and type nudges.
constexpr int kBubbleLeft = -8;
constexpr int kBubbleUp = -80;
// The bubble of a guest in a seated activity, against its standing place.
constexpr int kSeatedBubbleX = -1;
constexpr int kSeatedBubbleY = 19;

struct THighlightOffsets {
  int standingX, standingY, seatedX, seatedY;
};

// Where each guest type's highlights stand, by their bottom centre.
constexpr THighlightOffsets kHighlightOffsets[kGuestTypeCount] = {
    {-3, 6, -3, 5}, {-2, 8, -3, 6}, {0, 8, 1, 5},   {1, 8, -1, 6},  {0, 8, -2, 5},
    {-4, 8, -3, 6}, {0, 10, 0, 6},  {-6, 9, -3, 6}, {-1, 8, -1, 5}, {-3, 7, -2, 7},
};

// Indexed by GetMood(), 0 to 2; the reseat set serves music, drink and resit wishes.
const char* const kBubbleImages[3] = {
    "assets/images/guestbubble_alert0003",
    "assets/images/guestbubble_warning",
    "assets/images/guestbubble_normal",
};
const char* const kReseatBubbleImages[3] = {
    "assets/images/guestbubble_alert_reseat.png",
    "assets/images/guestbubble_warning_reseat.png",
    "assets/images/guestbubble_normal_reseat.png",
};

// The course images of desires 2 (appetizer), 3 (dinner) and 4 (cake): full, then empty.
int FullImage(int desire) {
  // Three images per course from the appetizer on: dinner, desire 3, has full image 3 and empty
  // image 4.
  return (desire - kDesireAppetizer) * 3;
}
int EmptyImage(int desire) {
  return FullImage(desire) + 1;
}

void ShowIcon(TFestraSprite& icon, const TString& image) {
  icon.SetTexture(GetRoomTexture(image));
  icon.SetVisible(true);
}

}  // namespace

// Re-places the icon at the fixed offset by its top centre; visibility and texture stay as they
// are.
void TFestraGuest::PlaceRequestIcon() {
  mRequestIcon->SetPosition(kRequestIconX, kRequestIconY, kAnchorTopCentre);
}

// A new request takes the guest off its dish; the icon is the one ShowRequestIcon picks, a
// new course showing the plate of the course before it, emptied. Other desires keep the icon.
void TFestraGuest::ShowNewRequestIcon(int desire) {
  // Dinner to drink take an eating guest back to sitting.
  const bool plateChange = desire >= kDesireDinner && desire <= kDesireDrink;
  if (plateChange && GetState() == kAnimEating) LoopState(kAnimSeated);
  // Dinner shows the appetizer's plate emptied, and cake shows the dinner's.
  if (desire == kDesireDinner || desire == kDesireCake) {
    ShowRequestIcon(desire - 1, true);
  } else if (desire == kDesireGift || desire == kDesireMusic || desire == kDesireDrink) {
    ShowRequestIcon(desire, false);
  } else {
    PlaceRequestIcon();
  }
}

void TFestraGuest::RefreshRequestIcon() {
  // Hidden first, so only gift and the courses show an icon again.
  mRequestIcon->SetVisible(false);
  if (mDesire == kDesireGift || mDesire == kDesireDinner || mDesire == kDesireCake) {
    ShowNewRequestIcon(mDesire);
  } else {
    PlaceRequestIcon();
  }
}

void TFestraGuest::ShowRequestIcon(int desire, bool empty) {
  // An empty plate takes an eating guest back to sitting; gift and music show nothing when empty,
  // and drink always hides the icon.
  if (empty && GetState() == kAnimEating) LoopState(kAnimSeated);
  switch (desire) {
    case kDesireGift:
      if (empty) {
        mRequestIcon->SetVisible(false);
      } else {
        ShowIcon(*mRequestIcon, kGiftImage);
      }
      break;
    case kDesireAppetizer:
    case kDesireDinner:
    case kDesireCake:
      ShowIcon(*mRequestIcon, mFoodImages[empty ? EmptyImage(desire) : FullImage(desire)]);
      break;
    case kDesireMusic:
      if (empty) {
        mRequestIcon->SetVisible(false);
      } else {
        if (GetState() == kAnimEating) LoopState(kAnimSeated);
        ShowIcon(*mRequestIcon, kListImage);
      }
      break;
    case kDesireDrink:
      mRequestIcon->SetVisible(false);
      break;
    default:
      break;
  }
  PlaceRequestIcon();
}

TString TFestraGuest::GetBubbleImage() const {
  const bool reseat = mDesire == kDesireMusic || mDesire == kDesireDrink || mDesire == kDesireResit;
  return (reseat ? kReseatBubbleImages : kBubbleImages)[GetMood()];
}

void TFestraGuest::SetBubble(const std::shared_ptr<TMovingParticle>& bubble) {
  // A different bubble drops the old one from its parent first; passing the same one again keeps
  // it.
  if (bubble != mBubble) RemoveBubble();
  mBubble = bubble;
  if (mBubble) mBubble->SetLayer(kBubbleLayer);
  ShowBubbleInSight();
}

void TFestraGuest::RemoveBubble() {
  if (!mBubble) return;
  // Detached before the pointer is dropped, so the room no longer draws it.
  if (TSprite* parent = mBubble->GetParent()) parent->RemoveChild(mBubble.get());
  mBubble.reset();
}

void TFestraGuest::ShowBubbleInSight() {
  if (!mBubble) return;
  const TRect bounds = GetCachedBounds(false);
  const bool inRoom = GetParent() != nullptr && IsVisible();
  // Shown only while the guest has a parent and is visible, and its bottom edge, less the room
  // offset, lies below the room's top.
  mBubble->SetVisible(inRoom && bounds.bottom - ParentOffset(*this).y > 0);
}

void TFestraGuest::PlaceBubble(bool force) {
  if (!mBubble) return;
  // The cached bounds carry the room's own offset; the bubble stands in the guest's room, which
  // adds that offset again when it draws.
  const TPoint room = ParentOffset(*this);
  const TRect bounds = GetCachedBounds(force);
  const bool seated = IsSeatedActivity();
  const int mood = GetMood();
  // With left 100, top 300 and a room offset of (20, 0), the bubble lands at (72, 220) standing or
  // (71, 239) seated, before the type nudges.
  int x = bounds.left - room.x + kBubbleLeft;
  int y = bounds.top - room.y + kBubbleUp;
  if (seated) {
    x += kSeatedBubbleX;
    y += kSeatedBubbleY;
  }
  // Per-type nudges fitted to each guest picture; other types keep the base place.
  switch (mGuestType) {
    case 2:
      if (!seated) x += 6;
      break;
    case 5:
      // Type 5 moves 13 right only when standing in the lowest mood.
      x += (seated || mood > 0) ? 4 : 13;
      break;
    case 7:
      if (!seated) {
        x += 2;
        y -= 5;
      }
      break;
    case kGuestUncle:
      x += seated ? 18 : 6;
      break;
    case kGuestAunt:
      if (seated) x += 4;
      break;
    default:
      break;
  }
  if (mood == 0) {
    // Shakes by -1 or 0 each way while the mood is lowest, for non-negative rolls.
    x += TvRand() % 2 - 1;
    y += TvRand() % 2 - 1;
  }
  // The line's first guest stands 8 px from the room's left edge: its shaking wish stays whole.
  x = std::max(x, 0);
  y = std::max(y, 0);
  mBubble->SetBounce(x, y, INT_MAX);
  mBubble->PlaceAt(x, y);
  mBubble->SetLayer(kBubbleLayer);
  ShowBubbleInSight();
}

void TFestraGuest::SetHighlightImage(const TString& name) {
  mStandingHighlight->SetTexture(GetRoomTexture(name));
  // The seated highlight takes the same name with _sit added.
  mSeatedHighlight->SetTexture(GetRoomTexture(name + "_sit"));
  THighlightOffsets at{0, 0, 0, 0};
  // An unknown type is logged and keeps zero offsets.
  if (mGuestType >= 0 && mGuestType < kGuestTypeCount) {
    at = kHighlightOffsets[mGuestType];
  } else {
    DebugLog("Unhandled guest type in SetHighlightImage");
  }
  mStandingHighlight->PlaceAt(at.standingX, at.standingY, kAnchorBottomCentre);
  mSeatedHighlight->PlaceAt(at.seatedX, at.seatedY, kAnchorBottomCentre);
}

void TFestraGuest::SetHighlight(bool on) {
  // Toggles only on a change; which highlight shows follows IsSeatedActivity at that call.
  if (on == mHighlight) return;
  mHighlight = on;
  const bool seated = IsSeatedActivity();
  mSeatedHighlight->SetVisible(on && seated);
  mStandingHighlight->SetVisible(on && !seated);
}

void TFestraGuest::UpdateMoodAnimation(int /*dt*/) {
  const int state = GetState();
  // Acts only in the animation states from happy to problem, and not at step 0 or for the sit,
  // tissue and coffee desires.
  if (state < kAnimHappy || state > kAnimProblem) return;
  if (mDesireStep == 0 || mDesire == kDesireSit || mDesire == kDesireTissue ||
      mDesire == kDesireCoffee) {
    return;
  }
  const int third = GetMood();
  // Mood 0 upsets, 1 sits and 2 is happy.
  static constexpr int kMoodAnims[3] = {kAnimUpset, kAnimSeated, kAnimHappy};
  const int anim = kMoodAnims[third];
  // An angry guest plays its upset animation to the end before moods take over.
  if (mAngry) {
    if (state == kAnimUpset && !IsAnimationDone()) return;
    mAngry = false;
  }
  // In the lowest mood an ended animation alternates: upset with patience left plays seated once,
  // and anything else plays upset again.
  if (third == 0 && IsAnimationDone()) {
    if (GetState() == kAnimUpset && mPatience > 0) {
      PlayState(kAnimSeated, 1);
    } else {
      PlayState(kAnimUpset, 4);
    }
  }
  // Sitting is forced whenever the mood calls for it, a finished animation in an unchanged mood
  // returns to sitting, and a new mood plays its own animation.
  if (anim == kAnimSeated && GetState() != kAnimSeated) {
    LoopState(kAnimSeated);
  } else if (third == mLastMoodThird && IsAnimationDone()) {
    LoopState(kAnimSeated);
  } else if (anim != mLastMoodAnim) {
    if (anim == kAnimHappy) {
      PlayState(kAnimHappy, 20);
    } else if (anim == kAnimSeated) {
      LoopState(kAnimSeated);
    } else {
      PlayState(kAnimUpset, 4);
    }
  }
  // Remembered for the next call's comparisons.
  mLastMoodAnim = anim;
  mLastMoodThird = third;
}
