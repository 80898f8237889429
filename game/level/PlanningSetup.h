// What the planning record makes of a reception, apart from any window: the pictures of the
// appetizer, dinner and cake the kitchen serves, the cake on the cake table, the flowers that
// decorate the room, the menu entries of the courses planned, and the points the picks earn
// (100 for each pick the couple wished for). The endless reception plans nothing: it gets the
// defaults and no points.
#pragma once

#include <array>

#include "game/level/PlanningRecord.h"
#include "tvlib/core/TPoint.h"
#include "tvlib/core/TString.h"

// The food pictures, three a course (appetizer, dinner, cake): the full dish, the empty dish
// and the request icon.
inline constexpr int kPlanningCourses = 3;
inline constexpr int kFoodImageCount = 9;
using TFoodImages = std::array<TString, kFoodImageCount>;

// Where the nine flower decorations stand in the room, in the order they are made.
inline constexpr std::array<TPoint, 9> kPlanningFlowerSpots = {{
    {765, 175},
    {708, 177},
    {651, 179},
    {594, 175},
    {-24, 535},
    {33, 539},
    {90, 543},
    {147, 539},
    {30, 490},
}};

struct TPlanningSetup {
  TFoodImages foodImages;
  TString cake;        // the cake table's cake, upright
  TString tippedCake;  // and tipped over
  TString flowers;     // the decorations' picture
  // Courses (appetizer, dinner, cake) that some row plans: their menu entries are set.
  std::array<bool, kPlanningCourses> plannedCourses{};
  int correctPicks = 0;
  int points = 0;
};

// The set-up for the record; in the endless reception only the planned courses follow it.
TPlanningSetup PlanPlanningSetup(const TPlanningRecord& record, bool endless);

// The pictures of a pick, by its value k within its category.
// Appetizer k: number k + 1 with 1 and 3 exchanged.
void AppetizerImages(int k, TString names[3]);
// Dinner k: number k + 1 with 2 and 3 exchanged.
void DinnerImages(int k, TString names[3]);
// Flowers k: number 4 for 0, k for 1 to 3, k + 1 otherwise.
TString FlowerImageName(int k);
// Cake k: cake6, cake5 and cake4 for 0 to 2 (tipped under "Problems"), the three special
// designs for 3 to 5, and cake k + 1 beside its tipped cake otherwise.
void CakeImageNames(int k, TString* cake, TString* tipped);
