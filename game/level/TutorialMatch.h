// The tutorial's parameter names: how a trigger's parameter ("WANT_SIT", "BONUS_GIFT",
// "PLANNER", "CAKE_TIPPING" ...) is compared with the integer value a gameplay event was
// posted with. Pure rules, no state.
//
// | condition                                  | values and their names                        |
// |--------------------------------------------|-----------------------------------------------|
// | "REQUEST_DESIRE"                           | 0 WANT_SIT .. 10 WANT_DANCE (7 MATCH or RESIT) |
// | "ITEM_CREATED", "ITEM_PICKEDUP"            | 0 BONUS_SIT .. 8 BONUS_DANCE                  |
// | "ITEM_DELIVERED"                           | 1-4, 6, 7 as the row above                    |
// | "WAITRESS_SELECTED"                        | 0 SERVER, 1 PLANNER                           |
// | "VELKA_EVENT_STARTED", "VELKA_EVENT_SOLVED"| -1 VELKA_ON_HER_WAY, 0 AUNT_CRYING .. 5       |
//
// Any other condition, and any value without a name in its row, matches whatever the trigger's
// parameter says.
#pragma once

#include "tvlib/core/TString.h"

// The values the heroine's problems are posted with ("VELKA_EVENT_STARTED" with the first,
// "VELKA_EVENT_SOLVED" with the others), each beside the name a trigger gives it.
inline constexpr int kLessonHeroineOnHerWay = -1;  // "VELKA_ON_HER_WAY"
inline constexpr int kLessonAuntCrying = 0;        // "AUNT_CRYING"
inline constexpr int kLessonUncleDrunk = 1;        // "UNCLE_DRUNK"
inline constexpr int kLessonCakeTipping = 2;       // "CAKE_TIPPING"
inline constexpr int kLessonBridesmaids = 3;       // "BRIDESMAIDS_FIGHTING"
inline constexpr int kLessonSpeakerUnplugged = 4;  // "SPEAKER_UNPLUGGED"
inline constexpr int kLessonLovesickPair = 5;      // "LOVESICK_PAIR"

// True when a trigger with `parameter` on `condition` fires for an event posted with `value`.
bool MatchTutorialParameter(const TString& condition, const TString& parameter, int value);
