-- The city ballroom, level 3: restless guests. One table of six, one table of four and two tables
-- of two; 20 guests in threes, 12.5 s apart; two servers, 2 glasses of champagne, 2 timed
-- reseatings.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 4, level = 3,
  goals = { 3950, 5900 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(4, {
    count = 20, types = FAMILY_GUESTS,
    first = 1000, gap = 12500, group = 3,
    prefer = 2, preferences = { Dislikes(FEMALE02), LikesTable(3), Likes(MALE01) },
    requests = { [MUSIC] = 20, [RESEAT] = 10, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = {
    matchGameDelay = 80000, matchGameLength = 30000, cakeTipChance = 40,
    cakeTipDelay = 120000,
  },
  servers = 2, moodBoosts = 2,
  reseatings = { 60000, 130000 },
}
