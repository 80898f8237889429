-- The backyard garden, level 1: tutorial: seating, gifts and every course. Two tables of four; 8
-- guests in pairs, 15 s apart.
ReadFile("scripts/levelkit.lua")

StoryLevel{
  map = 1, level = 1,
  goals = { 900, 2250 },
  tables = { { 4, 4 } },
  -- The level takes its guest list last entry first: of the first pair, the woman asks for
  -- a seat first, and the lesson's first hint speaks of her.
  guests = GuestsOf(1, {
    count = 8, types = { MALE01, FEMALE01, MALE02, FEMALE02 },
    first = 1000, gap = 15000,
  }),
  settings = { tutorial = { firststep = "start" } },
}

-- The lesson: the first pair is seated by hand, one guest's gift goes to the couple, every
-- course is served once under guidance, and Velka is sent to put out a fire at the chef's
-- table; the other guests wait until it is over.
local kChair = { x = 265, y = 242 }        -- beside the first chair of the red table
local kServer = { x = 655, y = 185 }       -- beside the first server
local kCoupleTable = { x = 465, y = 110 }  -- beside the couple's table
-- On the chef's table, over the second dish of a kind and pointing at the first.
local kAppetizers = { x = 560, y = 104 }
local kDinners = { x = 642, y = 118 }
local kCakes = { x = 736, y = 118 }
local kDishBin = { x = 755, y = 365 }
local kProblem = { x = 600, y = 160 }      -- beside the alert over the chef's table

TutorialSteps = {
  start = {
    action = function()
      PauseRequests(); PauseCook(); PauseWaitress(); PauseDishBin()
      PauseSeatingAfterDelay(2500)
    end,
    triggers = { { condition = "REQUEST_DESIRE", parameter = "WANT_SIT", next = "TakeAGuest" } },
  },
  TakeAGuest = {
    action = function()
      TextBox(kHintX, kHintY, "tutorial_seat", 0)
      PlaceArrowEntity("GUEST"); PlaceArrow(kChair.x, kChair.y)
      RestrictSeatingToSpecificChairNumber(0)
    end,
    triggers = {
      { condition = "GUEST_OVER_CHAIR", next = "DropTheGuest" },
      { condition = "IS_SEATED", next = "SeatTheOther" },
    },
  },
  DropTheGuest = {
    action = function()
      HideArrows(); PlaceArrow(kChair.x, kChair.y)
      TextBox(kHintX, kHintY, "tutorial_drop", 0)
    end,
    triggers = { { condition = "IS_SEATED", next = "SeatTheOther" } },
  },
  SeatTheOther = {
    action = function()
      HideArrows(); TurnOffRestrictedSeating()
      TextBox(kHintX, kHintY, "tutorial_seat_other", 0)
    end,
    triggers = { { condition = "IS_SEATED", next = "WaitForAGift" } },
  },
  WaitForAGift = {
    action = function()
      PauseSeating(); UnpauseRequests()
      TextBox(kHintX, kHintY, "tutorial_seated", 0)
    end,
    triggers = { { condition = "REQUEST_DESIRE", parameter = "WANT_GIFT", next = "PickAServer" } },
  },
  PickAServer = {
    action = function()
      UnpauseWaitress(); RestrictServerPickUpToGiftsOnly()
      PlaceArrow(kServer.x, kServer.y)
      TextBox(kHintX, kHintY, "tutorial_server", 0)
    end,
    triggers = { { condition = "WAITRESS_SELECTED", parameter = "SERVER", next = "FetchTheGift" } },
  },
  FetchTheGift = {
    action = function()
      HideArrows(); PlaceArrowEntity("GUEST")
      TextBox(kHintX, kHintY, "tutorial_gift", 0)
    end,
    triggers = { { condition = "ITEM_PICKEDUP", parameter = "BONUS_GIFT", next = "DeliverTheGift" } },
  },
  DeliverTheGift = {
    action = function()
      HideArrows(); PlaceArrow(kCoupleTable.x, kCoupleTable.y)
      TextBox(kHintX, kHintY, "tutorial_gift_table", 0)
    end,
    triggers = { { condition = "ITEM_DELIVERED", parameter = "BONUS_GIFT", next = "WaitForTheChef" } },
  },
  WaitForTheChef = {
    action = function()
      HideArrows(); PauseServerPickup(); UnpauseCook()
      TextBox(kHintX, kHintY, "tutorial_chef", 0)
    end,
    triggers = { { condition = "REQUEST_DESIRE", parameter = "WANT_APPETIZER", next = "FetchAnAppetizer" } },
  },
  FetchAnAppetizer = {
    action = function()
      RestrictServerPickUpToAppetizersOnly()
      PlaceArrow(kAppetizers.x, kAppetizers.y)
      TextBox(kHintX, kHintY, "tutorial_pickup_food", 0)
    end,
    triggers = { { condition = "ITEM_PICKEDUP", parameter = "BONUS_APPETIZER", next = "ServeTheAppetizer" } },
  },
  ServeTheAppetizer = {
    action = function()
      HideArrows()
      TextBox(kHintX, kHintY, "tutorial_serve", 0)
    end,
    triggers = { { condition = "ITEM_DELIVERED", parameter = "BONUS_APPETIZER", next = "TheDishBin" } },
  },
  TheDishBin = {
    action = function()
      ServerCanPickUpAnything(); UnpauseDishBin()
      PlaceArrow(kDishBin.x, kDishBin.y)
      TextBox(kHintX, kHintY, "tutorial_dishbin", 0)
    end,
    triggers = { { condition = "REQUEST_DESIRE", parameter = "WANT_DINNER", next = "FetchADinner" } },
  },
  FetchADinner = {
    action = function()
      HideArrows(); RestrictServerPickUpToDinnersOnly()
      PlaceArrow(kDinners.x, kDinners.y)
      TextBox(kHintX, kHintY, "tutorial_dinner", 0)
    end,
    triggers = { { condition = "ITEM_PICKEDUP", parameter = "BONUS_DINNER", next = "WaitForTheCake" } },
  },
  WaitForTheCake = {
    action = function()
      HideArrows(); ServerCanPickUpAnything()
      TextBox(kHintX, kHintY, "tutorial_wait_cake", 0)
    end,
    triggers = { { condition = "REQUEST_DESIRE", parameter = "WANT_CAKE", next = "FetchTheCake" } },
  },
  FetchTheCake = {
    action = function()
      RestrictServerPickUpToCakeOnly()
      PlaceArrow(kCakes.x, kCakes.y)
      TextBox(kHintX, kHintY, "tutorial_cake", 0)
    end,
    triggers = { { condition = "ITEM_PICKEDUP", parameter = "BONUS_CAKE", next = "VelkaHelps" } },
  },
  VelkaHelps = {
    action = function()
      HideArrows(); ServerCanPickUpAnything()
      StartBridesMaids()
      PlaceArrow(kProblem.x, kProblem.y)
      TextBox(kHintX, kHintY, "tutorial_velka_fix", 0)
    end,
    triggers = { { condition = "VELKA_EVENT_STARTED", parameter = "VELKA_ON_HER_WAY", next = "DoneWithTutorial" } },
  },
  DoneWithTutorial = {
    action = function()
      HideArrows(); ServerCanPickUpAnything(); UnpauseSeating()
      TextBox(kHintX, kHintY, "tutorial_done", 8000)
    end,
  },
}
