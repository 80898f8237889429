-- The backyard garden, level 4: a third table. Three tables of four; 10 guests in pairs, 16 s
-- apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 4,
  goals = { 1400, 3750 },
  tables = { { 4, 4 }, { 4 } },
  guests = GuestsOf(1, {
    count = 10, types = GARDEN_GUESTS,
    first = 1000, gap = 16000,
  }),
  -- An answered wish gives back twice the garden's patience, as in 1.2.
  settings = { patienceBonusTime = 80000 },
}
