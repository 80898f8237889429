-- A tutorial for the tutorial tests, run after a level's script: each action appends the
-- step's name to `walked` and reads how many triggers it sees (`seen`), so that a test can
-- follow the steps the events lead through.
walked = {}
seen = {}
local function enter(name, more)
  return function()
    walked[table.getn(walked) + 1] = name
    seen[name] = CurrentTriggerCount and CurrentTriggerCount() or -1
    if more then more() end
  end
end
TutorialSteps = {
  start = {
    action = enter("start", function() PauseSeating(); TextBox(100, 120, "tutorialIntro", 0) end),
    triggers = {
      { condition = "REQUEST_DESIRE", parameter = "WANT_SIT", next = "Seat" },
      { condition = "REQUEST_DESIRE", parameter = "WANT_SIT", next = "NeverReached" },
    },
  },
  Seat = {
    action = enter("Seat", function() UnpauseSeating(); PlaceArrowEntity("VELKA") end),
    triggers = {
      { condition = "ITEM_DELIVERED", parameter = "BONUS_MATCH", next = "Delivered" },
      { condition = "GUEST_CLICKED", next = "Clicked" },
    },
  },
  Clicked = {
    action = enter("Clicked", function() error("a failing action") end),
    triggers = {
      { condition = "REQUEST_DESIRE", parameter = "WANT_RESIT", next = "Matched" },
    },
  },
  Matched = {
    action = enter("Matched", function() RestrictServerPickUpToGiftsOnly(); HideArrows() end),
    triggers = {
      { condition = "WAITRESS_SELECTED", parameter = "PLANNER", next = "Matched" },
      { condition = "CLOSE_VELKA_TALK_BUBBLE", next = "DoneWithTutorial" },
    },
  },
  DoneWithTutorial = { action = enter("DoneWithTutorial") },
}
