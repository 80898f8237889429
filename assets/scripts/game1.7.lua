-- The backyard garden, level 7: a fourth table. Three tables of four and one table of two; 12
-- guests in pairs, 13 s apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 7,
  goals = { 2150, 4200 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(1, {
    count = 12, types = GARDEN_GUESTS,
    first = 1000, gap = 13000, patience = 1.5,
    prefer = 6, preferences = { Likes(MALE02), LikesTable(2), Likes(FEMALE01) },
  }),
  -- Half as patient again as the garden's guests, and an answered wish gives back twice the
  -- garden's patience: a player who decides every eight seconds keeps her twelve guests.
  settings = { patienceBonusTime = 80000 },
}
