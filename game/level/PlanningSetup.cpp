// The planning record's pictures, menu entries and points.
#include "game/level/PlanningSetup.h"

#include "tvlib/core/DebugLog.h"

namespace {

constexpr char kPlanningFolder[] = "assets/images/Festra Panning/";
constexpr char kTippedFolder[] = "assets/images/Problems/";
// The three special cake designs, picked by the values 3, 4 and 5.
constexpr const char* kSpecialCakes[] = {"cakeRose", "cakeLace", "cakeGold"};
constexpr int kFirstSpecialCake = 3;

// Writes the three names into slots course * 3 to course * 3 + 2, in the order full dish, empty
// dish, request icon; for example, course 1 fills slots 3, 4 and 5.
void SetCourse(TFoodImages* images, int course, const TString names[3]) {
  for (int i = 0; i < 3; ++i) (*images)[static_cast<size_t>(course * 3 + i)] = names[i];
}

// Each default picture is the one pick 0 would give: AppetizerImages(0) gives number 3 and
// DinnerImages(0) gives number 1, as listed below. The cake and flowers come from the same
// functions with 0.
TPlanningSetup Defaults() {
  TPlanningSetup setup;
  // Slots 6 to 8 (the cake course) are only ever set here; a cake pick changes `cake` and
  // `tippedCake`, not these.
  setup.foodImages = {
      "assets/images/food/app3full",     "assets/images/food/App3Empty",
      "assets/images/food/item_app3",    "assets/images/food/Dinner1Full",
      "assets/images/food/Dinner1Empty", "assets/images/food/item_dinner1",
      "assets/images/food/Cake1Full",    "assets/images/food/Cake1Empty",
      "assets/images/food/item_cake",
  };
  CakeImageNames(0, &setup.cake, &setup.tippedCake);
  setup.flowers = FlowerImageName(0);
  return setup;
}

}  // namespace

TPlanningSetup PlanPlanningSetup(const TPlanningRecord& record, bool endless) {
  TPlanningSetup setup = Defaults();
  // The first pass runs for both kinds of reception. A row's category value serves directly as the
  // course index, so only values 0 to kPlanningCourses - 1 mark a course.
  for (int row = 0; row < kPlanningRows; ++row) {
    const int category = record.category[static_cast<size_t>(row)];
    if (category >= 0 && category < kPlanningCourses)
      setup.plannedCourses[static_cast<size_t>(category)] = true;
  }
  // An endless reception keeps the default pictures, and `correctPicks` and `points` stay 0 from
  // their initialisers.
  if (endless) return setup;
  for (int row = 0; row < kPlanningRows; ++row) {
    const int k = record.selection[static_cast<size_t>(row)];
    TString names[3];
    // Rows are applied in order, so if two rows share a category, the later row's pick wins.
    switch (record.category[static_cast<size_t>(row)]) {
      case kPlanningAppetizer:
        AppetizerImages(k, names);
        SetCourse(&setup.foodImages, 0, names);
        break;
      case kPlanningMeal:
        DinnerImages(k, names);
        SetCourse(&setup.foodImages, 1, names);
        break;
      case kPlanningCake:
        CakeImageNames(k, &setup.cake, &setup.tippedCake);
        break;
      case kPlanningFlowers:
        setup.flowers = FlowerImageName(k);
        break;
      case kPlanningHoneymoon:
        break;
      // An unknown category is logged and skipped, leaving the defaults for that row.
      default:
        DebugLog("Unhandled category type in Festra Planning scoring and game set up");
        break;
    }
  }
  // Points are computed only past the endless return, as correct picks times
  // kPointsPerCorrectPick.
  setup.correctPicks = CountCorrectPicks(record);
  setup.points = setup.correctPicks * kPointsPerCorrectPick;
  return setup;
}

void AppetizerImages(int k, TString names[3]) {
  // Swaps numbers 1 and 3 only: k 0 gives 3, k 1 gives 2, k 2 gives 1, and k 3 gives 4.
  int n = k + 1;
  if (n == 1) {
    n = 3;
  } else if (n == 3) {
    n = 1;
  }
  names[0] = TString::Format("assets/images/food/app%dfull", n);
  names[1] = TString::Format("assets/images/food/App%dEmpty", n);
  names[2] = TString::Format("assets/images/food/item_app%d", n);
}

void DinnerImages(int k, TString names[3]) {
  // Swaps numbers 2 and 3 only: k 0 gives 1, k 1 gives 3, k 2 gives 2, and k 3 gives 4.
  int n = k + 1;
  if (n == 2) {
    n = 3;
  } else if (n == 3) {
    n = 2;
  }
  names[0] = TString::Format("assets/images/food/Dinner%dFull", n);
  names[1] = TString::Format("assets/images/food/Dinner%dEmpty", n);
  names[2] = TString::Format("assets/images/food/item_dinner%d", n);
}

TString FlowerImageName(int k) {
  // k 0 to 4 map to 4, 1, 2, 3, 5, so each of numbers 1 to 5 is used once. A negative k falls to k
  // + 1, for example -1 gives 0. The literal "0" makes 4 print as "04".
  const int n = k == 0 ? 4 : (k >= 1 && k <= 3) ? k : k + 1;
  return TString::Format("%ssmall_PLANNER_Flowers0%d", kPlanningFolder, n);
}

void CakeImageNames(int k, TString* cake, TString* tipped) {
  // k 0, 1 and 2 give cake6, cake5 and cake4 (6 - k), and 3 to 5 index kSpecialCakes. Only in this
  // branch does the tipped picture come from kTippedFolder.
  if (k >= 0 && k < kFirstSpecialCake + 3) {
    const TString design = k < kFirstSpecialCake ? TString::Format("cake%d", 6 - k)
                                                 : TString(kSpecialCakes[k - kFirstSpecialCake]);
    *cake = TString(kPlanningFolder) + design + ".xml";
    *tipped = TString(kTippedFolder) + design + "_tipped.xml";
    // Any other k, such as 6 or -1, takes both names from kPlanningFolder: k 6 gives cake7.xml and
    // cake7_tipped.xml.
    return;
  }
  *cake = TString::Format("%scake%d.xml", kPlanningFolder, k + 1);
  *tipped = TString::Format("%scake%d_tipped.xml", kPlanningFolder, k + 1);
}
