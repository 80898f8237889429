-- The castle hall, level 5: the banquet. One table of eight, one table of four and one table of
-- two; 26 guests in threes, 11 s apart; two servers, 3 glasses of champagne, the wine table, 3
-- timed reseatings, 2 scripted problems.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 5, level = 5,
  goals = { 4950, 6950 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(5, {
    count = 26, types = FAMILY_GUESTS,
    first = 1000, gap = 11000, group = 3, patience = 0.9,
    prefer = 2, preferences = { LikesTable(0), Dislikes(MALE03), Likes(FEMALE04) },
    requests = { [MUSIC] = 20, [DRINK] = 25, [RESEAT] = 10, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = {
    matchGameDelay = 70000, matchGameLength = 25000, blaster = 1,
    cakeTipChance = 50, cakeTipDelay = 100000,
  },
  servers = 2, moodBoosts = 3, wineTable = true,
  reseatings = { 50000, 110000, 170000 },
  problems = {
    { "fx/fx_event_quarrel.lua", 300, 300, 70000 },
    { "fx/fx_event_spill.lua", 420, 400, 150000 },
  },
}
