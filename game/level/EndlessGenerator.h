// The endless reception's rules, apart from any window: its settings (read from the arcade
// script by the level), the draws that make each group of guests, and the goal step that
// makes the reception harder each time the couple's score reaches the goal.
//
// Every draw comes from the level's generator in a fixed order, so a seed makes the same
// reception: the group size, then for each guest its type, the waits before sitting, the
// gift, the appetizer, the dinner and the cake, the drink, music and reseat chances (coffee
// for the uncle, tissues for the aunt), its seating wish, and its patience.
#pragma once

#include <array>
#include <vector>

#include "game/room/GuestCodes.h"
#include "tvlib/core/TRandom.h"
#include "tvlib/core/TString.h"

inline constexpr int kGuestAttributeCount = 11;
inline constexpr int kGuestStepCount = 5;

// The attributes of a guest in the order the arcade script lists their ranges.
enum TGuestAttribute : int {
  kAttributeTolerance = 0,
  kAttributeWaitSit,
  kAttributeWaitAppetizer,
  kAttributeWaitDinner,
  kAttributeWaitCake,
  kAttributeWaitGift,
  kAttributeDrink,
  kAttributeMusic,
  kAttributeResit,
  kAttributeCoffee,
  kAttributeTissue,
};

// The endless reception's settings: the percent of each guest type (0 to 9), a {first,
// second} range for each attribute, the first goal, and the pace of the groups.
struct TEndlessSettings {
  std::array<int, kGuestTypeCount> typePercent{};
  std::array<std::array<int, 2>, kGuestAttributeCount> attributeRanges{};
  int passScore = 0;
  int creationDelay = 60000;  // ms between groups
  int speedIncrease = 10000;  // ms the delay shrinks by at each goal
  int minGuests = 1;
  int maxGuests = 4;
  int creationTimer = 0;  // ms since the last group
};

// What the goal step changes besides the settings.
struct TEndlessProgress {
  int level = 1;
  int goal = 0;
  int upgradesPending = 0;  // earned and not yet taken
  int upgradesTaken = 0;
};

// The delay between groups never shrinks below this.
inline constexpr int kEndlessMinDelayMs = 10000;
// Upgrades the reception offers in all.
inline constexpr int kEndlessUpgradeLimit = 8;
// How long the couple may be angry, in all, before the reception is lost.
inline constexpr int kEndlessAngryLimitMs = 6000;
// The shortest wait before the dinner and the cake.
inline constexpr int kEndlessFoodWaitFloorMs = 3000;
// A seating wish: beside a guest type (type), not beside one (type + 20), at a table of a
// colour (colour + 100), not at one (colour + 150).
inline constexpr int kAvoidTypeShift = 20;
inline constexpr int kTableColourShift = 100;
inline constexpr int kAvoidColourShift = 150;
inline constexpr char kAloneIcon[] = "assets/images/iconAlone";

// A draw from the range: first plus a draw modulo (second - first + 1), the modulus at
// least 1, so a range whose second bound lies below its first gives the first.
int DrawFromRange(TRandom& random, int first, int second);
// The size of a group, from minGuests to maxGuests (minGuests when the maximum lies below).
int DrawGroupSize(TRandom& random, int minGuests, int maxGuests);
// The type of a guest: r = a draw modulo 100 plus 1; the first type whose running sum of
// percents reaches r. Percents summing below r give the last type with a percent above 0
// (type 0 when none has one).
int DrawGuestType(TRandom& random, const std::array<int, kGuestTypeCount>& percents);
// The wait before the dinner or the cake of a guest type: 1.5 times for type 3, half for
// types 4 and 6, a fifth for type 5 (truncated), and never below 3000 ms.
int ScaleFoodWait(int type, int ms);

// Who a new guest may wish to sit beside: a guest of the room (not dancing, not past its
// appetizer request) by its type and the picture of that type; and the room's tables by
// colour and mark picture.
struct TSeatingCandidate {
  int code = 0;  // a guest type, or a table colour
  TString icon;
};
struct TSeatingWish {
  int target = -1;
  TString icon;
};
// The wish: a guest candidate's type (or, in 15 of 100 draws, type + 20); with no guest
// candidate, or in half the draws after one, a table's colour + 100 (with more than one
// table, in 15 of 100 draws, colour + 150) replaces it. Alone (-1, kAloneIcon) with neither.
TSeatingWish DrawSeatingWish(TRandom& random, const std::vector<TSeatingCandidate>& guests,
                             const std::vector<TSeatingCandidate>& tables);

// One guest of a group, as plain data: the level makes the guest from it.
struct TEndlessGuestPlan {
  int type = 0;
  // The waits before sitting, the gift, the appetizer, the dinner and the cake (ms).
  std::array<int, kGuestStepCount> stepTimes{};
  // Request chances, percent.
  int drink = 0, music = 0, resit = 0, coffee = 0, tissue = 0;
  TSeatingWish seating;
  int patience = 0;  // also its maximum patience
};
// Draws one guest; the candidates are the room as it stands when the guest is made (a guest
// made just before in the same group among them).
TEndlessGuestPlan PlanEndlessGuest(TRandom& random, const TEndlessSettings& settings,
                                   const std::vector<TSeatingCandidate>& guests,
                                   const std::vector<TSeatingCandidate>& tables, int patienceBonus);

// Whether the goal is reached; a goal of 0 or less is never reached (it would be reached
// again on every tick).
bool EndlessGoalReached(int score, int goal);
// The goal step: the patience, sitting and food waits shrink to 0.9 (truncated), the delay
// between groups by the speed increase (not below 10000 ms; a delay already below stays), an
// upgrade is pending, the level grows by one and the goal doubles. Answers whether the
// upgrade button shows: while fewer than eight upgrades have been earned in all.
bool ApplyEndlessGoal(TEndlessSettings* settings, TEndlessProgress* progress);
