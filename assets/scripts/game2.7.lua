-- The country barn, level 7: a dance-hall crowd. One table of six, one table of four and two tables
-- of two; 18 guests in threes, 14 s apart; two servers.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 2, level = 7,
  goals = { 2800, 4850 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(2, {
    count = 18, types = MORE_GUESTS,
    first = 1000, gap = 14000, group = 3,
    prefer = 2, preferences = { Likes(MALE01), LikesTable(2), Dislikes(FEMALE02), LikesTable(1) },
    requests = { [MUSIC] = 20 },
  }),
  servers = 2,
}
