-- The city ballroom, level 7: a waltz of reseatings. One table of eight, one table of four and one
-- table of two; 24 guests in threes, 11.5 s apart; two servers, 2 glasses of champagne, 3 timed
-- reseatings, 1 scripted problem.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 4, level = 7,
  goals = { 4300, 6000 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(4, {
    count = 24, types = FAMILY_GUESTS,
    first = 1000, gap = 11500, group = 3, patience = 0.95,
    prefer = 2, preferences = { Likes(MALE04), LikesTable(1), Dislikes(FEMALE03) },
    requests = { [MUSIC] = 25, [RESEAT] = 15, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = {
    matchGameDelay = 70000, matchGameLength = 25000, cakeTipChance = 50,
    cakeTipDelay = 100000,
  },
  servers = 2, moodBoosts = 2,
  reseatings = { 45000, 100000, 155000 },
  problems = { { "fx/fx_event_spill.lua", 430, 410, 120000 } },
}
