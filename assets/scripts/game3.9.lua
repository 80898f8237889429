-- The seaside terrace, level 9: a busier terrace. One table of six, one table of four and two
-- tables of two; 22 guests in threes, 13 s apart; two servers, 2 glasses of champagne, 2 scripted
-- problems.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 3, level = 9,
  goals = { 4400, 6700 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(3, {
    count = 22, types = FAMILY_GUESTS,
    first = 1000, gap = 13000, group = 3, patience = 0.9,
    prefer = 2, preferences = { Likes(MALE03), LikesTable(3), Dislikes(FEMALE04), DislikesTable(1) },
    requests = { [MUSIC] = 25, [COFFEE] = 50, [TISSUE] = 50 },
  }),
  settings = { cakeTipChance = 50, cakeTipDelay = 100000, speakerChance = 40 },
  servers = 2, moodBoosts = 2,
  problems = {
    { "fx/fx_event_wind.lua", 300, 300, 70000 },
    { "fx/fx_event_spill.lua", 420, 400, 130000 },
  },
}
