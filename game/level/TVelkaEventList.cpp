// The planner event list: making events with their keys and world objects, their life from
// waiting to active to removed, the pointer's hover and picks.
#include "game/level/TVelkaEventList.h"

#include <algorithm>

#include "game/level/LevelAssets.h"
#include "game/level/ProblemRules.h"
#include "game/room/RoomLayers.h"
#include "game/room/TFestraObject.h"
#include "game/shell/TMetricsRecorder.h"

namespace {

// Each event gets three balloons from these images: the normal one, the one highlighted under the
// pointer, and the selected one.
constexpr const char* kBalloonImage = "assets/images/velka_alert_balloon.png";
constexpr const char* kHighlightImage = "assets/images/velka_alert_balloon_highlight.png";
constexpr const char* kSelectedImage = "assets/images/velka_alert_balloon_highlight_selected.png";
// A dynamic problem's object stands left of and below its spot.
constexpr int kDynamicObjectLeft = 30;
constexpr int kDynamicObjectDown = 120;
// A shake offset is Random() % 5 - 2, which lies between -2 and 2 for a non-negative random value.
constexpr int kJitterSpread = 5;
constexpr int kJitterShift = 2;

std::shared_ptr<TFestraSprite> MakeBalloon(int layer, const char* image, int x, int y) {
  // Balloons start hidden and without a parent. Activate attaches them to the room layer.
  auto balloon = TFestraSprite::Create(layer);
  balloon->SetTexture(GetLevelTexture(image));
  balloon->PlaceAt(x, y, kStoredAnchor);
  balloon->SetVisible(false);
  return balloon;
}

void TakeOff(std::shared_ptr<TFestraSprite>& sprite) {
  // Detaches the sprite from any parent before dropping this reference, so the scene tree no
  // longer holds it.
  if (sprite && sprite->GetParent()) sprite->GetParent()->RemoveChild(sprite.get());
  sprite.reset();
}

}  // namespace

TVelkaEventList::~TVelkaEventList() {
  for (TVelkaEvent& event : mEvents) {
    TakeOff(event.balloon);
    TakeOff(event.highlightBalloon);
    TakeOff(event.selectedBalloon);
  }
}

int TVelkaEventList::CreateEvent(int code, int x, int y, int balloonX, int balloonY, int popupX,
                                 int popupY, const TString& effectPath, int delay) {
  TVelkaEvent event;
  event.code = code;
  // Keys come from a running counter. Dynamic events add kDynamicEventCode, so counter 4 gives key
  // 4 for a normal event and 4 + kDynamicEventCode for a dynamic one.
  event.key = mNextKey++;
  if (code == kDynamicEventCode) event.key += kDynamicEventCode;
  event.delay = delay;
  event.effectPath = effectPath;
  event.x = x;
  event.y = y;
  event.popupX = popupX;
  event.popupY = popupY;
  event.balloonX = balloonX;
  event.balloonY = balloonY;
  event.worldObject = TFestraObject::Create(kProblemTargetLayer);
  event.worldObject->SetOwner(mLevel);
  // A dynamic event's object type is its key rather than the shared code, so each dynamic object
  // can be told apart.
  event.worldObject->SetObjectType(code == kDynamicEventCode ? event.key : code);
  event.worldObject->SetVisible(false);
  if (code == kDynamicEventCode) {
    // Dynamic objects are offset from the event point: an event at (500, 300) places its object at
    // (470, 420).
    event.worldObject->PlaceAt(x - kDynamicObjectLeft, y + kDynamicObjectDown, kStoredAnchor);
  } else {
    event.worldObject->PlaceAt(x, y, kStoredAnchor);
  }
  const int layer = kProblemBalloonLayer + event.key;
  event.balloon = MakeBalloon(layer, kBalloonImage, balloonX, balloonY);
  event.highlightBalloon = MakeBalloon(layer, kHighlightImage, balloonX, balloonY);
  event.selectedBalloon = MakeBalloon(layer, kSelectedImage, balloonX, balloonY);
  mEvents.push_back(std::move(event));
  // Returns the key, which callers then pass to the ByKey methods.
  return mEvents.back().key;
}

void TVelkaEventList::Activate(TVelkaEvent& event) {
  event.active = true;
  event.delay = 0;
  if (mLevel && event.effectPath.Length() > 0) {
    const TVec2 at(static_cast<float>(event.x), static_cast<float>(event.y));
    // An effect starts only when a path is given. Remove fades it only when effectId is not -1.
    event.effectId = mLevel->StartEffect(event.effectPath, &at);
  }
  // An event selected while it waited has lost its normal balloon: its selected one shows.
  if (event.balloon) event.balloon->SetVisible(true);
  // Without a level the balloon is made visible, but it is never attached to the room layer, and
  // no sound or metrics are recorded.
  if (!mLevel) return;
  mLevel->PlayProblemSound();
  TMetricsRecorder::Get().StartEventTimer();
  // All three balloons join the room layer even though only the normal one is visible. UpdateHover
  // and Select switch the other two.
  if (TSprite* room = mLevel->GetRoomLayer()) {
    for (const auto& sprite : {event.balloon, event.highlightBalloon, event.selectedBalloon}) {
      if (sprite) room->AddChild(sprite);
    }
  }
  mLevel->AddMetricsCount("VelkaEventsGenerated", 1);
}

// Activation may charge and add nothing to the list, so the walk stays valid.
void TVelkaEventList::Update(int dt) {
  for (TVelkaEvent& event : mEvents) {
    if (!event.active) {
      // A waiting event counts down by dt. A delay of 300 with dt 16 activates on the 19th tick,
      // when the delay reaches -4. That tick then skips the penalty and the shake.
      event.delay -= dt;
      if (event.delay <= 0) Activate(event);
      continue;
    }
    // Penalty timing lives in ProblemPenaltyDue, which is given activeTime. It runs for every
    // active event, including selected ones without a normal balloon.
    if (ProblemPenaltyDue(&event.activeTime, dt) && mLevel) mLevel->ChargeProblemPenalty(event);
    // A selected event has lost its normal balloon, so it skips the shake.
    if (!event.balloon) continue;
    event.jitterPhase += static_cast<float>(dt);
    if (BalloonShakes(event.jitterPhase)) {
      const int dx = (mLevel ? mLevel->Random() : 0) % kJitterSpread - kJitterShift;
      const int dy = (mLevel ? mLevel->Random() : 0) % kJitterSpread - kJitterShift;
      // Each shake offsets from the stored balloon position, so repeated shakes never drift away
      // from it.
      event.balloon->PlaceAt(event.balloonX + dx, event.balloonY + dy, kStoredAnchor);
    }
  }
}

bool TVelkaEventList::BalloonHit(const TVelkaEvent& event, TPoint point) const {
  return event.IsReachable() && event.balloon->ContainsPoint(point);
}

void TVelkaEventList::UpdateHover(TPoint point) {
  // Only the first event whose balloon lies under the pointer counts a balloon hit. Later events
  // can still light up through their problem box.
  bool hitBefore = false;
  for (TVelkaEvent& event : mEvents) {
    if (!event.IsReachable()) continue;
    const bool onBalloon = !hitBefore && BalloonHit(event, point);
    const bool hit = onBalloon || InProblemBox(point, event.x, event.y, event.key);
    hitBefore = hitBefore || hit;
    // Each reachable event shows exactly one of its normal and highlight balloons.
    event.balloon->SetVisible(!hit);
    event.highlightBalloon->SetVisible(hit);
  }
}

bool TVelkaEventList::HasActiveEvent(int code) const {
  return std::any_of(mEvents.begin(), mEvents.end(),
                     [code](const TVelkaEvent& e) { return e.code == code && e.active; });
}

bool TVelkaEventList::HasActiveEventObject(int code) const {
  return std::any_of(mEvents.begin(), mEvents.end(),
                     [code](const TVelkaEvent& e) { return e.code == code && e.IsReachable(); });
}

bool TVelkaEventList::HasActiveEventObjectByKey(int key) const {
  const TVelkaEvent* event = FindByKey(key);
  return event && event->IsReachable();
}

bool TVelkaEventList::HitTestByCode(TPoint point, int code) const {
  return std::any_of(mEvents.begin(), mEvents.end(),
                     [&](const TVelkaEvent& e) { return e.code == code && BalloonHit(e, point); });
}

bool TVelkaEventList::HitTestByKey(TPoint point, int key) const {
  const TVelkaEvent* event = FindByKey(key);
  return event && BalloonHit(*event, point);
}

const TVelkaEvent* TVelkaEventList::FindByKey(int key) const {
  auto it = std::find_if(mEvents.begin(), mEvents.end(),
                         [key](const TVelkaEvent& e) { return e.key == key; });
  return it == mEvents.end() ? nullptr : &*it;
}

std::shared_ptr<TFestraObject> TVelkaEventList::GetObjectByCode(int code) const {
  auto it = std::find_if(mEvents.begin(), mEvents.end(),
                         [code](const TVelkaEvent& e) { return e.code == code; });
  return it == mEvents.end() ? nullptr : it->worldObject;
}

std::shared_ptr<TFestraObject> TVelkaEventList::GetObjectByKey(int key) const {
  const TVelkaEvent* event = FindByKey(key);
  return event ? event->worldObject : nullptr;
}

// Returns the key of the first reachable dynamic event under the pointer, hit by balloon or
// problem box, after playing the click and selecting it. Returns 0 when nothing is hit.
int TVelkaEventList::PickDynamicEvent(TPoint point) {
  for (TVelkaEvent& event : mEvents) {
    if (!event.IsDynamic() || !event.IsReachable()) continue;
    if (!BalloonHit(event, point) && !InProblemBox(point, event.x, event.y, event.key)) continue;
    if (mLevel) mLevel->PlayClickSound();
    Select(event);
    return event.key;
  }
  return 0;
}

void TVelkaEventList::Select(TVelkaEvent& event) {
  // The normal balloon is taken off and freed for good. The null checks in Activate and Update let
  // a selected event carry on without it.
  TakeOff(event.balloon);
  if (event.highlightBalloon) event.highlightBalloon->SetVisible(false);
  if (event.selectedBalloon) event.selectedBalloon->SetVisible(true);
}

void TVelkaEventList::SelectByCode(int code) {
  // Only the first event with this code is selected. Later events sharing the code stay as they
  // are.
  auto it = std::find_if(mEvents.begin(), mEvents.end(),
                         [code](const TVelkaEvent& e) { return e.code == code; });
  if (it != mEvents.end()) Select(*it);
}

void TVelkaEventList::SelectByKey(int key) {
  auto it = std::find_if(mEvents.begin(), mEvents.end(),
                         [key](const TVelkaEvent& e) { return e.key == key; });
  if (it != mEvents.end()) Select(*it);
}

void TVelkaEventList::Remove(std::list<TVelkaEvent>::iterator it) {
  TakeOff(it->balloon);
  TakeOff(it->highlightBalloon);
  TakeOff(it->selectedBalloon);
  // The event's effect is faded over kEffectFadeSeconds rather than stopped at once.
  if (it->effectId != -1 && mLevel) mLevel->FadeEffect(it->effectId, kEffectFadeSeconds);
  // Erasing from a std::list invalidates only this iterator, so Clear can keep taking begin().
  mEvents.erase(it);
}

void TVelkaEventList::RemoveEvent(int code) {
  auto it = std::find_if(mEvents.begin(), mEvents.end(),
                         [code](const TVelkaEvent& e) { return e.code == code; });
  if (it != mEvents.end()) Remove(it);
}

void TVelkaEventList::RemoveMatchingEvent(int code, int key) {
  auto it = std::find_if(mEvents.begin(), mEvents.end(), [code, key](const TVelkaEvent& e) {
    return e.code == code && e.key == key;
  });
  if (it != mEvents.end()) Remove(it);
}

// Removes from the front until the list is empty, so every event's balloons are taken off and its
// effect faded.
void TVelkaEventList::Clear() {
  while (!mEvents.empty()) Remove(mEvents.begin());
}
