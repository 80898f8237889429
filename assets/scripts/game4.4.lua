-- The city ballroom, level 4: a fuller ballroom. One table of six, one table of four and two tables
-- of two; 20 guests in threes, 12.5 s apart; two servers, 2 glasses of champagne, 2 timed
-- reseatings, 1 scripted problem.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 4, level = 4,
  goals = { 4050, 6100 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(4, {
    count = 20, types = FAMILY_GUESTS,
    first = 1000, gap = 12500, group = 3,
    prefer = 2, preferences = { Likes(FEMALE04), DislikesTable(0), Dislikes(MALE02), LikesTable(2) },
    requests = { [MUSIC] = 20, [RESEAT] = 10, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = { matchGameDelay = 80000, matchGameLength = 30000, speakerChance = 40 },
  servers = 2, moodBoosts = 2,
  reseatings = { 60000, 120000 },
  problems = { { "fx/fx_event_spill.lua", 400, 400, 90000 } },
}
