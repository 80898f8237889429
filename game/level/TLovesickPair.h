// The level's lovesick pair: the man and the woman it made lovesick, where each was in its
// visit when the matchmaking took them out of it, the hearts shown over them while the player
// matches them, and the pair's timers. A pair lives for its lifetime; without one, the next
// comes after the pair interval. The level picks the pair (LovesickPair.h), shows and scores
// it; this keeps who they are and when things happen. UI thread only.
#pragma once

#include <array>
#include <memory>

#include "game/room/TFestraGuest.h"

class TMovingParticle;

class TLovesickPair {
 public:
  // What the pair's timers ask for after a tick.
  enum class TDue { kNothing, kNewPair, kPairExpired };

  // A pair was begun and has not ended; a partner may have gone from the room since.
  bool IsActive() const { return mActive; }
  // Both partners while both live, else null.
  std::shared_ptr<TFestraGuest> LockMan() const { return mMan.lock(); }
  std::shared_ptr<TFestraGuest> LockWoman() const { return mWoman.lock(); }
  TFestraGuest* GetMan() const { return mMan.lock().get(); }
  TFestraGuest* GetWoman() const { return mWoman.lock().get(); }

  // The new pair, its age from 0.
  void Begin(const std::shared_ptr<TFestraGuest>& man, const std::shared_ptr<TFestraGuest>& woman);
  // No pair (the timers go on).
  void Clear();
  // The matchmaking began: each partner's progress (0 the man, 1 the woman), to go on from
  // once the pair is over.
  void BeginMatchmaking(const TFestraGuest::TProgress& man, const TFestraGuest::TProgress& woman);
  bool IsMatchmaking() const { return mMatchmaking; }
  const TFestraGuest::TProgress& GetProgress(int index) const {
    return mProgress[static_cast<size_t>(index)];
  }
  // The interval before a new pair and the lifetime of one, in ms.
  void SetTimes(int interval, int lifetime);
  int GetLifetime() const { return mLifetime; }

  // Ages the pair, or the wait for the next one: a new pair is due once the interval has
  // passed without one (the timers start again), an unmatched pair ends at its lifetime.
  TDue Tick(int dt);
  // An unmatched pair ended: no pair, and the next one far away.
  void EndUnmatched();
  // A pair due that could not begin is due again on the next tick.
  void KeepDue() { mSinceLast = mInterval; }

  // The heart shown over the partner `index` (0 the man, 1 the woman) while matching.
  void SetMarker(int index, std::shared_ptr<TMovingParticle> heart);
  // Takes the hearts off the room.
  void RemoveMarkers();

 private:
  std::weak_ptr<TFestraGuest> mMan;
  std::weak_ptr<TFestraGuest> mWoman;
  std::array<std::shared_ptr<TMovingParticle>, 2> mMarkers;
  std::array<TFestraGuest::TProgress, 2> mProgress;
  bool mActive = false;
  bool mMatchmaking = false;
  int mInterval = 9999999;
  int mLifetime = 10000;
  int mAge = 0;
  int mSinceLast = 0;
};
