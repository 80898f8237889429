-- The castle hall, level 10: the wedding of the year. One table of eight, one table of four and one
-- table of two; 32 guests in threes, 10 s apart; two servers, 3 glasses of champagne, the wine
-- table, 5 timed reseatings, 4 scripted problems.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 5, level = 10,
  goals = { 5350, 7800 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(5, {
    count = 32, types = FAMILY_GUESTS,
    first = 1000, gap = 10000, group = 3,
    prefer = 2, preferences = { Dislikes(MALE04), LikesTable(1), Likes(FEMALE01), DislikesTable(0) },
    requests = { [MUSIC] = 30, [DRINK] = 30, [RESEAT] = 20, [COFFEE] = 50, [TISSUE] = 50 },
  }),
  settings = {
    matchGameDelay = 45000, matchGameLength = 20000, blaster = 1,
    cakeTipChance = 70, cakeTipDelay = 70000, speakerChance = 70,
  },
  servers = 2, moodBoosts = 3, wineTable = true,
  reseatings = { 30000, 80000, 130000, 180000, 230000 },
  problems = {
    { "fx/fx_event_smoke.lua", 320, 270, 50000 },
    { "fx/fx_event_spill.lua", 420, 400, 110000 },
    { "fx/fx_event_quarrel.lua", 300, 300, 170000 },
    { "fx/fx_event_spill.lua", 400, 410, 230000 },
  },
}
