-- The seaside terrace, level 2: the crying aunt. Three tables of four and one table of two; 16
-- guests in pairs, 12 s apart; two servers, 1 glass of champagne.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 3, level = 2,
  goals = { 2850, 4150 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(3, {
    count = 16, types = { FEMALE01, MALE01, FEMALE02, MALE02, AUNT, FEMALE03, MALE03, FEMALE04 },
    first = 1000, gap = 12000,
    prefer = 3, preferences = { Likes(MALE01), LikesTable(1), Dislikes(FEMALE02) },
    requests = { [MUSIC] = 15, [TISSUE] = 50 },
  }),
  servers = 2, moodBoosts = 1,
}

TutorialSteps = HintOnRequest("WANT_TISSUE", "tutorial_aunt", "VELKA_EVENT_SOLVED", "AUNT_CRYING")
