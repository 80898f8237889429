-- The castle hall, level 2: velka's boost meter. One table of eight, one table of four and one
-- table of two; 22 guests in threes, 12 s apart; two servers, 3 glasses of champagne, the wine
-- table, 1 timed reseating.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 5, level = 2,
  goals = { 4300, 6350 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(5, {
    count = 22, types = FAMILY_GUESTS,
    first = 1000, gap = 12000, group = 3,
    prefer = 2, preferences = { LikesTable(1), Likes(MALE03), Dislikes(FEMALE04) },
    requests = { [MUSIC] = 15, [DRINK] = 20, [RESEAT] = 10, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = { matchGameDelay = 90000, matchGameLength = 30000, blaster = 1 },
  servers = 2, moodBoosts = 3, wineTable = true,
  reseatings = { 70000 },
}

-- The meter stands at (140, 470), 120 x 30: the arrow points at its right end, and the text box
-- stands right of both. Text and arrow stay until the first appetizer is served, long enough
-- to be read.
local kBoostMeter = { x = 262, y = 471 }
local kBoostHintX = 310
TutorialSteps = {
  start = { triggers = { { condition = "CLOSE_VELKA_TALK_BUBBLE", next = "BoostMeter" } } },
  BoostMeter = {
    action = function()
      PlaceArrow(kBoostMeter.x, kBoostMeter.y)
      TextBox(kBoostHintX, kHintY, "tutorial_boost_meter", 0)
    end,
    triggers = { { condition = "ITEM_DELIVERED", parameter = "BONUS_APPETIZER", next = "Done" } },
  },
  Done = { action = function() HideArrows(); HideTextBox() end },
}
