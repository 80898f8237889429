// The tutorial's name tables and the parameter match.
#include "game/level/TutorialMatch.h"

#include <span>
#include <string_view>

#include "game/room/GuestCodes.h"

namespace {

// One named value of a condition's row. A value may appear in more than one entry, each with its
// own name.
struct TValueName {
  int value;
  std::string_view name;
};

// The resit desire is listed twice, so a trigger naming either WANT_MATCH or WANT_RESIT fires for
// it. For example, with parameter "WANT_RESIT" the first entry's name misses and the second one
// matches.
constexpr TValueName kDesires[] = {
    {kDesireSit, "WANT_SIT"},
    {kDesireGift, "WANT_GIFT"},
    {kDesireAppetizer, "WANT_APPETIZER"},
    {kDesireDinner, "WANT_DINNER"},
    {kDesireCake, "WANT_CAKE"},
    {kDesireMusic, "WANT_MUSIC"},
    {kDesireDrink, "WANT_DRINK"},
    {kDesireResit, "WANT_MATCH"},
    {kDesireResit, "WANT_RESIT"},
    {kDesireTissue, "WANT_TISSUE"},
    {kDesireCoffee, "WANT_COFFEE"},
    {kDesireDance, "WANT_DANCE"},
};
constexpr TValueName kItems[] = {
    {0, "BONUS_SIT"},   {1, "BONUS_APPETIZER"}, {2, "BONUS_DINNER"},
    {3, "BONUS_CAKE"},  {4, "BONUS_GIFT"},      {5, "BONUS_MATCH"},
    {6, "BONUS_MUSIC"}, {7, "BONUS_DRINK"},     {8, "BONUS_DANCE"},
};
// A subset of the item names: values 0, 5 and 8 have no entry, so an ITEM_DELIVERED posted with 5
// matches any parameter.
constexpr TValueName kDelivered[] = {
    {1, "BONUS_APPETIZER"}, {2, "BONUS_DINNER"}, {3, "BONUS_CAKE"},
    {4, "BONUS_GIFT"},      {6, "BONUS_MUSIC"},  {7, "BONUS_DRINK"},
};
constexpr TValueName kServers[] = {{0, "SERVER"}, {1, "PLANNER"}};
// Keyed by the lesson constants, so -1 is a valid value here.
constexpr TValueName kProblems[] = {
    {kLessonHeroineOnHerWay, "VELKA_ON_HER_WAY"}, {kLessonAuntCrying, "AUNT_CRYING"},
    {kLessonUncleDrunk, "UNCLE_DRUNK"},           {kLessonCakeTipping, "CAKE_TIPPING"},
    {kLessonBridesmaids, "BRIDESMAIDS_FIGHTING"}, {kLessonSpeakerUnplugged, "SPEAKER_UNPLUGGED"},
    {kLessonLovesickPair, "LOVESICK_PAIR"},
};

struct TConditionNames {
  std::string_view condition;
  std::span<const TValueName> names;
};

// Rows may share one name table: created and picked-up items use the same names, and so do started
// and solved problems.
constexpr TConditionNames kConditions[] = {
    {"REQUEST_DESIRE", kDesires},      {"ITEM_CREATED", kItems},
    {"ITEM_PICKEDUP", kItems},         {"ITEM_DELIVERED", kDelivered},
    {"WAITRESS_SELECTED", kServers},   {"VELKA_EVENT_STARTED", kProblems},
    {"VELKA_EVENT_SOLVED", kProblems},
};

}  // namespace

// Finds the first row for the posted condition; with none, any parameter matches. Within the row,
// only entries with the posted value count. A name equal to the parameter matches. If the value
// has names but none of them is the parameter, it fails. If the value has no name at all, it
// matches. Example: REQUEST_DESIRE posted with the sit desire against "WANT_CAKE" fails, while
// ITEM_DELIVERED with 0 passes any parameter.
bool MatchTutorialParameter(const TString& condition, const TString& parameter, int value) {
  const std::string_view posted(condition.c_str());
  const std::string_view wanted(parameter.c_str());
  for (const TConditionNames& row : kConditions) {
    if (row.condition != posted) continue;
    bool named = false;
    for (const TValueName& entry : row.names) {
      if (entry.value != value) continue;
      if (entry.name == wanted) return true;
      named = true;
    }
    // Returns after the first row with this condition, so a later row with the same condition
    // would never be read.
    return !named;
  }
  return true;
}
