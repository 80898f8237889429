// The level's small room rules.
#include "game/level/RoomRules.h"

#include <algorithm>
#include <cstdlib>

#include "game/room/GuestCodes.h"
#include "game/room/RoomCodes.h"
#include "tvlib/core/DebugLog.h"

// Each sprite's key is its bottom, raised by kSeatedGuestLift for a seated guest. Example: a
// seated guest with bottom 300 keys at 275, and a standing sprite with bottom 280 keys at 280.
// They differ by 5, which is not inside the band, so the guest is drawn first. Keys closer than 5
// fall back to centreX.
bool DrawsBefore(const TDepthKey& a, const TDepthKey& b) {
  const int keyA = a.bottom - (a.seatedGuest ? kSeatedGuestLift : 0);
  const int keyB = b.bottom - (b.seatedGuest ? kSeatedGuestLift : 0);
  if (std::abs(keyA - keyB) >= kDepthTieBand) return keyA < keyB;
  return a.centreX < b.centreX;
}

// The order of checks matters: the avoided type is tested before the 20 to 99 range. Example with
// neighbour type 3: target 23 gives -1, target 25 gives 1, target 5 gives 0, and target 120 gives
// 0 (outside the range).
int CheckSeatingTarget(int target, int neighbourType) {
  if (target == -1 || target == neighbourType) return 1;
  if (target == neighbourType + kAvoidTypeBase) return -1;
  if (target < kAvoidTypeBase || target > kLastTypeTarget) return 0;
  return 1;
}

int ItemForDesire(int desire) {
  switch (desire) {
    case kDesireGift:
      return kItemGift;
    case kDesireAppetizer:
      return kItemAppetizer;
    case kDesireDinner:
      return kItemDinner;
    case kDesireCake:
      return kItemCake;
    case kDesireMusic:
      return kItemSong;
    case kDesireDrink:
      return kItemDrink;
    default:
      return 0;
  }
}

// Excluding 0 stops a desire with no item (ItemForDesire gives 0) from matching an empty delivery.
bool ItemMatchesDesire(int desire, int itemKind) {
  // A gift goes to the couple and a song is played: neither is handed to the guest.
  return itemKind != kItemGift && itemKind != kItemSong && itemKind != 0 &&
         ItemForDesire(desire) == itemKind;
}

// Avoid-table values have 50 taken off so they share the table index of a plain table value.
// Example: 153 is avoid, index 103, table 3 when tableCount > 3. 25 is avoid, row 5 when rowCount
// > 5. `value` keeps the raw matchType.
TMatchPreference DecodeMatchType(int matchType, int rowCount, int tableCount) {
  TMatchPreference preference;
  if (matchType < 0) return preference;
  const bool avoid =
      (matchType >= kAvoidTypeBase && matchType <= kLastTypeTarget) || matchType >= kAvoidTableBase;
  const int index = matchType >= kAvoidTableBase ? matchType - (kAvoidTableBase - kTableBase)
                    : avoid                      ? matchType - kAvoidTypeBase
                                                 : matchType;
  preference.avoid = avoid;
  if (index >= kTableBase) {
    if (index - kTableBase < tableCount) {
      preference.value = matchType;
      preference.table = index - kTableBase;
      return preference;
    }
  } else if (index < rowCount) {
    preference.value = matchType;
    preference.row = index;
    return preference;
  }
  // A value that decodes to nothing must not leave `avoid` set on an empty preference.
  preference.avoid = false;
  DebugLog("DecodeMatchType: matchType %d names no guest type or table here; no preference",
           matchType);
  return preference;
}

// Example: tolerance 1 with bonus 0 gives 3.
int GuestPatience(int tolerance, int bonus) {
  return std::max(kMinPatience, tolerance + bonus);
}
