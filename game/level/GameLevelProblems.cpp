// The heroine's problems as the level runs them: the penalty of an unsolved problem, the fixes
// of a scripted problem and of a crying or drunk guest, the speaker's problem and the boost
// meter.
#include "game/level/TGameLevel.h"
#include "game/level/TutorialMatch.h"
#include "game/room/TFestraAnimSprite.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraObject.h"
#include "game/room/TFestraWaitress.h"
#include "game/room/TSpeaker.h"
#include "game/shell/TMetricsRecorder.h"
#include "tvlib/core/DebugLog.h"
#include "tvlib/media/TSound.h"

namespace {

constexpr const char* kBoostEffect = "fx/fx_velka_boost_meter.lua";
constexpr const char* kHappierEffect = "fx/fx_guest_is_happier.lua";
constexpr int kHappierRise = 10;
// The speaker's balloon stands above it, its pop-ups a little lower.
constexpr int kSpeakerBalloonLeft = 20;
constexpr int kSpeakerBalloonUp = 90;
constexpr int kSpeakerPopupUp = 40;

TVec2 At(int x, int y) {
  return TVec2(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

void TGameLevel::PlayProblemSound() {
  if (mIdentity.sounds.problem) mIdentity.sounds.problem->Play(false);
}

// A problem raised while the lesson holds play back is part of the lesson: it costs nothing.
void TGameLevel::ChargeProblemPenalty(const TVelkaEvent& event) {
  if (mTutorial.HoldsPlay()) return;
  AwardPoints(kProblemPenalty, TPoint{event.popupX, event.popupY}, kPopupPoints, "");
}

void TGameLevel::FixDynamicVelkaEvent(int key) {
  if (key < kDynamicEventCode) {
    DebugLog("FixDynamicVelkaEvent() -- eventKey = %d", key);
    return;
  }
  const TVelkaEvent* event = mVelkaEvents.FindByKey(key);
  if (!event) {
    DebugLog("Can't find event by key. Key = %d", key);
    return;
  }
  AwardPoints(kProblemFixPoints, TPoint{event->popupX, event->popupY}, kPopupBonus, "scoreFix");
  mVelkaEvents.RemoveMatchingEvent(event->code, key);
  AddMetricsCount("VelkaEventsCompleted", 1);
}

void TGameLevel::FixGuestProblem(TFestraGuest* guest, TFestraWaitress* heroine) {
  if (!guest) return;
  const int desire = guest->GetDesire();
  if (desire != kDesireTissue && desire != kDesireCoffee) return;
  TMetricsRecorder::Get().EndEventTimerSolved();
  AddMetricsCount("VelkaEventsCompleted", 1);
  if (heroine) heroine->SetBusy(true);
  // Ending the side request stops the sobbing and removes the guest's problem by its key.
  const bool aunt = guest->GetGuestType() == kGuestAunt;
  const bool uncle = guest->GetGuestType() == kGuestUncle;
  guest->EndSideRequest();
  if (aunt) PostTutorialEvent("VELKA_EVENT_SOLVED", kLessonAuntCrying, guest);
  if (uncle) PostTutorialEvent("VELKA_EVENT_SOLVED", kLessonUncleDrunk, guest);
  guest->PlayState(kAnimSeated, 1);
  guest->AddPatienceBonus();
  HandleGuestDesire(guest->AdvanceDesire(), guest);
  AwardPoints(kProblemFixPoints, GetGuestTopCentre(guest), kPopupBonus, "scoreFix");
  guest->RemoveBubble();
  guest->GetLevelState().problemFixed = true;
}

void TGameLevel::UseBoostMeter() {
  if (!IsBoostMeterFull()) return;
  if (mRoom.GetPlanner()) mRoom.GetPlanner()->PlayCheer();
  mBoostMeter.Spend(*mRoom.GetProps().boostMeter);
  const TRect meter = mRoom.GetProps().boostMeter->GetLocalBounds(-1);
  const TVec2 at = At(meter.right, meter.top);
  StartEffect(kBoostEffect, &at);
  for (const auto& guest : mRoom.GetGuests()) {
    const int state = guest->GetState();
    if (state < kAnimEating || state > kAnimProblem || state == kAnimStanding) continue;
    guest->BoostMood();
    const TRect r = guest->GetLocalBounds(-1);
    const TVec2 above = At((r.left + r.right) / 2, r.top - kHappierRise);
    StartEffect(kHappierEffect, &above);
  }
}

// The speaker's problem has no raiser of its own in the room: the level raises it once,
// 20 to 60 s into serving, with the level's "speakerChance", at the speaker.
void TGameLevel::UpdateSpeakerProblem(int dt) {
  if (!mRoom.GetProps().speaker) return;
  if (!mSpeakerProblem.IsArmed()) mSpeakerProblem.Arm(Random());
  if (!mSpeakerProblem.Due(dt) || !ChanceHits(Random(), mIdentity.settings.speakerChance)) return;
  const TRect r = mRoom.GetProps().speaker->GetLocalBounds(-1);
  const int x = (r.left + r.right) / 2;
  mVelkaEvents.AddEvent(kEventSpeaker, x, r.top, x - kSpeakerBalloonLeft, r.top - kSpeakerBalloonUp,
                        x, r.top - kSpeakerPopupUp);
  if (mRoom.GetProps().speakerWire)
    mRoom.GetProps().speaker->AttachSprite(mRoom.GetProps().speakerWire);
}
