// Small parts the level's dialogs share: option buttons dressed with image layers, texts in a
// given style, string-table lookups, sound effects and the marks drawn under buttons. The
// window script they bind in, their children by name, the drawing bracket, the players'
// stored integers and the screen's size are the shell's, shared with the front-end screens.
// UI thread only.
#pragma once

#include <memory>

#include "game/shell/PlayerPrefs.h"
#include "game/shell/ScreenBinding.h"
#include "game/shell/ScreenChildren.h"
#include "game/shell/ScreenDrawing.h"
#include "game/shell/ScreenSize.h"
#include "game/shell/StringLookup.h"
#include "game/shell/TGameSettings.h"
#include "tvlib/core/TString.h"

class TButton;
class TPrefs;
class TSound;
class TText;
class TTexture;

// The scale of the dialogs' pictures (authored at 0.6 of their size on screen).
inline constexpr float kDialogScale = 1.6666666f;
// The order button of the choosing dialogs (upgrades, the planning), by its name in their
// window scripts.
inline constexpr char kOrderButton[] = "chooseok";

struct TTextStyle {
  const char* font;
  int size;
  float color[4];
  int flags;  // the text block's alignment
};

// Gives a radio button its looks: `image` on layers 0 and 2 (idle, highlighted), `pressed`
// on layers 1 and 3 (pressed, checked), each scaled by kDialogScale; layer 0 shows again.
void DressButton(TButton* button, const TString& image, const TString& pressed);
// Lays the text out anew in a box of the given size in `style`; false for an empty box.
bool SetStyledText(TText* text, const TString& content, int width, int height,
                   const TTextStyle& style);
// A sound effect kept in memory; null when it does not load.
std::shared_ptr<TSound> LoadEffect(const char* name);
// Plays the sound once when there is one.
void PlayOnce(const std::shared_ptr<TSound>& sound);

// The marks a dialog draws under its buttons, inside the 2-D drawing state while the dialog
// is drawn: each centred on a point of the screen, at kDialogScale.
class TMarkDrawing {
 public:
  void Draw(const std::shared_ptr<TTexture>& mark, float screenX, float screenY) const;

 private:
  TScreenDrawing mDrawing;
};
