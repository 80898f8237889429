-- The country barn, level 6: guests in threes. One table of six, one table of four and two tables
-- of two; 21 guests in threes, 13 s apart, every second with a seating wish; two servers.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 2, level = 6,
  goals = { 2850, 5450 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(2, {
    count = 21, types = MORE_GUESTS,
    first = 1000, gap = 13000, group = 3,
    prefer = 2, preferences = { Likes(FEMALE01), DislikesTable(0), Dislikes(MALE03) },
    requests = { [MUSIC] = 20 },
  }),
  servers = 2,
}
