-- The backyard garden, level 9: a busier garden. Three tables of four and one table of two; 14
-- guests in pairs, 16.5 s apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 9,
  goals = { 2500, 5150 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(1, {
    count = 14, types = MORE_GUESTS,
    first = 1000, gap = 16500, patience = 2,
    prefer = 6, preferences = { Likes(MALE01), LikesTable(2), Likes(FEMALE02), LikesTable(1) },
  }),
  -- Twice the garden's patience, and an answered wish gives back twice the garden's: a player
  -- who decides every eight seconds keeps her fourteen guests; the pairs come farther apart
  -- than the patience alone would ask, so that the average player's combos do not grow with it.
  settings = { patienceBonusTime = 80000 },
}
