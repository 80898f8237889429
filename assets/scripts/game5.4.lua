-- The castle hall, level 4: knights and ladies. One table of eight, one table of four and one table
-- of two; 24 guests in threes, 11.5 s apart; two servers, 3 glasses of champagne, the wine table, 2
-- timed reseatings, 1 scripted problem.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 5, level = 4,
  goals = { 4850, 6900 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(5, {
    count = 24, types = FAMILY_GUESTS,
    first = 1000, gap = 11500, group = 3, patience = 0.95,
    prefer = 2, preferences = { Likes(MALE04), DislikesTable(0), Dislikes(FEMALE01), LikesTable(1) },
    requests = { [MUSIC] = 20, [DRINK] = 20, [RESEAT] = 10, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = { matchGameDelay = 80000, matchGameLength = 25000, blaster = 1, speakerChance = 50 },
  servers = 2, moodBoosts = 3, wineTable = true,
  reseatings = { 60000, 130000 },
  problems = { { "fx/fx_event_smoke.lua", 320, 270, 80000 } },
}
