-- The seaside terrace, level 5: a spill on the terrace. Three tables of four and one table of two;
-- 18 guests in pairs, 11 s apart; two servers, 1 glass of champagne, 1 scripted problem.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 3, level = 5,
  goals = { 3600, 4950 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(3, {
    count = 18, types = { FEMALE01, MALE01, FEMALE02, MALE02, FEMALE03, MALE03, FEMALE04, MALE04, AUNT },
    first = 1000, gap = 11000,
    prefer = 3, preferences = { LikesTable(3), Likes(FEMALE02), Dislikes(MALE03) },
    requests = { [MUSIC] = 20, [TISSUE] = 40 },
  }),
  servers = 2, moodBoosts = 1,
  problems = { { "fx/fx_event_spill.lua", 420, 400, 70000 } },
}
