-- The backyard garden, level 5: guests who like company. Three tables of four; 10 guests in pairs,
-- 15 s apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 5,
  goals = { 1400, 3000 },
  tables = { { 4, 4 }, { 4 } },
  guests = GuestsOf(1, {
    count = 10, types = GARDEN_GUESTS,
    first = 1000, gap = 15000,
    prefer = 4, preferences = { Likes(MALE01), Likes(FEMALE01) },
  }),
  -- An answered wish gives back twice the garden's patience, as in 1.2.
  settings = { patienceBonusTime = 80000 },
}

TutorialSteps = HintAfterNote("tutorial_preferences")
