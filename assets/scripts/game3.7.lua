-- The seaside terrace, level 7: the speaker acts up. One table of six, one table of four and two
-- tables of two; 20 guests in threes, 14 s apart; two servers, 2 glasses of champagne, 2 scripted
-- problems.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 3, level = 7,
  goals = { 3900, 5950 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(3, {
    count = 20, types = FAMILY_GUESTS,
    first = 1000, gap = 14000, group = 3,
    prefer = 2, preferences = { Dislikes(FEMALE03), LikesTable(1), Likes(MALE02) },
    requests = { [MUSIC] = 20, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = { speakerChance = 40 },
  servers = 2, moodBoosts = 2,
  problems = {
    { "fx/fx_event_spill.lua", 400, 400, 60000 },
    { "fx/fx_event_wind.lua", 300, 300, 150000 },
  },
}
