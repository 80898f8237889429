-- The city ballroom, level 9: a busier ballroom. One table of eight, one table of four and one
-- table of two; 26 guests in threes, 11 s apart; two servers, 2 glasses of champagne, 3 timed
-- reseatings, 2 scripted problems.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 4, level = 9,
  goals = { 4900, 8250 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(4, {
    count = 26, types = FAMILY_GUESTS,
    first = 1000, gap = 11000, group = 3,
    prefer = 2, preferences = { LikesTable(1), Dislikes(FEMALE04), Likes(MALE02), LikesTable(0) },
    requests = { [MUSIC] = 25, [RESEAT] = 15, [COFFEE] = 50, [TISSUE] = 50 },
  }),
  settings = {
    matchGameDelay = 60000, matchGameLength = 25000, cakeTipChance = 50,
    cakeTipDelay = 100000, speakerChance = 50,
  },
  servers = 2, moodBoosts = 2,
  reseatings = { 40000, 100000, 160000 },
  problems = {
    { "fx/fx_event_spill.lua", 400, 400, 90000 },
    { "fx/fx_event_quarrel.lua", 300, 300, 160000 },
  },
}
