-- The hiscore screen: the "HiscoreWindow" over its background, with the table panel on the
-- left (ten rows of rank, member icon, name and score), the side panels on the right, the
-- game-mode and category choosers and the buttons. The window shows and hides its children
-- by its state and answers their commands; this script answers "moreinfo" (the information
-- page), "back" (closes the screen) and the privacy link. Run in the screen's modal window.
ReadFile("scripts/styles.lua")

local centred = kHAlignCenter + kVAlignCenter
-- Texts whose length the window does not know beforehand (names, modes, categories, notes).
local fitted = centred + kShrinkToFit
local screen = {
  name = "hiscore", x = 0, y = 0, w = kScreenWidth, h = kScreenHeight,
  DialogTitle{ name = "header", label = "highscoreheader", scale = kFullScreenDialog },
  -- Between the mode arrows (48 wide at 430 and 690).
  Text{
    name = "gamemode", label = "", x = 482, y = 100, w = 204, h = 24,
    font = { "fonts/arial.mvec", 22, kPlum }, flags = fitted,
  },
  Text{
    name = "server", label = "connectingtoserver", x = 475, y = 400, w = 258, h = 130,
    font = kLabelFont, flags = centred,
  },
  Text{
    name = "error", label = "", x = 475, y = 400, w = 258, h = 130,
    font = { "fonts/arial.mvec", 18, kRose }, flags = centred,
  },
  Button{ name = "gamemodeleft", x = 430, y = 79, graphics = kArrowLeft, scale = 1.5 },
  Button{ name = "gamemoderight", x = 690, y = 77, graphics = kArrowRight, scale = 1.5 },
  Button{
    name = "view", label = "viewglobal", x = 188, y = 501, graphics = kSecondButton,
    font = kButtonFont,
  },
  Button{
    name = "viewlocal", label = "viewlocal", x = 188, y = 501, graphics = kSecondButton,
    font = kButtonFont,
  },
  Button{
    name = "back", label = "back", x = kCenter, y = 553, graphics = kSecondButton,
    font = kButtonFont, close = true,
  },
  Button{
    name = "privacypolicy", x = 0, y = 0, w = 0, h = 0,
    command = function() LaunchPrivacyPolicy() end,
  },
}

local panel = {
  name = "leftpanel", image = "hiscore/global-hs-bb_large.png", x = 70, y = 150, w = 302,
}
for _, heading in ipairs({ { "local", "localhighscores" }, { "global", "globalhighscores" },
                           { "topplayers", "topplayers" } }) do
  table.insert(panel, Text{
    name = heading[1], label = heading[2], x = 16, y = 2, w = 302 - 32, h = 28,
    font = { "fonts/monotype_corsiva.mvec", 21, kPlum }, flags = fitted,
  })
end
for i = 1, 10 do
  local y = 62 + 25 * (i - 1)
  -- The rank, centred before the member icon (right-aligned, "10." could round a pixel past
  -- the box).
  table.insert(panel, Text{
    name = tostring(i), label = "#", x = 12, y = y, w = 32, h = 20,
    font = kRowFont, flags = centred,
  })
  table.insert(panel, Bitmap{ name = "p1_" .. i, image = "hiscore/p1icon.png", x = 46, y = y + 2 })
  -- The name and the score share the row without meeting, at any length.
  table.insert(panel, Text{
    name = "name" .. i, label = "#", x = 68, y = y, w = 166, h = 20,
    font = kRowFont, flags = kHAlignLeft + kVAlignCenter + kShrinkToFit,
  })
  table.insert(panel, Text{
    name = "score" .. i, label = "#", x = 236, y = y, w = 289 - 236, h = 20,
    font = kRowFont, flags = kHAlignRight + kVAlignCenter + kShrinkToFit,
  })
end
table.insert(screen, Bitmap(panel))

-- Width of the side panels' images; their texts keep 16 pixels from either side.
local sideWidth = 320
local sideText = sideWidth - 32
table.insert(screen, Bitmap{
  name = "rightpanelsmall", image = "hiscore/global-hs-bb_small.png", x = 470, y = 150,
  Text{
    name = "yourrank", label = "#", x = 16, y = 15, w = sideText, h = 30,
    font = kHeadingFont, flags = fitted,
  },
  Text{
    name = "congratulations", label = "congratshighscore", x = 16, y = 50, w = sideText,
    h = 80, font = kLabelFont, flags = fitted,
  },
  Text{
    name = "dnq", label = "scorednq", x = 16, y = 50, w = sideText, h = 80,
    font = kLabelFont, flags = fitted,
  },
  Text{
    name = "yourrankglobalinfo", label = "globalhighscoreinfo", x = 16, y = 55,
    w = sideText, h = 75, font = kNoteFont, flags = fitted,
  },
})
table.insert(screen, Bitmap{
  name = "rightpanel", image = "hiscore/local-hs-bb.png", x = 470, y = 150,
  Text{
    name = "info", label = "globalhighscoreinfo", x = 16, y = 55, w = sideText, h = 75,
    font = kNoteFont, flags = fitted,
  },
  Button{
    name = "moreinfo", label = "moreinfo", x = 80, y = 140, graphics = kSecondButton,
    font = kButtonFont, command = function() DoModal("scripts/hiscoreinfo.lua") end,
  },
  Text{
    name = "eligible", label = "eligible_no_astrix", x = 16, y = 200, w = sideText, h = 60,
    font = kNoteFont, flags = fitted,
  },
  Text{
    name = "highscoresasterisk", label = "#*", x = 10, y = 1000, w = 20, h = 20, font = kNoteFont,
  },
  Button{
    name = "submit", label = "submit", x = 80, y = 245, graphics = kSecondButton,
    font = kButtonFont,
  },
})

-- The category chooser, on the table panel under its heading: the category between its
-- arrows (32 wide at 92 and 318).
table.insert(screen, Text{
  name = "category", label = "#", x = 126, y = 180, w = 190, h = 32,
  font = kLabelFont, flags = fitted,
})
table.insert(screen, Button{ name = "categoryleft", x = 92, y = 180, graphics = kArrowLeft })
table.insert(screen, Button{ name = "categoryright", x = 318, y = 180, graphics = kArrowRight })
table.insert(screen, Button{ name = "scrollup", x = 404, y = 225, graphics = kArrowUp })
table.insert(screen, Button{ name = "scrolldown", x = 404, y = 430, graphics = kArrowDown })

MakeDialog{
  Bitmap{
    name = "hiscorescreen", image = "hiscore/hiscores_BG", x = 0, y = 0,
    HiscoreWindow(screen),
  },
}
UpdateWindow()
