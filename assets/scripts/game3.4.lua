-- The seaside terrace, level 4: the wobbly cake. Three tables of four and one table of two; 16
-- guests in pairs, 11.5 s apart; two servers, 1 glass of champagne.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 3, level = 4,
  goals = { 3150, 4550 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(3, {
    count = 16, types = { FEMALE01, MALE01, FEMALE04, UNCLE, MALE04, FEMALE03, AUNT, MALE03 },
    first = 1000, gap = 11500,
    prefer = 3, preferences = { Likes(MALE04), LikesTable(2), Dislikes(FEMALE01) },
    requests = { [MUSIC] = 15, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = { cakeTipChance = 60, cakeTipDelay = 90000 },
  servers = 2, moodBoosts = 1,
}
