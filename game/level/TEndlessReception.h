// The endless reception a level plays when its script asks for one: the settings read from the
// arcade script, the timer of the groups of guests and the guests made, the goal steps with
// the upgrades they earn and the player takes, the time the couple has been angry, and the
// count of guests that went to wait in the front rank's columns. It draws from the level's
// generator (EndlessGenerator.h) and knows no window: the level makes the guests it plans,
// shows the upgrade button it offers and loses when the couple's anger runs out.
#pragma once

#include <vector>

#include "game/level/EndlessGenerator.h"
#include "game/level/UpgradeRules.h"
#include "tvlib/core/TRandom.h"

class TEndlessReception {
 public:
  // What one goal step did.
  struct TGoalStep {
    bool reached = false;  // the score reached the goal: the level and the goal moved on
    bool offer = false;    // an upgrade earned is offered (the button shows)
  };

  // Starts with the script's settings; the first group comes a second in.
  void Start(const TEndlessSettings& settings);
  const TEndlessSettings& GetSettings() const { return mSettings; }

  // Adds the couple's angry time; true once it passes the limit in all.
  bool AddAngryTime(int dt);
  int GetAngryTime() const { return mAngryTime; }

  // Moves the groups' timer on: the size of the group due now (drawn from `random`), 0 when
  // none is.
  int TakeDueGroup(TRandom& random, int dt);
  // Plans the next guest of a group, counting it as made.
  TEndlessGuestPlan PlanGuest(TRandom& random, const std::vector<TSeatingCandidate>& guests,
                              const std::vector<TSeatingCandidate>& tables, int patienceBonus);
  int GetGuestsMade() const { return mGuestsMade; }

  // The goal step once the score reaches the goal (ApplyEndlessGoal): `level` and `goal`
  // move on, the settings harden and an upgrade waits.
  TGoalStep StepGoal(int score, int* level, int* goal);
  int GetUpgradesPending() const { return mUpgradesPending; }
  int GetUpgradesTaken() const { return mUpgradesTaken; }
  // The player took a waiting upgrade: it goes into the next of the list's slots while there
  // is one (upgrades beyond the ten still count, and are not kept).
  void TakeUpgrade(int upgrade, TUpgradeSlots* slots);

  // A guest went to wait in the front rank: the count of those before it.
  int CountWaiting() { return mWaiting++; }
  // A guest that waited in the front rank sat down.
  void EndWaiting() { --mWaiting; }

 private:
  TEndlessSettings mSettings;
  int mUpgradesPending = 0;
  int mUpgradesTaken = 0;
  int mGuestsMade = 0;
  int mAngryTime = 0;
  int mWaiting = 0;
};
