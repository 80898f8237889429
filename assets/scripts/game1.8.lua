-- The backyard garden, level 8: new faces. Three tables of four and one table of two; 12 guests in
-- pairs, 12.5 s apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 8,
  goals = { 2200, 5000 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(1, {
    count = 12, types = MORE_GUESTS,
    first = 1000, gap = 12500, patience = 1.5,
    prefer = 6, preferences = { Likes(FEMALE03), LikesTable(0), Likes(MALE03) },
  }),
  -- Half as patient again as the garden's guests, and an answered wish gives back twice the
  -- garden's patience: a player who decides every eight seconds keeps her twelve guests.
  settings = { patienceBonusTime = 80000 },
}
