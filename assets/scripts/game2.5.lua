-- The country barn, level 5: a fuller barn. One table of six, one table of four and two tables of
-- two; 16 guests in pairs, 11 s apart; two servers.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 2, level = 5,
  goals = { 2750, 6100 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(2, {
    count = 16, types = MORE_GUESTS, patience = 1.2,
    first = 1000, gap = 11000,
    prefer = 3, preferences = { Dislikes(FEMALE03), LikesTable(0), Likes(MALE02), DislikesTable(1) },
    requests = { [MUSIC] = 20 },
  }),
  servers = 2,
}
