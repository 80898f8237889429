-- The city ballroom, level 8: the grand ball. One table of eight, one table of four and one table
-- of two; 24 guests in threes, 11 s apart; two servers, 2 glasses of champagne, 3 timed reseatings,
-- 2 scripted problems.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 4, level = 8,
  goals = { 4800, 7450 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(4, {
    count = 24, types = FAMILY_GUESTS,
    first = 1000, gap = 11000, group = 3, patience = 0.9,
    prefer = 2, preferences = { Dislikes(MALE03), LikesTable(2), Likes(FEMALE01), DislikesTable(0) },
    requests = { [MUSIC] = 25, [RESEAT] = 15, [COFFEE] = 50, [TISSUE] = 50 },
  }),
  settings = { matchGameDelay = 60000, matchGameLength = 25000, speakerChance = 50 },
  servers = 2, moodBoosts = 2,
  reseatings = { 50000, 110000, 170000 },
  problems = {
    { "fx/fx_event_smoke.lua", 320, 270, 70000 },
    { "fx/fx_event_quarrel.lua", 420, 320, 150000 },
  },
}
