-- The city ballroom, level 10: the ballroom's finale. One table of eight, one table of four and one
-- table of two; 26 guests in threes, 10.5 s apart; two servers, 2 glasses of champagne, 4 timed
-- reseatings, 3 scripted problems.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 4, level = 10,
  goals = { 5700, 7650 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(4, {
    count = 26, types = FAMILY_GUESTS,
    first = 1000, gap = 10500, group = 3, patience = 0.85,
    prefer = 2, preferences = { Dislikes(MALE01), LikesTable(2), Likes(FEMALE03), DislikesTable(1) },
    requests = { [MUSIC] = 25, [RESEAT] = 15, [COFFEE] = 50, [TISSUE] = 50 },
  }),
  settings = {
    matchGameDelay = 50000, matchGameLength = 25000, cakeTipChance = 60,
    cakeTipDelay = 90000, speakerChance = 60,
  },
  servers = 2, moodBoosts = 2,
  reseatings = { 40000, 90000, 140000, 190000 },
  problems = {
    { "fx/fx_event_smoke.lua", 320, 270, 60000 },
    { "fx/fx_event_spill.lua", 420, 400, 120000 },
    { "fx/fx_event_quarrel.lua", 300, 300, 180000 },
  },
}
