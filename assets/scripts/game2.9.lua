-- The country barn, level 9: a busier barn. One table of six, one table of four and two tables of
-- two; 20 guests in threes, 13 s apart; two servers.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 2, level = 9,
  goals = { 3050, 5000 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(2, {
    count = 20, types = ALL_GUESTS,
    first = 1000, gap = 13000, group = 3, patience = 0.75,
    prefer = 2, preferences = { Likes(MALE04), DislikesTable(2), Likes(FEMALE03), LikesTable(0) },
    requests = { [MUSIC] = 25 },
  }),
  servers = 2,
}
