-- The castle hall, level 1: the wine table. One table of eight, one table of four and one table of
-- two; 20 guests in threes, 12 s apart; two servers, 3 glasses of champagne, the wine table.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 5, level = 1,
  goals = { 4100, 6250 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(5, {
    count = 20, types = FAMILY_GUESTS,
    first = 1000, gap = 12000, group = 3,
    prefer = 2, preferences = { Likes(FEMALE02), LikesTable(0), Dislikes(MALE01) },
    requests = { [MUSIC] = 15, [DRINK] = 20, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = { matchGameDelay = 90000, matchGameLength = 30000 },
  servers = 2, moodBoosts = 3, wineTable = true,
}

local kWineTable = { x = 760, y = 280 }
TutorialSteps = {
  start = { triggers = { { condition = "REQUEST_DESIRE", parameter = "WANT_DRINK", next = "Wine" } } },
  -- A wish for wine left too long goes, and the hint with it; the next one shows it again.
  Wine = {
    action = function()
      HideArrows(); PlaceArrow(kWineTable.x, kWineTable.y)
      TextBox(kHintX, kHintY, "tutorial_wine", 0)
    end,
    triggers = {
      { condition = "ITEM_DELIVERED", parameter = "BONUS_DRINK", next = "Done" },
      { condition = "REQUEST_DESIRE", parameter = "WANT_DRINK", next = "Wine" },
    },
  },
  Done = { action = function() HideArrows(); HideTextBox() end },
}
