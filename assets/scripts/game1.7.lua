-- The backyard garden, level 7: a fourth table. Three tables of four and one table of two; 12
-- guests in pairs, 13 s apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 7,
  goals = { 2650, 4350 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(1, {
    count = 12, types = GARDEN_GUESTS,
    first = 1000, gap = 13000,
    prefer = 6, preferences = { Likes(MALE02), LikesTable(2), Likes(FEMALE01) },
  }),
}
