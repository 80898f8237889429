-- The backyard garden, level 3: delivery combos. Two tables of four; 8 guests in pairs, 17 s
-- apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 3,
  goals = { 1000, 2450 },
  tables = { { 4, 4 } },
  guests = GuestsOf(1, {
    count = 8, types = GARDEN_GUESTS,
    first = 1000, gap = 17000,
  }),
  -- An answered wish gives back twice the garden's patience, as in 1.2.
  settings = { patienceBonusTime = 80000 },
}

TutorialSteps = HintAfterNote("tutorial_delivery_combo")
