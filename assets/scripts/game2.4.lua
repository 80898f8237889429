-- The country barn, level 4: guests who keep apart. One table of six, one table of four and two
-- tables of two; 16 guests in pairs, 11 s apart; two servers.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 2, level = 4,
  goals = { 2700, 6100 },
  tables = { { 6, 2 }, { 4, 2 } },
  guests = GuestsOf(2, {
    count = 16, types = MORE_GUESTS, patience = 1.2,
    first = 1000, gap = 11000,
    prefer = 2, preferences = { Dislikes(MALE01), Likes(FEMALE02), LikesTable(2) },
    requests = { [MUSIC] = 15 },
  }),
  servers = 2,
}

TutorialSteps = HintAfterNote("tutorial_dislikes")
