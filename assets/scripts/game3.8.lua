-- The seaside terrace, level 8: trouble at every turn. One table of six, one table of four and two
-- tables of two; 20 guests in threes, 13.5 s apart; two servers, 2 glasses of champagne, 2 scripted
-- problems.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 3, level = 8,
  goals = { 4200, 6950 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(3, {
    count = 20, types = FAMILY_GUESTS,
    first = 1000, gap = 13500, group = 3,
    prefer = 2, preferences = { Likes(FEMALE01), DislikesTable(2), Dislikes(MALE04), LikesTable(0) },
    requests = { [MUSIC] = 20, [COFFEE] = 50, [TISSUE] = 50 },
  }),
  settings = { cakeTipChance = 50, cakeTipDelay = 100000, speakerChance = 40 },
  servers = 2, moodBoosts = 2,
  problems = {
    { "fx/fx_event_smoke.lua", 320, 270, 80000 },
    { "fx/fx_event_spill.lua", 430, 410, 140000 },
  },
}
