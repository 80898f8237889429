-- The country barn, level 2: song requests. Three tables of four and one table of two; 14 guests in
-- pairs, 12 s apart; two servers.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 2, level = 2,
  goals = { 2050, 3700 },
  tables = { { 4, 4 }, { 4, 2 } },
  guests = GuestsOf(2, {
    count = 14, types = MORE_GUESTS,
    first = 1000, gap = 12000,
    prefer = 3, preferences = { Likes(FEMALE01), LikesTable(0) },
    requests = { [MUSIC] = 15 },
  }),
  servers = 2,
}

local kMusicTable = { x = 700, y = 500 }
TutorialSteps = {
  start = { triggers = { { condition = "REQUEST_DESIRE", parameter = "WANT_MUSIC", next = "ASong" } } },
  -- A request left too long goes; the next one is pointed at instead.
  ASong = {
    action = function()
      HideArrows(); PlaceArrowEntity("GUEST"); TextBox(kHintX, kHintY, "tutorial_song", 0)
    end,
    triggers = {
      { condition = "ITEM_PICKEDUP", parameter = "BONUS_MUSIC", next = "ToTheDJ" },
      { condition = "REQUEST_DESIRE", parameter = "WANT_MUSIC", next = "ASong" },
    },
  },
  ToTheDJ = {
    action = function()
      HideArrows(); PlaceArrow(kMusicTable.x, kMusicTable.y)
      TextBox(kHintX, kHintY, "tutorial_song_dj", 0)
    end,
    triggers = { { condition = "ITEM_DELIVERED", parameter = "BONUS_MUSIC", next = "Done" } },
  },
  Done = { action = function() HideArrows(); HideTextBox() end },
}
