// The level display: its box and text.
#include "game/room/TLevelDisplay.h"

#include "game/room/WidgetText.h"

// The box is wide enough for the widest level, "Level: 5.10", on one line in this font.
void TLevelDisplay::Setup() {
  SetupText("Level: ", 92, 18, TTextBlock::kAlignCenter | TTextBlock::kAlignMiddle, kWidgetFont, 18,
            kWidgetInk);
}

void TLevelDisplay::SetLevel(int map, int level) {
  SetText(TString::Format("Level: %d.%d", map, level));
}
