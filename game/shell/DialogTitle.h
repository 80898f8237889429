// The one rule for a dialog's title, for the screens' scripts and the dialogs the level builds
// itself alike: the title stands on the rose ribbon at the top of the dialog backgrounds,
// between the ribbon's two hearts, in cream, in a font as high as the ribbon; a title longer
// than the room between the hearts is laid out smaller until it fits. The scripts reach it
// through DialogTitleStyle (styles.lua's DialogTitle builds its text from it).
#pragma once

#include "tvlib/ui/TTextBlock.h"

struct lua_State;

// The two ribbons of the 480 x 360 dialog backgrounds, each centred on its background: the
// long dialog's (also on the 800 x 600 pages drawn from it at five thirds, and on the level
// introduction's card) and the tall dialog's narrower one.
enum class TRibbon { kLong, kTall };

inline constexpr int kDialogBackgroundWidth = 480;
inline constexpr char kDialogTitleFont[] = "fonts/monotype_corsiva.mvec";
inline constexpr float kDialogTitleColour[4] = {1.0f, 246 / 255.0f, 233 / 255.0f, 1.0f};
inline constexpr int kDialogTitleFlags =
    TTextBlock::kAlignCenter | TTextBlock::kAlignMiddle | TTextBlock::kShrinkToFit;

// The title's box on a background drawn at `scale`, from the background's top left; its
// height is also the title's font size. Sizes are truncated to whole pixels, as windows take
// them.
struct TDialogTitleBox {
  int x = 0, y = 0, width = 0, height = 0;
};
TDialogTitleBox PlaceDialogTitle(TRibbon ribbon, float scale);
// The whole ribbon's box, hearts and outline included, on a background drawn at `scale`: what
// a page's pictures keep clear of.
TDialogTitleBox PlaceDialogRibbon(TRibbon ribbon, float scale);

// Makes DialogTitleStyle (ribbon "long" or "tall", scale) a global of the window script: it
// answers { y, w, h, font = { face, size, colour }, flags } for a text as wide as the
// background (x = kCenter).
void RegisterDialogTitleStyle(lua_State* L);
