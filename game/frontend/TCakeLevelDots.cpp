// The venue map's level dots.
#include "game/frontend/TCakeLevelDots.h"

#include <algorithm>

#include "game/shell/PlayerPrefs.h"
#include "game/shell/ScreenDrawing.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/render/TTexture.h"

namespace {

// Venue-major: (3, 4) gives 10 * 2 + 3 = 23; there is no range check here, so callers test IsDot
// first.
size_t DotIndex(int venue, int level) {
  return static_cast<size_t>(kVenueLevels * (venue - 1) + (level - 1));
}

bool IsDot(int venue, int level) {
  return venue >= 1 && venue <= kVenueCount && level >= 1 && level <= kVenueLevels;
}

}  // namespace

// Draw skips any of these images that comes back null.
TCakeLevelDots::TCakeLevelDots(int venueCount, int lastLevel) {
  SetName("leveldots");
  SetSize(kSize, kSize);
  mLocked = TTexture::Get("images/metamap/level_locked", 0);
  mOpen = TTexture::Get("images/metamap/level_open", 0);
  mOpenExpert = TTexture::Get("images/metamap/level_open_expert", 0);
  mSelectedRing = TTexture::Get("images/metamap/level_selected", 0);
  SetProgress(venueCount, lastLevel);
}

void TCakeLevelDots::SetProgress(int venueCount, int lastLevel) {
  // The next level to play, never past the last one.
  mSelected = NextLevel(venueCount, lastLevel);
  // After the last level, (5, 10), NextLevel gives (6, 1); the ring stays on (5, 10) instead.
  if (mSelected.venue > kVenueCount) mSelected = TLevelRef{kVenueCount, kVenueLevels};
  // A venue's tenth level won opens the next venue, as the map shows its picture: its dots
  // show at once, the first open.
  if (lastLevel >= kVenueLevels && venueCount < kVenueCount) {
    ++venueCount;
    lastLevel = 0;
  }
  // Keeps Draw's loop and SelectAt within the fifty positions; a count of 0 or less shows no venue
  // at all.
  mVenueCount = std::clamp(venueCount, 0, kVenueCount);
  mLastLevel = lastLevel;
  // Set even when the level is the same, so the map reads the selection again after any progress
  // update.
  mSelectionChanged = true;
}

TCakeLevelDots::~TCakeLevelDots() = default;

void TCakeLevelDots::SetDotPosition(int venue, int level, TVec2 position) {
  if (IsDot(venue, level)) mPositions[DotIndex(venue, level)] = position;
}

TVec2 TCakeLevelDots::GetDotPosition(int venue, int level) const {
  // Out-of-range dots answer a default TVec2, and SetDotPosition ignores them, so a bad script
  // call cannot write outside mPositions.
  return IsDot(venue, level) ? mPositions[DotIndex(venue, level)] : TVec2();
}

// mLastLevel 3 opens dots 1 to 4; mLastLevel 0, as left by SetProgress's bump, opens dot 1 only.
int TCakeLevelDots::OpenDots(int v) const {
  if (v < mVenueCount - 1) return kVenueLevels;
  return std::min(mLastLevel + 1, kVenueLevels);
}

TCakeLevelDots::TLook TCakeLevelDots::GetLook(int venue, int level, int player) const {
  // OpenDots takes the 0-based venue index, hence venue - 1.
  if (!IsDot(venue, level) || venue > mVenueCount) return TLook::kHidden;
  if (level > OpenDots(venue - 1)) return TLook::kLocked;
  const bool expert =
      ReadPlayerInt(TString::Format("Expert%d.%d", venue, level).c_str(), 0, player) != 0;
  return expert ? TLook::kOpenExpert : TLook::kOpen;
}

void TCakeLevelDots::Draw() {
  const TScreenDrawing drawing(this);
  if (!drawing.IsDrawing()) return;
  const int player = CurrentPlayer();
  auto draw = [&drawing](const std::shared_ptr<TTexture>& image, TVec2 at) {
    if (!image) return;
    const TVec2 position = drawing.At(at);
    image->DrawRotated(&position, 1.0f, 1.0f, 0.0f, nullptr, 0);
  };
  for (int venue = 1; venue <= mVenueCount; ++venue) {
    for (int level = 1; level <= kVenueLevels; ++level) {
      const TLook look = GetLook(venue, level, player);
      // The loop stays within the venues shown, so GetLook never answers kHidden here, and the
      // last branch draws locked dots.
      const std::shared_ptr<TTexture>& image = look == TLook::kOpenExpert ? mOpenExpert
                                               : look == TLook::kOpen     ? mOpen
                                                                          : mLocked;
      draw(image, GetDotPosition(venue, level));
    }
  }
  // Drawn after all dots so the ring lies on top of the selected one.
  if (HasSelection()) draw(mSelectedRing, GetDotPosition(mSelected.venue, mSelected.level));
}

// Each venue's open dots and the one after them; that one, past a venue's tenth dot, is
// the first dot of the next venue. Nothing past the last venue's tenth dot is tested.
bool TCakeLevelDots::SelectAt(TVec2 point) {
  constexpr float kRadiusSquared = static_cast<float>(kClickRadius * kClickRadius);
  for (int v = 0; v < mVenueCount; ++v) {
    // The last venue tests dots 1 to mLastLevel + 1, the open ones; earlier venues test j up to
    // 10, one past their tenth.
    const int last = v < mVenueCount - 1 ? kVenueLevels : std::min(mLastLevel, kVenueLevels);
    for (int j = 0; j <= last; ++j) {
      const int index = kVenueLevels * v + j;
      // Only reached for v 4 and j 10, index 50, past the fiftieth dot.
      if (index >= kDotCount) break;
      const TVec2 dot = mPositions[static_cast<size_t>(index)];
      const float dx = point.x - dot.x, dy = point.y - dot.y;
      // Strictly inside: a click exactly kClickRadius away misses.
      if (dx * dx + dy * dy >= kRadiusSquared) continue;
      // j 10 of venue index 1 is index 20, whose level is (3, 1), not (2, 11).
      mSelected = j + 1 > kVenueLevels ? TLevelRef{v + 2, 1} : TLevelRef{v + 1, j + 1};
      mSelectionChanged = true;
      Invalidate();
      return true;
    }
  }
  return false;
}

bool TCakeLevelDots::OnMouseDown(TPoint* point) {
  if (point) SelectAt(TVec2(static_cast<float>(point->x), static_cast<float>(point->y)));
  return true;
}

// Reading clears the flag, so each change is reported to one caller once.
bool TCakeLevelDots::TakeSelectionChanged() {
  const bool changed = mSelectionChanged;
  mSelectionChanged = false;
  return changed;
}
