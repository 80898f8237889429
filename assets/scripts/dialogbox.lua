-- The box of the game's small dialogs, in the middle of the screen: gDialogTable.title over
-- gDialogTable.body, and the buttons a dialog script gives DialogBox. Read by each such
-- dialog script.
ReadFile("scripts/styles.lua")
-- The ink of every button label: cocoa on the gold and green buttons alike.
kDialogButtonFont = { "fonts/arial.mvec", 20, kCocoa }
kDialogButtonImages = { "buttons/btn_idle_long", "buttons/btn_down_long", "buttons/btn_hl_long" }

function DialogBox(buttons)
  local box = {
    name = "dialogbox", image = "backgrounds/longdialog", x = kCenter, y = kCenter,
    DialogTitle{ name = "title", label = "#" .. gDialogTable.title },
    Text{
      name = "body", label = "#" .. gDialogTable.body, x = kCenter, y = 110, w = 400, h = 120,
      font = { "fonts/arial.mvec", 22, Color(80, 60, 70) },
      flags = kHAlignCenter + kVAlignCenter,
    },
  }
  for i = 1, table.getn(buttons) do table.insert(box, buttons[i]) end
  MakeDialog{ Bitmap(box) }
end
