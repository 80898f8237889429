-- The city ballroom, level 6: long tables, short tempers. One table of eight, one table of four and
-- one table of two; 22 guests in threes, 12 s apart; two servers, 2 glasses of champagne, 2 timed
-- reseatings, 1 scripted problem.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 4, level = 6,
  goals = { 4400, 7400 },
  tables = { { 8 }, { 4, 2 } },
  guests = GuestsOf(4, {
    count = 22, types = FAMILY_GUESTS,
    first = 1000, gap = 12000, group = 3, patience = 0.95,
    prefer = 2, preferences = { LikesTable(0), Dislikes(MALE01), Likes(FEMALE02), DislikesTable(2) },
    requests = { [MUSIC] = 25, [RESEAT] = 10, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = { matchGameDelay = 70000, matchGameLength = 25000, speakerChance = 50 },
  servers = 2, moodBoosts = 2,
  reseatings = { 60000, 120000 },
  problems = { { "fx/fx_event_quarrel.lua", 300, 300, 80000 } },
}
