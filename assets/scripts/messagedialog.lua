-- A message the player reads and puts away, in the game's dialog box (dialogbox.lua). Its one
-- button, "ok", closes it; Enter presses it.
ReadFile("scripts/dialogbox.lua")
DialogBox{
  Button{
    name = "ok", label = "ui.dialog.ok", x = kCenter, y = 270, close = true, default = true,
    graphics = kDialogButtonImages, font = kDialogButtonFont,
  },
}
