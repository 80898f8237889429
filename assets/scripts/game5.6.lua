-- The castle hall, level 6: the royal table. One table of eight, one table of four and one table of
-- two; 28 guests in threes, 11 s apart; two servers, 3 glasses of champagne, the wine table, 3
-- timed reseatings, 2 scripted problems.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 5, level = 6,
  goals = { 5350, 7850 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(5, {
    count = 28, types = FAMILY_GUESTS,
    first = 1000, gap = 11000, group = 3,
    prefer = 2, preferences = { Dislikes(FEMALE02), LikesTable(1), Likes(MALE01), DislikesTable(0) },
    requests = { [MUSIC] = 25, [DRINK] = 25, [RESEAT] = 15, [COFFEE] = 50, [TISSUE] = 50 },
  }),
  settings = { matchGameDelay = 70000, matchGameLength = 25000, blaster = 1, speakerChance = 50 },
  servers = 2, moodBoosts = 3, wineTable = true,
  reseatings = { 50000, 110000, 170000 },
  problems = {
    { "fx/fx_event_smoke.lua", 320, 270, 60000 },
    { "fx/fx_event_spill.lua", 430, 410, 130000 },
  },
}
