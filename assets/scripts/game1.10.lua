-- The backyard garden, level 10: the garden's finale. Three tables of four and one table of two; 14
-- guests in pairs, 16 s apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 10,
  goals = { 3250, 6250 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(1, {
    count = 14, types = MORE_GUESTS,
    first = 1000, gap = 16000, patience = 2,
    prefer = 3, preferences = { Likes(MALE03), LikesTable(2), Likes(FEMALE03), LikesTable(0) },
  }),
  -- Twice the garden's patience, and an answered wish gives back twice the garden's: a player
  -- who decides every eight seconds keeps her guests and ends the evening in time (fourteen
  -- guests ask about a hundred decisions); the pairs come farther apart, so that the average
  -- player's combos do not grow with the patience.
  settings = { patienceBonusTime = 80000 },
}
