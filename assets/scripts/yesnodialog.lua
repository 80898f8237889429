-- A question answered yes or no, in a box in the middle of the screen; gDialogTable.title
-- and gDialogTable.body hold its texts. Both buttons close the dialog, which answers the
-- name of the button pressed, "yes" or "no"; Enter presses "yes".
ReadFile("scripts/styles.lua")
-- The ink of every button label: cocoa on the gold and green buttons alike.
local buttonFont = { "fonts/arial.mvec", 20, kCocoa }
local buttonImages = { "buttons/btn_idle_long", "buttons/btn_down_long", "buttons/btn_hl_long" }
MakeDialog{
  Bitmap{
    name = "dialogbox", image = "backgrounds/longdialog", x = kCenter, y = kCenter,
    DialogTitle{ name = "title", label = "#" .. gDialogTable.title },
    Text{
      name = "body", label = "#" .. gDialogTable.body, x = kCenter, y = 110, w = 400, h = 120,
      font = { "fonts/arial.mvec", 22, Color(80, 60, 70) },
      flags = kHAlignCenter + kVAlignCenter,
    },
    Button{
      name = "yes", label = "ui.dialog.yes", x = 90, y = 270, close = true, default = true,
      graphics = buttonImages, font = buttonFont,
    },
    Button{
      name = "no", label = "ui.dialog.no", x = 258, y = 270, close = true,
      graphics = buttonImages, font = buttonFont,
    },
  },
}
