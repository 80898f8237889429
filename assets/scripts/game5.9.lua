-- The castle hall, level 9: a packed hall. One table of eight, one table of four and one table of
-- two; 32 guests in threes, 10.5 s apart; two servers, 3 glasses of champagne, the wine table, 4
-- timed reseatings, 3 scripted problems.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 5, level = 9,
  goals = { 5500, 7750 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(5, {
    count = 32, types = FAMILY_GUESTS,
    first = 1000, gap = 10500, group = 3, patience = 0.9,
    prefer = 2, preferences = { LikesTable(0), Dislikes(FEMALE03), Likes(MALE02), DislikesTable(1) },
    requests = { [MUSIC] = 25, [DRINK] = 30, [RESEAT] = 15, [COFFEE] = 50, [TISSUE] = 50 },
  }),
  settings = {
    matchGameDelay = 50000, matchGameLength = 20000, blaster = 1,
    cakeTipChance = 60, cakeTipDelay = 80000, speakerChance = 60,
  },
  servers = 2, moodBoosts = 3, wineTable = true,
  reseatings = { 40000, 90000, 140000, 190000 },
  problems = {
    { "fx/fx_event_quarrel.lua", 300, 300, 60000 },
    { "fx/fx_event_spill.lua", 420, 400, 120000 },
    { "fx/fx_event_smoke.lua", 320, 270, 180000 },
  },
}
