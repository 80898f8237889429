-- The privacy text, shown inside the game when it may not open a web page (anonymous play).
-- The game runs this layout in a modal screen of its own, from whatever script asked for
-- it, so it only builds the screen: its button closes it again.
ReadFile("scripts/styles.lua")
MakeDialog{
  Bitmap{
    name = "dialogbox", image = "backgrounds/longdialog", x = kCenter, y = kCenter,
    DialogTitle{ name = "title", label = "ui.privacy.title" },
    Text{
      name = "body", label = "ui.privacy.text", x = kCenter, y = 100, w = 420, h = 150,
      font = { "fonts/arial.mvec", 18, Color(80, 60, 70) },
      flags = kHAlignCenter + kVAlignCenter,
    },
    Button{
      name = "ok", label = "ui.dialog.ok", x = kCenter, y = 270, close = true, default = true,
      graphics = { "buttons/btn_idle_long", "buttons/btn_down_long", "buttons/btn_hl_long" },
      font = { "fonts/arial.mvec", 20, kCocoa },
    },
  },
}
UpdateWindow()
