-- The city ballroom, level 1: the lovesick pair. One table of six, one table of four and two tables
-- of two; 18 guests in threes, 13 s apart; two servers, 2 glasses of champagne.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 4, level = 1,
  goals = { 3000, 4400 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(4, {
    count = 18, types = FAMILY_GUESTS,
    first = 1000, gap = 13000, group = 3,
    prefer = 1, preferences = { Likes(MALE02), LikesTable(0), Dislikes(FEMALE03) },
    requests = { [MUSIC] = 20, [COFFEE] = 40, [TISSUE] = 40 },
  }),
  -- The first pair falls in love at 30 s, while chairs are still free for it to sit together.
  settings = { matchGameDelay = 30000, matchGameLength = 30000 },
  servers = 2, moodBoosts = 2,
}

TutorialSteps = {
  start = { triggers = { { condition = "REQUEST_DESIRE", parameter = "WANT_MATCH", next = "Lovesick" } } },
  -- A pair left unmatched parts; the arrows go to the next pair.
  Lovesick = {
    action = function()
      HideArrows(); PlaceArrowEntity("LOVESICK_MAN"); PlaceArrowEntity("LOVESICK_WOMAN")
      TextBox(kHintX, kHintY, "tutorial_lovesick", 0)
    end,
    triggers = {
      { condition = "VELKA_EVENT_SOLVED", parameter = "LOVESICK_PAIR", next = "Done" },
      { condition = "REQUEST_DESIRE", parameter = "WANT_MATCH", next = "Lovesick" },
    },
  },
  Done = { action = function() HideArrows(); HideTextBox() end },
}
