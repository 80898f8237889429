-- The country barn, level 1: a second server. Three tables of four and one table of two; 12 guests
-- in pairs, 12 s apart; two servers.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 2, level = 1,
  goals = { 1350, 2550 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(2, {
    count = 12, types = MORE_GUESTS,
    first = 1000, gap = 12000, patience = 0.6,
    prefer = 3, preferences = { Likes(MALE02), LikesTable(1) },
  }),
  servers = 2,
  -- The guests' patience is cut and each answered wish gives back little of it, so that a
  -- player who answers late loses guests here, where the second server otherwise lets every
  -- player score alike.
  settings = { patienceBonusTime = 20000 },
}

TutorialSteps = HintAfterNote("tutorial_two_servers")
