-- The country barn, level 1: a second server. Three tables of four and one table of two; 12 guests
-- in pairs, 12 s apart; two servers.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 2, level = 1,
  goals = { 1400, 2700 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(2, {
    count = 12, types = MORE_GUESTS,
    first = 1000, gap = 12000,
    prefer = 3, preferences = { Likes(MALE02), LikesTable(1) },
  }),
  servers = 2,
}

TutorialSteps = HintAfterNote("tutorial_two_servers")
