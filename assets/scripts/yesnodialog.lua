-- A question answered yes or no, in the game's dialog box (dialogbox.lua). Both buttons close
-- the dialog, which answers the name of the button pressed, "yes" or "no"; Enter presses "yes".
ReadFile("scripts/dialogbox.lua")
DialogBox{
  Button{
    name = "yes", label = "ui.dialog.yes", x = 90, y = 270, close = true, default = true,
    graphics = kDialogButtonImages, font = kDialogButtonFont,
  },
  Button{
    name = "no", label = "ui.dialog.no", x = 258, y = 270, close = true,
    graphics = kDialogButtonImages, font = kDialogButtonFont,
  },
}
