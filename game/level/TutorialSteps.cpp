// The tutorial's steps: entering a step of the level script's `TutorialSteps` (its action,
// then its triggers), posting gameplay events against the current step's triggers, and the
// requests already showing that a new step waits for.
#include <algorithm>
#include <memory>

#include "game/level/TReceptionRoom.h"
#include "game/level/TTutorial.h"
#include "game/level/TutorialMatch.h"
#include "game/room/GuestCodes.h"
#include "game/room/TFestraGuest.h"
#include "game/room/TFestraSprite.h"
#include "tvlib/ui/TWindowManager.h"
#include "tvlib/ui/TWindowScript.h"

namespace {

constexpr const char* kFirstStep = "start";
constexpr const char* kRequestCondition = "REQUEST_DESIRE";
constexpr const char* kLovesickParameter = "WANT_MATCH";

}  // namespace

void TTutorial::Start() {
  mStepName = kFirstStep;
  mCause.reset();
  GoToStep(kFirstStep);
}

void TTutorial::EnterStep(const TString& name) {
  mTriggers.clear();
  mStepName = name;
  TWindowManager* manager = TWindowManager::Get();
  TTutorialStep step;
  if (!FindTutorialStep(manager ? manager->GetWindowScript() : nullptr, name, &step)) return;
  if (step.action) RunTutorialAction(*step.action);
  mTriggers = ReadTutorialTriggers(step.triggers.get());
}

void TTutorial::GoToStep(const TString& name) {
  EnterStep(name);
  // Entering the next step looks again, so a chain of requests already shown is followed.
  CatchUpShownRequest();
}

bool TTutorial::WasHeard(const TFestraGuest* guest, int desire) const {
  return std::any_of(mHeard.begin(), mHeard.end(), [&](const THeardRequest& heard) {
    return heard.desire == desire && heard.guest.lock().get() == guest;
  });
}

bool TTutorial::CatchUpShownRequest() {
  if (!mLevel) return false;
  std::erase_if(mHeard, [](const THeardRequest& heard) { return heard.guest.expired(); });
  for (const TTrigger& trigger : mTriggers) {
    if (trigger.condition != kRequestCondition) continue;
    for (const auto& guest : mLevel->GetRoom().GetGuests()) {
      const int desire = mLevel->ShownRequest(*guest);
      if (desire == kGuestNothing || WasHeard(guest.get(), desire)) continue;
      if (!MatchTutorialParameter(trigger.condition, trigger.parameter, desire)) continue;
      mSubjectGuest = guest;
      return Dispatch(kRequestCondition, desire, guest);
    }
  }
  return false;
}

bool TTutorial::AwaitsLovesickPair() const {
  return std::any_of(mTriggers.begin(), mTriggers.end(), [](const TTrigger& trigger) {
    return trigger.condition == kRequestCondition && trigger.parameter == kLovesickParameter;
  });
}

void TTutorial::PostEvent(const TString& condition, int value) {
  Dispatch(condition, value, nullptr);
}

bool TTutorial::Dispatch(const TString& condition, int value,
                         const std::shared_ptr<TFestraGuest>& guest) {
  for (const TTrigger& trigger : mTriggers) {
    if (trigger.condition != condition) continue;
    if (!MatchTutorialParameter(condition, trigger.parameter, value)) continue;
    // The next step's hint lasts as long as the request that brought it.
    mCause.reset();
    if (guest && condition == kRequestCondition) {
      mHeard.push_back(THeardRequest{guest, value});
      mCause = TNamedGuest{guest, value, false, nullptr};
    }
    const TString next = trigger.next;  // entering the step replaces the triggers
    GoToStep(next);
    return true;
  }
  return false;
}

void TTutorial::PostEventWithValue(const TString& condition, int value,
                                   const std::shared_ptr<TFestraGuest>& guest) {
  mSubjectGuest = guest;
  Dispatch(condition, value, guest);
}

// An item on a guest's tray or table belongs to that guest.
void TTutorial::PostEventAboutItem(const TString& condition, int value,
                                   const std::shared_ptr<TFestraSprite>& item) {
  mSubjectItem = item;
  TSprite* parent = item ? item->GetParent() : nullptr;
  if (auto* guest = dynamic_cast<TFestraGuest*>(parent))
    mSubjectGuest = std::static_pointer_cast<TFestraGuest>(guest->shared_from_this());
  PostEvent(condition, value);
}

void TTutorial::PostEventAboutItemAndGuest(const TString& condition, int value,
                                           const std::shared_ptr<TFestraSprite>& item,
                                           const std::shared_ptr<TFestraGuest>& guest) {
  mSubjectItem = item;
  mSubjectGuest = guest;
  PostEvent(condition, value);
}
