// The fireworks that close a level: ten bursts of the venue's effect over the room and its
// full-screen effect, or the story's own at its last level. They play once per level.
#include "game/level/TGameLevel.h"

namespace {

constexpr int kBursts = 10;
constexpr int kBurstLeft = 100, kBurstSpreadX = 601;
constexpr int kBurstTop = 100, kBurstSpreadY = 401;
constexpr int kLastVenue = 5, kLastLevel = 10;

}  // namespace

void TGameLevel::PlayEndEffects() {
  if (mFlow.endEffectsPlayed) return;
  mFlow.endEffectsPlayed = true;
  const bool lastOfStory = mIdentity.venue == kLastVenue && mIdentity.level == kLastLevel;
  const TString burst = lastOfStory ? TString("fx/fx_end_of_game.lua")
                                    : TString::Format("fx/fx_end_of_level_%d.lua", mIdentity.venue);
  const TString fullScreen =
      lastOfStory ? TString("fx/fx_end_of_game_fullscreen.lua")
                  : TString::Format("fx/fx_end_of_level_%d_fullscreen.lua", mIdentity.venue);
  for (int i = 0; i < kBursts; ++i) {
    const int x = kBurstLeft + mRandom.Next() % kBurstSpreadX;
    const int y = kBurstTop + mRandom.Next() % kBurstSpreadY;
    const TVec2 at(static_cast<float>(x), static_cast<float>(y));
    StartEffect(burst, &at);
  }
  StartEffect(fullScreen, nullptr);
}
