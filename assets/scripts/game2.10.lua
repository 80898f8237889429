-- The country barn, level 10: the barn's finale. One table of six, one table of four and two tables
-- of two; 20 guests in threes, 12.5 s apart; two servers.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 2, level = 10,
  goals = { 3150, 4700 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(2, {
    count = 20, types = ALL_GUESTS,
    first = 1000, gap = 12500, group = 3, patience = 0.75,
    prefer = 2, preferences = { Dislikes(FEMALE01), LikesTable(1), Likes(MALE02), LikesTable(3) },
    requests = { [MUSIC] = 25 },
  }),
  servers = 2,
}
