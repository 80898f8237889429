-- The seaside terrace, level 3: the tipsy uncle. Three tables of four and one table of two; 16
-- guests in pairs, 11.5 s apart; two servers, 1 glass of champagne.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 3, level = 3,
  goals = { 3200, 5150 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(3, {
    count = 16, types = { FEMALE01, MALE01, FEMALE02, UNCLE, MALE02, FEMALE03, AUNT, MALE03 },
    first = 1000, gap = 11500,
    prefer = 3, preferences = { LikesTable(0), Likes(FEMALE03), Dislikes(MALE02) },
    requests = { [MUSIC] = 15, [COFFEE] = 50, [TISSUE] = 50 },
  }),
  servers = 2, moodBoosts = 1,
}

TutorialSteps = HintOnRequest("WANT_COFFEE", "tutorial_uncle", "VELKA_EVENT_SOLVED", "UNCLE_DRUNK")
