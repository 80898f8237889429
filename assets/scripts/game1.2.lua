-- The backyard garden, level 2: seating combos. Two tables of four; 8 guests in pairs, 18 s apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 2,
  goals = { 1000, 2450 },
  tables = { { 4, 4 } },
  guests = GuestsOf(1, {
    count = 8, types = GARDEN_GUESTS,
    first = 1000, gap = 18000,
  }),
  -- Each answered wish gives back twice the garden's patience: a new player who decides every
  -- eight seconds keeps her guests through the first reception after the lesson.
  settings = { patienceBonusTime = 80000 },
}

TutorialSteps = {
  start = { triggers = { { condition = "CLOSE_VELKA_TALK_BUBBLE", next = "ShowTheHint" } } },
  ShowTheHint = {
    action = function() TextBox(kHintX, kHintY, "tutorial_seating_combo", 0) end,
    triggers = { { condition = "REQUEST_DESIRE", parameter = "WANT_SIT", next = "Done" } },
  },
  Done = { action = function() HideTextBox() end },
}
