// The tutorial controller's own state: the pause and restriction flags, the text box, the
// arrows in the level's room, the objects they point at and the tick.
#include "game/level/TTutorial.h"

#include <algorithm>

#include "game/level/HintPicture.h"
#include "game/level/LevelAssets.h"
#include "game/level/TReceptionRoom.h"
#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraGuest.h"
#include "game/room/THintBox.h"
#include "tvlib/core/TPlatform.h"
#include "tvlib/core/TStringTable.h"

namespace {

constexpr const char* kTextBoxFont = "fonts/arial.mvec";
constexpr int kTextBoxFontSize = 24;
// Loaded through GetLevelTexture for each new arrow sprite in PlaceArrow.
constexpr const char* kArrowImage = "assets/images/pointleft";
// Where an arrow stands beside the object it points at.
constexpr int kCharacterArrowX = 25, kCharacterArrowY = -85;
// Used by ArrowHeight for a guest in its special animation state that is not named as lovesick, 40
// px lower than kCharacterArrowY.
constexpr int kSeatedArrowY = -45;
constexpr int kItemArrowY = -45;
// Added to the guest's position plus the item's position, since for "MUSIC" and "GIFT" the item's
// position is taken relative to the guest.
constexpr int kRequestArrowX = 10, kRequestArrowY = -20;

}  // namespace

TTutorial::TTutorial() = default;

TTutorial::~TTutorial() = default;

// The level may be null; then the box has no owner and joins no scene, but the script functions
// are still bound. The box stays hidden until TextBox.
void TTutorial::Init(TLessonHost* level) {
  mLevel = level;
  mTextBox = THintBox::Create(kLessonTextBoxLayer);
  mTextBox->SetOwner(level ? &level->GetRoom().GetOwner() : nullptr);
  mTextBox->SetScale(1.0f);
  mTextBox->SetBackground(GetLevelTexture(kHintPicture));
  const float colour[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  mTextBox->SetStyledText(kHintTextLeft, kHintTextTop, kHintTextWidth, kHintTextHeight, 5,
                          ResolveAssetName(kTextBoxFont, TAssetKind::kFont), kTextBoxFontSize,
                          colour);
  mTextBox->SetVisible(false);
  if (level && level->GetRoom().GetSceneRoot()) level->GetRoom().GetSceneRoot()->AddChild(mTextBox);
  BindScriptFunctions();
}

bool TTutorial::IsChairAllowed(int chair) const {
  // kNone (-1) means no restriction, so every chair number passes.
  return mAllowedChair == kNone || mAllowedChair == chair;
}

bool TTutorial::CanServerPickUp(int kind) const {
  // The pause wins over the restriction. Only RestrictPickUp clears the pause;
  // ServerCanPickUpAnything clears the kind but leaves the pause.
  if (mPickUpPaused) return false;
  return mPickUpKind == kNone || mPickUpKind == kind;
}

bool TTutorial::KeepsFromServers(int kind) const {
  const bool keptNow = mWaitressPaused || !CanServerPickUp(kind);
  // The sticky bit makes a kind stay kept after the restriction ends while any other hold remains.
  // For example, with pick-up restricted to kind 2, kind 1 is kept now; after
  // ServerCanPickUpAnything, kind 1 stays kept while the seating pause still holds play.
  return keptNow || (HoldsPlay() && (mKeptKinds & (1u << kind)) != 0);
}

bool TTutorial::HoldsPlay() const {
  return mRequestsPaused || mSeatingPaused || mSeatingPauseArmed || mCookPaused ||
         mWaitressPaused || mDishBinPaused || mPickUpPaused || mAllowedChair != kNone ||
         mPickUpKind != kNone;
}

void TTutorial::SetPlanner(const std::shared_ptr<TFestraAnimSprite>& heroine) {
  mPlanner = heroine;
}

void TTutorial::SetLovesickPair(const std::shared_ptr<TFestraGuest>& first,
                                const std::shared_ptr<TFestraGuest>& second) {
  auto isMan = [](const std::shared_ptr<TFestraGuest>& g) {
    // Types 4 to 7 count as men and 0 to 3 as women; a null guest counts as neither.
    return g && g->GetGuestType() >= 4 && g->GetGuestType() <= 7;
  };
  auto isWoman = [](const std::shared_ptr<TFestraGuest>& g) {
    return g && g->GetGuestType() >= 0 && g->GetGuestType() <= 3;
  };
  // Both are cleared first, so a pair of two men, two women or a null leaves neither set.
  mLovesickMan.reset();
  mLovesickWoman.reset();
  if (isMan(first) && isWoman(second)) {
    mLovesickMan = first;
    mLovesickWoman = second;
  } else if (isWoman(first) && isMan(second)) {
    mLovesickMan = second;
    mLovesickWoman = first;
  }
}

void TTutorial::Update(int elapsedMs) {
  // The sticky kinds are forgotten only on a tick where play is free; otherwise each kind kept now
  // is added to them.
  if (!HoldsPlay()) mKeptKinds = 0;
  for (int kind = kItemAppetizer; kind <= kItemDrink && HoldsPlay(); ++kind) {
    if (KeepsFromServers(kind)) mKeptKinds |= 1u << kind;
  }
  // Counts down to 0 and never below it.
  mReadingLeft = std::max(0, mReadingLeft - elapsedMs);
  // Only a positive time advances the timer. A negative time hides the box on the next tick
  // because 0 > ms, and 0 never hides it. For example, 3000 ms with 16 ms ticks hides on the tick
  // that brings the timer to 3008.
  if (mTextTime > 0) mTextTimer += elapsedMs;
  if (mTextTime != 0 && mTextTimer > mTextTime) HideTextBox();
  if (mSeatingPauseArmed) {
    mSeatingPauseDelay -= elapsedMs;
    // A delay of 0 or less pauses seating on the next tick; while armed, HoldsPlay already counts
    // as holding play.
    if (mSeatingPauseDelay <= 0) {
      mSeatingPauseArmed = false;
      mSeatingPaused = true;
    }
  }
}

void TTutorial::TextBox(int x, int y, TString key, int ms) {
  if (!mTextBox) return;
  TPlatform* platform = TPlatform::GetInstance();
  // Without a platform the key itself is shown.
  mTextBox->SetText(platform ? platform->GetStringTable()->GetString(key) : key);
  mTextBoxAt = TPoint{x, y};
  // The box is placed before it is shown, and its reading time restarts with each new text.
  PlaceTextBox();
  mTextBox->SetVisible(true);
  mTextTime = ms;
  mTextTimer = 0;
  mReadingLeft = kReadingMs;
}

void TTutorial::HideTextBox() {
  if (mTextBox) mTextBox->SetVisible(false);
  mTextTimer = 0;
  mTextTime = 0;
  // Clearing mReadingLeft ends the reading time at once, so GivesReadingTime turns false.
  mReadingLeft = 0;
}

void TTutorial::PlaceArrow(int x, int y) {
  auto arrow = TFestraSprite::Create(kLessonArrowLayer);
  arrow->SetOwner(mLevel ? &mLevel->GetRoom().GetOwner() : nullptr);
  arrow->SetTexture(GetLevelTexture(kArrowImage));
  arrow->PlaceAt(x, y, kAnchorTopLeft);
  arrow->SetVisible(true);
  if (mLevel && mLevel->GetRoom().GetSceneRoot()) mLevel->GetRoom().GetSceneRoot()->AddChild(arrow);
  mArrows.push_back(arrow);
  // The arrow's bounds join what the box keeps clear of, and a visible box is placed again so that
  // it does not hide the new arrow.
  mPointedAt.push_back(arrow->GetLocalBounds(-1));
  if (mTextBox && mTextBox->IsVisible()) PlaceTextBox();
}

void TTutorial::PlaceArrowEntity(TString name) {
  auto placeBeside = [this](auto* object, int dx, int dy) {
    if (!object) return;
    // The object's bounds are recorded before the arrow's, so the box keeps clear of both.
    mPointedAt.push_back(object->GetLocalBounds(-1));
    const TPoint at = object->GetPosition();
    PlaceArrow(at.x + dx, at.y + dy);
  };
  // An arrow at a guest names what the guest shows now: its request, or its being lovesick.
  auto placeAtGuest = [&](const std::shared_ptr<TFestraGuest>& guest, bool lovesick) {
    if (!guest) return;
    placeBeside(guest.get(), kCharacterArrowX, ArrowHeight(*guest, lovesick));
    const int desire = guest->GetDesire();
    // Only a lovesick guest or a desire from kDesireSit to kDesireDance is followed; any other
    // arrow stays where it was placed and never ends the hint.
    if (lovesick || (desire >= kDesireSit && desire <= kDesireDance))
      mNamed.push_back(TNamedGuest{guest, desire, lovesick, mArrows.back()});
  };
  if (name == "VELKA") {
    placeBeside(mPlanner.lock().get(), kCharacterArrowX, kCharacterArrowY);
  } else if (name == "LOVESICK_MAN") {
    placeAtGuest(mLovesickMan.lock(), true);
  } else if (name == "LOVESICK_WOMAN") {
    placeAtGuest(mLovesickWoman.lock(), true);
  } else if (name == "GUEST") {
    placeAtGuest(mSubjectGuest.lock(), false);
  } else if (name == "ITEM") {
    placeBeside(mSubjectItem.lock().get(), 0, kItemArrowY);
  } else if (name == "MUSIC" || name == "GIFT") {
    // Only the arrow's bounds are recorded here, not the guest's or the item's; if either object
    // is gone, no arrow is placed.
    const std::shared_ptr<TFestraGuest> guest = mSubjectGuest.lock();
    const std::shared_ptr<TFestraSprite> item = mSubjectItem.lock();
    if (!guest || !item) return;
    const TPoint at = guest->GetPosition();
    const TPoint offset = item->GetPosition();
    PlaceArrow(at.x + offset.x + kRequestArrowX, at.y + offset.y + kRequestArrowY);
  }
}

void TTutorial::HideArrows() {
  for (const auto& arrow : mArrows) {
    // An arrow that is no longer in the scene is only dropped from the lists. mCause is left as it
    // is.
    if (arrow->GetParent()) arrow->GetParent()->RemoveChild(arrow.get());
  }
  mArrows.clear();
  mPointedAt.clear();
  mNamed.clear();
}

int TTutorial::ArrowHeight(TFestraGuest& guest, bool lovesick) {
  // A lovesick guest always gets the standing height, whatever its animation state.
  return !lovesick && guest.IsInSpecialAnimState() ? kSeatedArrowY : kCharacterArrowY;
}

bool TTutorial::StillShows(const TNamedGuest& named) const {
  const std::shared_ptr<TFestraGuest> guest = named.guest.lock();
  if (!guest || !mLevel || !guest->IsVisible()) return false;
  const auto& guests = mLevel->GetRoom().GetGuests();
  // The guest must still be in the room's guest list, found by pointer; it is then checked against
  // its lovesick state or against the desire it showed when named.
  if (std::find(guests.begin(), guests.end(), guest) == guests.end()) return false;
  return named.lovesick ? guest->GetLevelState().lovesick : guest->GetDesire() == named.desire;
}

bool TTutorial::GivesReadingTime(const TFestraGuest& guest) const {
  // Reading time applies only while time is left and the box is visible.
  if (mReadingLeft <= 0 || !mTextBox || !mTextBox->IsVisible()) return false;
  const auto isGuest = [&guest](const TNamedGuest& named) {
    return named.guest.lock().get() == &guest;
  };
  return (mCause && isGuest(*mCause)) || std::any_of(mNamed.begin(), mNamed.end(), isGuest);
}

void TTutorial::FollowNamedGuests() {
  const bool causeEnded = mCause && !StillShows(*mCause);
  const bool stillShown =
      !causeEnded && std::all_of(mNamed.begin(), mNamed.end(),
                                 [this](const TNamedGuest& named) { return StillShows(named); });
  // A single named guest that no longer shows, or the cause ending, takes down every arrow and the
  // box; the step itself is not changed.
  if (!stillShown) {
    mCause.reset();
    HideArrows();
    HideTextBox();
    return;
  }
  for (const TNamedGuest& named : mNamed) {
    const std::shared_ptr<TFestraGuest> guest = named.guest.lock();
    // The lock cannot fail here, because StillShows has just succeeded for every named guest.
    const TPoint at = guest->GetPosition();
    named.arrow->PlaceAt(at.x + kCharacterArrowX, at.y + ArrowHeight(*guest, named.lovesick),
                         kAnchorTopLeft);
  }
}

void TTutorial::PauseSeatingAfterDelay(int ms) {
  mSeatingPauseArmed = true;
  mSeatingPauseDelay = ms;
}

void TTutorial::StartBridesMaids() {
  // Does nothing without a level.
  if (mLevel) mLevel->StartBridesMaids();
}
