-- The first level's lesson on planning, beside its introduction page (on the right, clear of
-- the wishes it asks the player to read): what the couple's wishes are for and how the
-- planning screen pays them. "Got it" closes the lesson and gives the introduction back its
-- buttons.
ReadFile("scripts/styles.lua")
local kInk = Color(74, 52, 40)
local buttonImages = { "buttons/btn_idle_long", "buttons/btn_down_long", "buttons/btn_hl_long" }

MakeDialog{
  Bitmap{
    name = "planningtutorial", image = "backgrounds/talldialog", x = kCenter + 190, y = kCenter,
    DialogTitle{ name = "title", label = "planningTutorialTitle", ribbon = kTallRibbon },
    Text{
      name = "body", label = "planningTutorialText", x = kCenter, y = 80, w = 250, h = 190,
      font = { "fonts/arial.mvec", 18, kInk }, flags = kHAlignCenter + kVAlignCenter,
    },
    Button{
      name = "gotit", label = "planningTutorialOk", x = kCenter, y = 280, default = true,
      graphics = buttonImages, font = { "fonts/arial.mvec", 20, Color(0, 0, 0) },
      sound = "assets/audio/sfx/dialog_click.ogg",
      command = function() PopModal(); RevealPlanningButtons() end,
    },
  },
}
