-- A story level for the heroine's guest problems: venue 3, level 3, a table of two chairs, a
-- crying aunt and a tipsy uncle who come at once and, after their gift, surely ask for a
-- tissue and for coffee, and a tutorial whose steps follow the problems the heroine solves.
basicSetting = {
  waitressSpeed1 = 300, waitressSpeed2 = 350, waitressSpeed3 = 400,
  velkaSpeed1 = 200, velkaSpeed2 = 300, velkaSpeed3 = 400,
}
levelSetting = {
  map = 3, level = 3, passScore = 5000, highScore = 9000, lastRequest = 4,
  waitressMaxQueue = 6, chair_image = "images/table/chair", speakerChance = 0,
  maxCoupleHappiness = 100000, tissueRequestTime = 15000, coffeeRequestTime = 12000,
}
local types = { "female01", "female02", "female03", "female04", "male01", "male02", "male03",
                "male04", "uncle", "aunt" }
local moods = { "idle", "impatient", "eating", "dance", "happy", "seated", "upset", "problem" }
charImg = {}
for t = 1, 10 do
  local row = {}
  for m = 1, (t >= 9) and 8 or 7 do
    row[m] = "images/character/guests/" .. types[t] .. "_" .. moods[m] .. ".xml"
  end
  charImg[t] = row
end
guestHighlightImages = { "images/character/guests/highlight_female01" }
numServers = 1
gameObject = {
  availableTables = {
    { tableID = 1, numChairs = 2, x = 300, y = 250, tableImage = "images/table/table2",
      markImage = "images/table/mark_red", color = "Red" },
  },
  guestList = {
    { type = 9, tolerance = 60000, waitBeforeSit = 20, waitBeforeAppetizer = 200,
      percentRequestTissue = 100 },
    { type = 8, tolerance = 60000, waitBeforeSit = 20, waitBeforeAppetizer = 200,
      percentRequestCoffee = 100 },
  },
}
TutorialSteps = {
  start = { action = function() end, triggers = {
    { condition = "VELKA_EVENT_SOLVED", parameter = "AUNT_CRYING", next = "AuntComforted" },
    { condition = "VELKA_EVENT_SOLVED", parameter = "UNCLE_DRUNK", next = "UncleSobered" },
  } },
  AuntComforted = { action = function() end, triggers = {
    { condition = "VELKA_EVENT_SOLVED", parameter = "UNCLE_DRUNK", next = "BothSolved" },
  } },
  UncleSobered = { action = function() end, triggers = {
    { condition = "VELKA_EVENT_SOLVED", parameter = "AUNT_CRYING", next = "BothSolved" },
  } },
}

MakeDialog{
  GameWindow{ name = "GameWindow", x = 0, y = 0, w = 800, h = 600 },
}
