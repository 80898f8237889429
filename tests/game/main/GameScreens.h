// Where the game's screens have their buttons (centres, in the 800 x 600 frame, from the
// screens' layout scripts) and how each screen is told from a picture of the window: pixel
// probes of what must be on it. Shared by the walk through the game and the soak.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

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
// The venue map: the first dot of each venue (the layout's marker moved 10 px onto its dot),
// the first level's dot, the play and back buttons.
constexpr TFramePoint kFirstDotOf[] = {{64, 490}, {274, 470}, {354, 300}, {119, 260}, {234, 95}};
constexpr TFramePoint kFirstDot = kFirstDotOf[0];
constexpr TFramePoint kPlay{655, 464};
constexpr TFramePoint kMapBack{655, 536};
// The endless map's venue buttons, one below the other in the side panel.
inline TFramePoint EndlessVenueButton(int venue) {
  return {655, 260 + (venue - 1) * 54};
}
// A level's opening page: the button that opens the planning selection.
constexpr TFramePoint kLetsPlan{300, 556};
// The planning selection: the option of a row and column (1 to 3 each), and the order button
// that shows once every row has a pick.
inline TFramePoint PlanningOption(int row, int column) {
  return {238 + (column - 1) * 190, 141 + (row - 1) * 128};
}
constexpr TFramePoint kPlaceOrder{274, 507};
// A picked option has a green frame around it: its left edge 72 px left of the middle.
inline bool IsPicked(const TXGamePlayer& player, TFramePoint option) {
  const uint32_t p = player.PixelAt(option.x - 72, option.y);
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return g > r + 40 && g > b + 40;
}
// A selected dot of the venue map has a gold ring around it, 10 px out: most of eight points
// around the dot are gold.
inline bool IsDotSelected(const TXGamePlayer& player, TFramePoint dot) {
  constexpr TFramePoint kRing[] = {{10, 0}, {-10, 0}, {0, 10}, {0, -10},
                                   {7, 7},  {7, -7},  {-7, 7}, {-7, -7}};
  int gold = 0;
  for (const TFramePoint& at : kRing)
    gold += IsGolden(player.PixelAt(dot.x + at.x, dot.y + at.y)) ? 1 : 0;
  return gold >= 4;
}
// The first level's planning lesson beside its opening page: its golden button.
constexpr TFramePoint kLessonOk{590, 415};
// A level: its pause button at the lower left.
constexpr TFramePoint kPause{45, 575};
// The pause menu (its panel centred): resume, and leaving the level.
constexpr TFramePoint kResume{400, 260};
constexpr TFramePoint kQuitLevel{400, 386};
// The room of a reception: its tables stand in two rows (the level scripts list each row's
// tables by their chairs) from x 205, 20 px apart, each 22 px and 41 px a chair wide; a table
// of the second row that would stand on the dance floor (x 398 to 585) stands right of it.
// Their chairs are 40 px apart from 22 px into the table, the seats of the first row 231 to
// 283 high, of the second 393 to 445, each 34 wide. A seat's centre by row and left edge:
inline std::vector<TFramePoint> ChairSeats(const std::vector<std::vector<int>>& rows) {
  std::vector<TFramePoint> seats;
  for (size_t row = 0; row < rows.size() && row < 2; ++row) {
    int table = 205;
    for (const int chairs : rows[row]) {
      const int width = 22 + 41 * chairs;
      if (row == 1 && table < 585 && table + width > 398) table = 585;
      for (int chair = 0; chair < chairs; ++chair)
        seats.push_back({table + 22 + 40 * chair + 17, row == 0 ? 257 : 419});
      table += width + 20;
    }
  }
  return seats;
}
// Where guests wait to be seated, the middle of their bodies: the story's line, four to a
// rank, its front rank and the one behind it (moved 20 px right); the endless reception's five
// columns, 40 px apart, on the front rank.
inline std::vector<TFramePoint> WaitingSpots(bool endless) {
  std::vector<TFramePoint> spots;
  if (endless) {
    for (int column = 0; column < 5; ++column) spots.push_back({20 + 40 * column, 371});
  } else {
    for (int place = 0; place < 4; ++place) spots.push_back({32 + 40 * place, 371});
    for (int place = 0; place < 4; ++place) spots.push_back({52 + 40 * place, 293});
  }
  return spots;
}
// Whether two colours differ plainly (more than antialiasing or a tint would make).
inline bool Differ(uint32_t a, uint32_t b) {
  int sum = 0;
  for (int shift : {0, 8, 16}) sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
  return sum > 60;
}
// Whether most of the points of a box (w x h around `at`, every 4 px) differ between the last
// pictures of `player` and `before`: something stands there that was not there before.
inline bool Changed(const TXGamePlayer& player, const TXGamePlayer& before, TFramePoint at, int w,
                    int h) {
  int points = 0, changed = 0;
  for (int y = at.y - h / 2; y <= at.y + h / 2; y += 4) {
    for (int x = at.x - w / 2; x <= at.x + w / 2; x += 4) {
      ++points;
      changed += Differ(player.PixelAt(x, y), before.PixelAt(x, y)) ? 1 : 0;
    }
  }
  return changed * 2 > points;
}
// A guest stands at the waiting spot (in `player`'s picture, not in the empty room's).
inline bool GuestWaitsAt(const TXGamePlayer& player, const TXGamePlayer& emptyRoom,
                         TFramePoint at) {
  return Changed(player, emptyRoom, at, 16, 40);
}
// A guest sits on the seat: its head and shoulders above the seat's back, or its body over
// the back's cushion, a little right of the seat's middle, where the empty room shows the
// chair and the floor behind it.
inline bool GuestSitsOn(const TXGamePlayer& player, const TXGamePlayer& emptyRoom,
                        TFramePoint seat) {
  return Changed(player, emptyRoom, {seat.x + 9, seat.y - 30}, 12, 20) ||
         Changed(player, emptyRoom, {seat.x + 9, seat.y - 2}, 12, 16);
}

// The won page: its gold continue button under the scores, no pause button.
constexpr TFramePoint kWonContinue{445, 445};
inline bool IsWonPage(const TXGamePlayer& player) {
  return IsGolden(player.PixelAt(kWonContinue.x - 65, kWonContinue.y)) &&
         IsGolden(player.PixelAt(kWonContinue.x + 65, kWonContinue.y)) &&
         !IsGolden(player.PixelAt(60, 575));
}
// The upgrade choice: the first offer's button, and the order button that shows once an offer
// is picked (a picked offer has a green frame around it, its left edge 214 px left of the
// middle).
constexpr TFramePoint kFirstUpgrade{397, 200};
constexpr TFramePoint kUpgradeOrder{400, 496};
// The rose ribbon of its title and the pale face of its third offer, no pause button.
inline bool IsUpgradeChoice(const TXGamePlayer& player) {
  return IsRose(player.PixelAt(300, 18)) && IsCream(player.PixelAt(300, 440)) &&
         !IsGolden(player.PixelAt(60, 575));
}
inline bool ShowsTheUpgradeOrder(const TXGamePlayer& player) {
  const uint32_t frame = player.PixelAt(kFirstUpgrade.x - 214, kFirstUpgrade.y);
  const int r = (frame >> 16) & 0xFF, g = (frame >> 8) & 0xFF, b = frame & 0xFF;
  return IsUpgradeChoice(player) && g > r + 40 && g > b + 40 &&
         IsGolden(player.PixelAt(kUpgradeOrder.x - 70, kUpgradeOrder.y));
}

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
// The venue map: the sea in its upper left corner and the gold play button of the side
// panel, with the panel's cream above it where the endless map has its venue buttons.
inline bool IsVenueMap(const TXGamePlayer& player) {
  const uint32_t sea = player.PixelAt(40, 60);
  const int r = (sea >> 16) & 0xFF, g = (sea >> 8) & 0xFF, b = sea & 0xFF;
  return g > r + 30 && b > r + 30 && IsGolden(player.PixelAt(kPlay.x - 80, kPlay.y)) &&
         !IsGolden(player.PixelAt(kPlay.x - 80, kPlay.y - 54));
}
// A level: its pause button at the lower left (gold) where the map has its hill.
inline bool IsLevel(const TXGamePlayer& player) {
  return IsGolden(player.PixelAt(60, 575)) && !IsRose(player.PixelAt(kFirstDot.x, kFirstDot.y));
}
// A level's opening page: cream where the map has the sea.
inline bool IsLevelIntro(const TXGamePlayer& player) {
  return IsLevel(player) && IsCream(player.PixelAt(250, 300));
}

// A reception in play: a level without the rose planning button of its opening page (looked
// for left of the dance floor, which is rose in some rooms).
inline bool IsServing(const TXGamePlayer& player) {
  return IsLevel(player) && !IsRose(player.PixelAt(kLetsPlan.x - 50, kLetsPlan.y)) &&
         !IsRose(player.PixelAt(kLetsPlan.x + 70, kLetsPlan.y));
}
// The planning selection: the rose ribbon of its title over the whole screen, no pause button.
inline bool IsPlanningSelection(const TXGamePlayer& player) {
  return IsRose(player.PixelAt(300, 18)) && IsRose(player.PixelAt(500, 44)) &&
         !IsGolden(player.PixelAt(60, 575));
}
// The endless map: the gold buttons of the first and the fifth venue in its side panel.
inline bool IsEndlessMap(const TXGamePlayer& player) {
  const TFramePoint first = EndlessVenueButton(1), fifth = EndlessVenueButton(5);
  return IsGolden(player.PixelAt(first.x - 95, first.y)) &&
         IsGolden(player.PixelAt(fifth.x - 95, fifth.y)) && !IsMainMenu(player);
}

// The first level's opening page with its planning lesson, which hides the pause button
// until it closes: the lesson's golden button where the map has the sea, the page's cream.
inline bool IsPlanningLesson(const TXGamePlayer& player) {
  return IsGolden(player.PixelAt(kLessonOk.x, 408)) && IsCream(player.PixelAt(200, 300)) &&
         !IsRose(player.PixelAt(kFirstDot.x, kFirstDot.y));
}

// The pause menu: its gold resume button in the middle of the screen.
inline bool IsPauseMenu(const TXGamePlayer& player) {
  return IsGolden(player.PixelAt(330, 250)) && !IsMainMenu(player);
}
// A yes-or-no question: the rose ribbon (240 wide) at the top of its box (480 x 360). `yes`
// gets the centre of its yes button.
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
// The player choice with a player: the first player's slot (not the cream of the empty
// dialog) and the gold OK button below the slots.
inline bool ShowsThePlayerChoiceWithAPlayer(const TXGamePlayer& player) {
  return !IsCream(player.PixelAt(kFirstPlayer.x, kFirstPlayer.y)) &&
         IsGolden(player.PixelAt(kChooseOk.x - 70, kChooseOk.y)) && !IsMainMenu(player);
}
// Where FindQuestion puts the yes button of a question centred on the screen (its box
// 480 x 360 in the middle).
constexpr TFramePoint kCentredQuestionYes{323, 408};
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
// The local table's first row holds writing: dark pixels among its pale blue.
inline bool ShowsAFirstLocalScore(const TXGamePlayer& player) {
  int dark = 0;
  for (int y = 212; y <= 230; y += 2)
    for (int x = 84; x <= 356; x += 2) {
      const uint32_t p = player.PixelAt(x, y);
      dark += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300 ? 1 : 0;
    }
  return dark >= 20;
}
// The credits: the gold OK button below the scrolling names.
inline bool IsCredits(const TXGamePlayer& player) {
  return IsGolden(player.PixelAt(310, 520)) && !IsMainMenu(player);
}

}  // namespace screen
