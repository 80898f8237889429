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
kCream = Color(255, 246, 233)
kRose = Color(217, 102, 122)
kNavy = Color(46, 74, 107)

kTitleFont = { "fonts/monotype_corsiva.mvec", 40, kPlum }
kHeadingFont = { "fonts/monotype_corsiva.mvec", 28, kPlum }
kLabelFont = { "fonts/arial.mvec", 18, kCocoa }
kNoteFont = { "fonts/arial.mvec", 16, kCocoa }
kRowFont = { "fonts/arial.mvec", 17, kCocoa }
kEditFont = { "fonts/arial.mvec", 18, kNavy }
kButtonFont = { "fonts/arial.mvec", 19, kCocoa }

-- A dialog's title stands on the ribbon at the top of its background, between the ribbon's
-- two hearts, in cream on the rose; a title longer than that room is drawn smaller. The rooms
-- in pixels of the 480 x 360 backgrounds, the ribbon centred: the long dialog's (also drawn
-- over the whole screen, at kFullScreenDialog, and the 800 x 600 pages that copy it) and the
-- tall dialog's narrower one.
kLongRibbon = { w = 172, y = 10, h = 17 }
kTallRibbon = { w = 100, y = 10, h = 17 }
kFullScreenDialog = 800 / 480

-- The title of a dialog: t.name and t.label as Text takes them; t.scale, the background's
-- (1 when not given); t.ribbon, kLongRibbon when not given. Its window must be as wide as the
-- background, whose ribbon stands in the middle.
function DialogTitle(t)
  local ribbon = t.ribbon or kLongRibbon
  local scale = t.scale or 1
  -- Sizes come out fractional at the full-screen scale: the windows take whole pixels.
  local height = ribbon.h * scale
  return Text{
    name = t.name, label = t.label, x = kCenter, y = ribbon.y * scale,
    w = ribbon.w * scale, h = height,
    font = { "fonts/monotype_corsiva.mvec", height, kCream },
    flags = kHAlignCenter + kVAlignCenter + kShrinkToFit,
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
