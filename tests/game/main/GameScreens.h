// Where the game's screens have their buttons (centres, in the 800 x 600 frame, from the
// screens' layout scripts) and how each screen is told from a picture of the window: pixel
// probes of what must be on it. Shared by the walk through the game and the soak.
#pragma once

#include <cstdint>
#include <functional>

#include "tests/support/XGamePlayer.h"

struct TFramePoint {
  int x, y;
};

namespace screen {

// The main menu's panel (at 40,250): the big buttons 220 x 48, the small ones 160 x 40.
constexpr TFramePoint kStory{220, 308};
constexpr TFramePoint kEndless{220, 370};
constexpr TFramePoint kOptions{132, 424};
constexpr TFramePoint kHiscores{308, 424};
constexpr TFramePoint kCredits{132, 470};
constexpr TFramePoint kPlayers{308, 470};
constexpr TFramePoint kQuit{308, 520};
// The player choice: the first player's slot, a new player, OK.
constexpr TFramePoint kFirstPlayer{270, 160};
constexpr TFramePoint kNewPlayer{210, 428};
constexpr TFramePoint kChooseOk{400, 500};
// The name entry (its panel of 360 x 300 centred): OK.
constexpr TFramePoint kNameOk{340, 363};
// The venue map: the first level's dot, the play and back buttons.
constexpr TFramePoint kFirstDot{64, 490};
constexpr TFramePoint kPlay{655, 464};
constexpr TFramePoint kMapBack{655, 536};
// A level: its pause button at the lower left.
constexpr TFramePoint kPause{45, 575};
// The pause menu (its panel centred): resume, and leaving the level.
constexpr TFramePoint kResume{400, 260};
constexpr TFramePoint kQuitLevel{400, 386};
// The options: the effects volume's slider (rail 240 wide at 390,174, knob 24 wide), OK.
constexpr int kSliderLeft = 390, kSliderTravel = 240 - 24, kSfxSliderY = 188;
constexpr TFramePoint kOptionsOk{400, 464};
// The hiscores' and the credits' ways back.
constexpr TFramePoint kHiscoreBack{400, 573};
constexpr TFramePoint kCreditsBack{400, 530};

// The centre of the effects volume's knob for a volume of `value` (0 to 1).
inline TFramePoint SfxKnob(double value) {
  return {kSliderLeft + int(value * kSliderTravel) + 12, kSfxSliderY};
}

// What the last picture of `player` shows. The main menu: the gold faces of its two mode
// buttons.
inline bool IsMainMenu(const TXGamePlayer& player) {
  return IsGolden(player.PixelAt(130, 292)) && IsGolden(player.PixelAt(130, 356));
}
// The venue map: the first level's dot open (rose) and no menu panel.
inline bool IsVenueMap(const TXGamePlayer& player) {
  return IsRose(player.PixelAt(kFirstDot.x, kFirstDot.y)) && !IsGolden(player.PixelAt(130, 292));
}
// A level: its pause button at the lower left (gold) where the map has its hill.
inline bool IsLevel(const TXGamePlayer& player) {
  return IsGolden(player.PixelAt(60, 575)) && !IsRose(player.PixelAt(kFirstDot.x, kFirstDot.y));
}
// A level's opening page: cream where the map has the sea.
inline bool IsLevelIntro(const TXGamePlayer& player) {
  return IsLevel(player) && IsCream(player.PixelAt(250, 300));
}

// The pause menu: its gold resume button in the middle of the screen.
inline bool IsPauseMenu(const TXGamePlayer& player) {
  return IsGolden(player.PixelAt(330, 250)) && !IsMainMenu(player);
}
// A yes-or-no question: the rose ribbon (240 wide) at the top of its box (480 x 360), whose
// place depends on the screen that asks. `yes` gets the centre of its yes button.
inline bool FindQuestion(const TXGamePlayer& player, TFramePoint* yes = nullptr) {
  for (int y = 100; y < 200; y += 2) {
    int run = 0;
    for (int x = 0; x < 800; ++x) {
      run = IsRose(player.PixelAt(x, y)) ? run + 1 : 0;
      if (run < 200) continue;
      const int left = x - run + 1;
      int top = y;
      while (top > 0 && IsRose(player.PixelAt(left + 20, top - 1))) --top;
      if (yes) *yes = {left - 120 + 156, top - 6 + 286};
      return true;
    }
  }
  return false;
}
// The options: the gold OK button under the sliders.
inline bool IsOptions(const TXGamePlayer& player) {
  return IsGolden(player.PixelAt(310, 452)) && !IsMainMenu(player);
}
// The hiscores: the pale blue of the table panel on the left.
inline bool IsHiscores(const TXGamePlayer& player) {
  const uint32_t p = player.PixelAt(100, 300);
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return g > r + 16 && b > r + 16 && !IsMainMenu(player);
}
// The credits: the gold OK button below the scrolling names.
inline bool IsCredits(const TXGamePlayer& player) {
  return IsGolden(player.PixelAt(310, 520)) && !IsMainMenu(player);
}

}  // namespace screen
