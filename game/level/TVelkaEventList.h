// The planner's problem events of a level: the cake table tipped over, the speaker, the
// couple unhappy, a guest's tissue or coffee request, scripted problems. Each event has a code
// (the problem's kind), a key unique in the level (a counter from 1; dynamic events, code
// 2000, add 2000 to it), a delay before it shows, an optional effect script, the problem's
// spot and the spots of its balloon and its point pop-ups.
//
// An event waits out its delay, then is active: its alert balloon shows over the spot and
// shakes, its effect runs, and it costs points every 8 s (the level charges them). The
// pointer over it highlights it; a click selects it (the selected balloon replaces the
// normal one, the penalty goes on); removing it takes its balloons away and lets its effect
// fade out over a second. Its world object, hidden, is where the heroine walks. A waiting
// event, and one whose normal balloon is gone, cannot be hit, hovered or picked. Events are
// kept and walked in the order they were made. UI thread only.
#pragma once

#include <list>
#include <memory>

#include "game/level/ProblemRules.h"
#include "game/room/TRoomLevel.h"
#include "tvlib/core/TPoint.h"
#include "tvlib/core/TString.h"

class TFestraObject;
class TFestraSprite;
class TSprite;
struct TVelkaEvent;

// What the list asks of the level it runs in: besides a room level's calls (its objects
// report to it; it starts effects, plays the click and counts metrics), the room's layer its
// objects and balloons join, an effect's fading, the problem sound, the penalty of a problem
// left too long and the level's draws.
class TProblemHost : public TRoomLevel {
 public:
  virtual TSprite* GetRoomLayer() const = 0;
  // Fades the effect out over the seconds.
  virtual void FadeEffect(int effectId, float seconds) = 0;
  virtual void PlayProblemSound() = 0;
  virtual void ChargeProblemPenalty(const TVelkaEvent& event) = 0;
  virtual int Random() = 0;

 protected:
  ~TProblemHost() = default;
};

struct TVelkaEvent {
  int code = 0;
  int key = 0;
  bool active = false;
  int delay = 0;  // ms left before the event shows
  TString effectPath;
  int x = 0, y = 0;
  int popupX = 0, popupY = 0;
  int balloonX = 0, balloonY = 0;
  std::shared_ptr<TFestraObject> worldObject;
  int activeTime = 0;  // ms since it showed or since its last penalty
  std::shared_ptr<TFestraSprite> balloon;
  std::shared_ptr<TFestraSprite> highlightBalloon;
  std::shared_ptr<TFestraSprite> selectedBalloon;
  int effectId = -1;
  float jitterPhase = 0;  // ms of active time, for the balloon's shake

  bool IsDynamic() const { return key >= kDynamicEventCode; }
  // Active with its normal balloon: the pointer can reach it.
  bool IsReachable() const { return active && balloon != nullptr; }
};

class TVelkaEventList {
 public:
  static constexpr float kEffectFadeSeconds = 1.0f;

  TVelkaEventList() = default;
  TVelkaEventList(const TVelkaEventList&) = delete;
  TVelkaEventList& operator=(const TVelkaEventList&) = delete;
  // The balloons leave the room first.
  ~TVelkaEventList();
  // The level whose room shows the balloons, whose effects run and which charges penalties;
  // without one the list keeps its records only.
  void SetLevel(TProblemHost* level) { mLevel = level; }

  // Answers the new event's key.
  int CreateEvent(int code, int x, int y, int balloonX, int balloonY, int popupX, int popupY,
                  const TString& effectPath, int delay);
  // CreateEvent without an effect, shown from the next update.
  int AddEvent(int code, int x, int y, int balloonX, int balloonY, int popupX, int popupY) {
    return CreateEvent(code, x, y, balloonX, balloonY, popupX, popupY, TString(), 0);
  }
  int AddEffectEvent(int code, int x, int y, int balloonX, int balloonY, int popupX, int popupY,
                     const TString& effectPath, int delay) {
    return CreateEvent(code, x, y, balloonX, balloonY, popupX, popupY, effectPath, delay);
  }
  // One tick: delays run out, active events charge their penalty and shake their balloons.
  void Update(int dt);
  // Highlights the events under the pointer.
  void UpdateHover(TPoint point);

  // Queries.
  bool HasActiveEvent(int code) const;
  // Active and still carrying its normal balloon.
  bool HasActiveEventObject(int code) const;
  bool HasActiveEventObjectByKey(int key) const;
  bool HitTestByCode(TPoint point, int code) const;
  bool HitTestByKey(TPoint point, int key) const;
  // Null when no event has the key.
  const TVelkaEvent* FindByKey(int key) const;
  std::shared_ptr<TFestraObject> GetObjectByCode(int code) const;
  std::shared_ptr<TFestraObject> GetObjectByKey(int key) const;
  const std::list<TVelkaEvent>& GetEvents() const { return mEvents; }

  // The first reachable dynamic event under the point, now selected; its key, or 0.
  int PickDynamicEvent(TPoint point);
  // The first event of the code (of the key) loses its normal balloon and shows the selected
  // one; it stays active.
  void SelectByCode(int code);
  void SelectByKey(int key);

  // Removes the first event of the code; nothing when there is none.
  void RemoveEvent(int code);
  // Removes the first event of the code with the key; nothing when there is none.
  void RemoveMatchingEvent(int code, int key);
  // Removes every event.
  void Clear();

 private:
  void Activate(TVelkaEvent& event);
  void Select(TVelkaEvent& event);
  void Remove(std::list<TVelkaEvent>::iterator it);
  bool BalloonHit(const TVelkaEvent& event, TPoint point) const;

  std::list<TVelkaEvent> mEvents;
  int mNextKey = 1;
  TProblemHost* mLevel = nullptr;
};
