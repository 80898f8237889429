-- The backyard garden, level 9: a busier garden. Three tables of four and one table of two; 14
-- guests in pairs, 11.5 s apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 9,
  goals = { 3500, 5950 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(1, {
    count = 14, types = MORE_GUESTS,
    first = 1000, gap = 11500,
    prefer = 6, preferences = { Likes(MALE01), LikesTable(3), Likes(FEMALE02), LikesTable(1) },
  }),
}
