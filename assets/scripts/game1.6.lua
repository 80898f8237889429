-- The backyard garden, level 6: favourite tables. Three tables of four; 12 guests in pairs, 14 s
-- apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 6,
  goals = { 2200, 5250 },
  tables = { { 4, 4 }, { 4 } },
  guests = GuestsOf(1, {
    count = 12, types = GARDEN_GUESTS,
    first = 1000, gap = 14000, patience = 1.5,
    prefer = 6, preferences = { LikesTable(0), Likes(FEMALE02), LikesTable(1) },
  }),
  -- Half as patient again as the garden's guests, and an answered wish gives back twice the
  -- garden's patience: a player who decides every eight seconds keeps her twelve guests.
  settings = { patienceBonusTime = 80000 },
}
