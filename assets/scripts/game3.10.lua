-- The seaside terrace, level 10: the terrace's finale. One table of six, one table of four and two
-- tables of two; 22 guests in threes, 12.5 s apart; two servers, 2 glasses of champagne, 3 scripted
-- problems.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 3, level = 10,
  goals = { 4850, 7200 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(3, {
    count = 22, types = FAMILY_GUESTS,
    first = 1000, gap = 12500, group = 3, patience = 0.9,
    prefer = 2, preferences = { Dislikes(MALE01), LikesTable(2), Likes(FEMALE02), LikesTable(0) },
    requests = { [MUSIC] = 25, [COFFEE] = 50, [TISSUE] = 50 },
  }),
  settings = { cakeTipChance = 60, cakeTipDelay = 90000, speakerChance = 50 },
  servers = 2, moodBoosts = 2,
  problems = {
    { "fx/fx_event_smoke.lua", 320, 270, 60000 },
    { "fx/fx_event_wind.lua", 420, 320, 120000 },
    { "fx/fx_event_spill.lua", 400, 410, 180000 },
  },
}
