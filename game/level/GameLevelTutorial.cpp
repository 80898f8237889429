// The level's side of the tutorial: the problem a tutorial step may raise on its own.
#include "game/level/TGameLevel.h"
#include "game/level/TVelkaEventList.h"

namespace {

constexpr const char* kChefTableFire = "fx/fx_chef_table_fire.lua";

}  // namespace

// The fight shows at the chef's table on the next tick, its balloon to the left of it.
void TGameLevel::StartBridesMaids() {
  mVelkaEvents.CreateEvent(kDynamicEventCode, 660, 155, 550, 150, 660, 155, kChefTableFire, 0);
}
