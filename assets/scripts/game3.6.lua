-- The seaside terrace, level 6: two glasses of champagne. Three tables of four and one table of
-- two; 21 guests in threes, 14.5 s apart; two servers, 2 glasses of champagne, 1 scripted problem.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 3, level = 6,
  goals = { 3500, 5550 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(3, {
    count = 21, types = FAMILY_GUESTS,
    first = 1000, gap = 14500, group = 3,
    prefer = 2, preferences = { Likes(MALE01), DislikesTable(0), Likes(FEMALE04) },
    requests = { [MUSIC] = 20, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = { cakeTipChance = 40, cakeTipDelay = 120000 },
  servers = 2, moodBoosts = 2,
  problems = { { "fx/fx_event_smoke.lua", 300, 260, 90000 } },
}
