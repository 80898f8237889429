-- The castle hall, level 7: a castle full of family. One table of eight, one table of four and one
-- table of two; 28 guests in threes, 11 s apart; two servers, 3 glasses of champagne, the wine
-- table, 3 timed reseatings, 2 scripted problems.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 5, level = 7,
  goals = { 5200, 7550 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(5, {
    count = 28, types = { FEMALE01, MALE01, FEMALE02, MALE02, FEMALE03, MALE03, FEMALE04, MALE04, UNCLE, AUNT, UNCLE, AUNT },
    first = 1000, gap = 11000, group = 3, patience = 0.9,
    prefer = 2, preferences = { Likes(FEMALE03), DislikesTable(2), Dislikes(MALE04), LikesTable(0) },
    requests = { [MUSIC] = 25, [DRINK] = 25, [RESEAT] = 15, [COFFEE] = 50, [TISSUE] = 50 },
  }),
  settings = {
    matchGameDelay = 60000, matchGameLength = 25000, blaster = 1,
    cakeTipChance = 60, cakeTipDelay = 90000, speakerChance = 50,
  },
  servers = 2, moodBoosts = 3, wineTable = true,
  reseatings = { 40000, 100000, 160000 },
  problems = {
    { "fx/fx_event_quarrel.lua", 300, 300, 80000 },
    { "fx/fx_event_smoke.lua", 320, 270, 160000 },
  },
}
