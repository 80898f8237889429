// The lovesick pair's partners, hearts and timers.
#include "game/level/TLovesickPair.h"

#include "game/room/TMovingParticle.h"

namespace {

// An unmatched end puts the next pair far away.
constexpr int kUnmatchedPause = 99999;

}  // namespace

// The age starts again and the matchmaking flag drops, but mSinceLast, the hearts and the saved
// progress are left as they were.
void TLovesickPair::Begin(const std::shared_ptr<TFestraGuest>& man,
                          const std::shared_ptr<TFestraGuest>& woman) {
  mMan = man;
  mWoman = woman;
  mAge = 0;
  mActive = true;
  mMatchmaking = false;
}

// The hearts and the saved progress are kept; RemoveMarkers takes the hearts away.
void TLovesickPair::Clear() {
  mMan.reset();
  mWoman.reset();
  mActive = false;
  mMatchmaking = false;
}

void TLovesickPair::BeginMatchmaking(const TFestraGuest::TProgress& man,
                                     const TFestraGuest::TProgress& woman) {
  mProgress = {man, woman};
  mMatchmaking = true;
}

void TLovesickPair::SetTimes(int interval, int lifetime) {
  mInterval = interval;
  mLifetime = lifetime;
}

// Only one timer runs per tick: mAge while paired, mSinceLast otherwise. For example, with
// interval 5000, unpaired, mSinceLast 4900 and dt 200, mSinceLast becomes 5100, so both timers
// reset and kNewPair is returned. A paired age at or past the lifetime returns kPairExpired on
// every tick until the pair is cleared.
TLovesickPair::TDue TLovesickPair::Tick(int dt) {
  const bool paired = mActive;
  if (paired) {
    mAge += dt;
  } else {
    mSinceLast += dt;
  }
  if (!paired && mSinceLast >= mInterval) {
    mSinceLast = 0;
    mAge = 0;
    return TDue::kNewPair;
  }
  if (!paired || mAge < mLifetime) return TDue::kNothing;
  return TDue::kPairExpired;
}

// The interval becomes 99999 ms with the wait at 0, so the next kNewPair comes only that much
// later unless SetTimes sets a new interval first.
void TLovesickPair::EndUnmatched() {
  Clear();
  RemoveMarkers();
  mSinceLast = 0;
  mInterval = kUnmatchedPause;
  mAge = kUnmatchedPause;
}

void TLovesickPair::SetMarker(int index, std::shared_ptr<TMovingParticle> heart) {
  mMarkers[static_cast<size_t>(index)] = std::move(heart);
}

void TLovesickPair::RemoveMarkers() {
  for (auto& marker : mMarkers) {
    if (marker && marker->GetParent()) marker->GetParent()->RemoveChild(marker.get());
    marker.reset();
  }
}
