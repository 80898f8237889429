-- The country barn, level 3: a long table. One table of six, one table of four and two tables of
-- two; 14 guests in pairs, 11.5 s apart; two servers.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 2, level = 3,
  goals = { 2050, 3850 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(2, {
    count = 14, types = MORE_GUESTS,
    first = 1000, gap = 11500,
    prefer = 3, preferences = { LikesTable(0), Likes(MALE03), LikesTable(1) },
    requests = { [MUSIC] = 15 },
  }),
  servers = 2,
}
