-- The backyard garden, level 10: the garden's finale. Three tables of four and one table of two; 16
-- guests in pairs, 12.5 s apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 10,
  goals = { 3750, 5950 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(1, {
    count = 16, types = MORE_GUESTS,
    first = 1000, gap = 12500,
    prefer = 2, preferences = { Likes(MALE03), LikesTable(2), Likes(FEMALE03), LikesTable(0) },
  }),
}
