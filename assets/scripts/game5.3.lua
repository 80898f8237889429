-- The castle hall, level 3: a feast in the hall. One table of eight, one table of four and one
-- table of two; 24 guests in threes, 11.5 s apart; two servers, 3 glasses of champagne, the wine
-- table, 2 timed reseatings, 1 scripted problem.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 5, level = 3,
  goals = { 5000, 7200 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(5, {
    count = 24, types = FAMILY_GUESTS,
    first = 1000, gap = 11500, group = 3, patience = 0.95,
    prefer = 2, preferences = { Dislikes(MALE02), LikesTable(2), Likes(FEMALE01) },
    requests = { [MUSIC] = 20, [DRINK] = 20, [RESEAT] = 10, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = {
    matchGameDelay = 80000, matchGameLength = 30000, blaster = 1,
    cakeTipChance = 50, cakeTipDelay = 110000,
  },
  servers = 2, moodBoosts = 3, wineTable = true,
  reseatings = { 60000, 140000 },
  problems = { { "fx/fx_event_spill.lua", 420, 400, 100000 } },
}
