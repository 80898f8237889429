-- The country barn, level 8: everyone wants a song. One table of six, one table of four and two
-- tables of two; 21 guests in threes, 13.5 s apart; two servers.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 2, level = 8,
  goals = { 3000, 5600 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(2, {
    count = 21, types = ALL_GUESTS,
    first = 1000, gap = 13500, group = 3,
    prefer = 2, preferences = { Likes(FEMALE04), LikesTable(3), Dislikes(MALE04) },
    requests = { [MUSIC] = 25 },
  }),
  servers = 2,
}
