-- The seaside terrace, level 1: problems only Velka can fix; champagne. Three tables of four and
-- one table of two; 14 guests in pairs, 10 s apart; two servers, 1 glass of champagne.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 3, level = 1,
  goals = { 2350, 3550 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(3, {
    count = 14, types = ALL_GUESTS,
    first = 1000, gap = 10000,
    prefer = 3, preferences = { Likes(FEMALE04), LikesTable(0) },
    requests = { [MUSIC] = 15 },
  }),
  servers = 2, moodBoosts = 1,
}

local kProblem = { x = 600, y = 160 }         -- beside the alert over the chef's table
local kChampagne = { x = 100, y = 450 }       -- beside the champagne table
TutorialSteps = {
  start = { triggers = { { condition = "CLOSE_VELKA_TALK_BUBBLE", next = "AFire" } } },
  AFire = {
    action = function()
      StartBridesMaids()
      PlaceArrow(kProblem.x, kProblem.y)
      TextBox(kHintX, kHintY, "tutorial_problem", 0)
    end,
    triggers = { { condition = "VELKA_EVENT_STARTED", parameter = "VELKA_ON_HER_WAY", next = "OnHerWay" } },
  },
  OnHerWay = {
    action = function()
      HideArrows()
      TextBox(kHintX, kHintY, "tutorial_problem_fixing", 0)
    end,
    triggers = { { condition = "IS_SEATED", next = "Champagne" } },
  },
  Champagne = {
    action = function()
      PlaceArrow(kChampagne.x, kChampagne.y)
      TextBox(kHintX, kHintY, "tutorial_champagne", 0)
    end,
    triggers = { { condition = "MOOD_BOOST", next = "Done" } },
  },
  Done = { action = function() HideArrows(); HideTextBox() end },
}
