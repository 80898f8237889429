-- The city ballroom, level 5: two pairs in love. One table of six, one table of four and two tables
-- of two; 22 guests in threes, 12 s apart; two servers, 2 glasses of champagne, 3 timed reseatings,
-- 1 scripted problem.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 4, level = 5,
  goals = { 4050, 6000 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(4, {
    count = 22, types = FAMILY_GUESTS,
    first = 1000, gap = 12000, group = 3,
    prefer = 2, preferences = { Dislikes(FEMALE01), LikesTable(1), Likes(MALE03) },
    requests = { [MUSIC] = 20, [RESEAT] = 10, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = {
    matchGameDelay = 60000, matchGameLength = 25000, cakeTipChance = 40,
    cakeTipDelay = 110000,
  },
  servers = 2, moodBoosts = 2,
  reseatings = { 50000, 110000, 170000 },
  problems = { { "fx/fx_event_smoke.lua", 310, 270, 100000 } },
}
