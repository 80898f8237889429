-- The shared style of the game's screens: fonts, colours, dialog titles and button looks the
-- screen scripts build their own style tables over, and the characters the name edits
-- refuse. Read by each screen script before it builds its windows.

-- Characters a player name may not hold (typed ones are ignored).
kIllegalNameChars = "!@#$%^&*()><\\\"'[]{}|?/+=~`.,;:-"
-- Characters an online account name may not hold: as above, but "@", "$", "\", "+" and "."
-- are allowed there.
kIllegalAccountNameChars = "!#%^&*()><\"'[]{}|?/=~`,;:-"

-- Colours of the art direction.
kCocoa = Color(74, 52, 40)
kPlum = Color(122, 58, 96)
kRose = Color(217, 102, 122)
kNavy = Color(46, 74, 107)

kTitleFont = { "fonts/monotype_corsiva.mvec", 40, kPlum }
kHeadingFont = { "fonts/monotype_corsiva.mvec", 28, kPlum }
kLabelFont = { "fonts/arial.mvec", 18, kCocoa }
kNoteFont = { "fonts/arial.mvec", 16, kCocoa }
kRowFont = { "fonts/arial.mvec", 17, kCocoa }
kEditFont = { "fonts/arial.mvec", 18, kNavy }
kButtonFont = { "fonts/arial.mvec", 19, kCocoa }

-- The ribbons a dialog's title can stand on (DialogTitleStyle): the long dialog's (also drawn
-- over the whole screen, at kFullScreenDialog, and the 800 x 600 pages that copy it) and the
-- tall dialog's narrower one.
kLongRibbon = "long"
kTallRibbon = "tall"
kFullScreenDialog = kScreenWidth / 480

-- The title of a dialog, on the ribbon between its hearts, by the game's one rule for titles:
-- t.name and t.label as Text takes them; t.scale, the background's (1 when not given);
-- t.ribbon, kLongRibbon when not given. Its window must be as wide as the background, whose
-- ribbon stands in the middle.
function DialogTitle(t)
  local title = DialogTitleStyle(t.ribbon or kLongRibbon, t.scale or 1)
  return Text{
    name = t.name, label = t.label, x = kCenter, y = title.y, w = title.w, h = title.h,
    font = title.font, flags = title.flags,
  }
end

-- Button looks: idle, pressed, hovered.
kMainButton = { "images/menu/button_idle", "images/menu/button_down", "images/menu/button_hover" }
kSecondButton = { "images/menu/button2_idle", "images/menu/button2_down", "images/menu/button2_hover" }
kArrowLeft = { "images/menu/arrow_left_idle", "images/menu/arrow_left_down",
               "images/menu/arrow_left_hover" }
kArrowRight = { "images/menu/arrow_right_idle", "images/menu/arrow_right_down",
                "images/menu/arrow_right_hover" }
kArrowUp = { "images/menu/arrow_up_idle", "images/menu/arrow_up_down", "images/menu/arrow_up_hover" }
kArrowDown = { "images/menu/arrow_down_idle", "images/menu/arrow_down_down",
               "images/menu/arrow_down_hover" }
-- A check box: unchecked, checked, hovered unchecked, hovered checked.
kCheckBox = { "images/menu/checkbox", "images/menu/checkbox_checked", "images/menu/checkbox_hover",
              "images/menu/checkbox_checked" }
kClickSound = "audio/sfx/click.ogg"
