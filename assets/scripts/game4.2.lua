-- The city ballroom, level 2: guests who want to move. One table of six, one table of four and two
-- tables of two; 18 guests in threes, 13 s apart; two servers, 2 glasses of champagne, 1 timed
-- reseating.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 4, level = 2,
  goals = { 3300, 5050 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(4, {
    count = 18, types = FAMILY_GUESTS,
    first = 1000, gap = 13000, group = 3,
    prefer = 2, preferences = { LikesTable(1), Likes(FEMALE01), Dislikes(MALE04) },
    requests = { [MUSIC] = 20, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  settings = { matchGameDelay = 90000, matchGameLength = 30000 },
  servers = 2, moodBoosts = 2,
  -- The lesson's guest asks to move at 40 s of serving, while chairs are still free for it.
  reseatings = { 40000 },
}

TutorialSteps = HintOnRequest("WANT_RESIT", "tutorial_reseat", "IS_RESEATED", "")
