-- A small endless reception for the level's tests: venue 1, groups of two every 11 s (the
-- first after 1 s) that shrink by 0.5 s a goal, a first goal of 30, every guest a type 3
-- guest, a couple whose happiness runs out in 1.5 s, and the "upgrade" button inside the
-- level window.
basicSetting = {
  waitressSpeed1 = 300, waitressSpeed2 = 350, waitressSpeed3 = 400,
  velkaSpeed1 = 200, velkaSpeed2 = 300, velkaSpeed3 = 400,
}
guestRequestTablePercent = { 50, 20, 20, 20, 20 }
levelSetting = {
  mode = "endless", map = 1, level = 1, passScore = { 30 }, highScore = 100000,
  maxCoupleHappiness = 50, waitressMaxQueue = 6, needMatchBeforeDance = "no",
  chair_image = "images/table/chair",
}
levelSetting1 = {
  guestListPercentage = {
    female01Percent = 0, female02Percent = 0, female03Percent = 0, female04Percent = 100,
    male01Percent = 0, male02Percent = 0, male03Percent = 0, male04Percent = 0,
    unclePercent = 0, auntPercent = 0,
  },
  guestAttributes = {
    tolerance = { 20000, 30000 }, waitBeforeSit = { 60000, 60000 },
    waitBeforeAppetizer = { 4000, 5000 }, waitBeforeDinner = { 8000, 8000 },
    waitBeforeCake = { 1000, 1000 }, waitBeforeGift = { 3000, 3000 },
    percentRequestDrink = { 0, 0 }, percentRequestMusic = { 0, 0 },
    percentRequestResit = { 0, 0 }, percentRequestCoffee = { 0, 0 },
    percentRequestTissue = { 0, 0 },
  },
}
guestCreationDelay = 11000
guestCreationSpeedIncrease = 500
minGuestsToCreate = 2
maxGuestsToCreate = 2
headIcon = { "images/character/guests/head_female01" }
guestHighlightImages = { "images/character/guests/highlight_female01" }
local types = { "female01", "female02", "female03", "female04", "male01", "male02", "male03",
                "male04", "uncle", "aunt" }
local moods = { "idle", "impatient", "eating", "dance", "happy", "seated", "upset", "problem" }
charImg = {}
charImgClickArea = {}
for t = 1, 10 do
  local row = {}
  for m = 1, (t >= 9) and 8 or 7 do
    row[m] = "assets/images/character/guests/" .. types[t] .. "_" .. moods[m] .. ".xml"
  end
  charImg[t] = row
  charImgClickArea[t] = { 10, 0, 40, 80, 99, -1 }
end
charImgFrameNum = {}
gameObject = {
  availableTables = {
    { tableID = 1, numChairs = 4, x = 300, y = 300, tableImage = "Assets/Images/Table/Table4",
      markImage = "images/table/mark_red.png", color = "Red" },
  },
}

MakeDialog{
  Bitmap{ name = "backgroundimage", image = "assets/images/bg_backyard", x = 0, y = 0 },
  GameWindow{
    name = "GameWindow", x = 0, y = 0, w = 800, h = 600,
    Button{
      name = "upgrade", label = "upgradetitle", x = 140, y = 550, w = 120, h = 30,
      command = function() OpenArcadeUpgrade() end,
    },
  },
  Button{
    name = "pause", label = "ui.dialog.pause.title", x = 20, y = 553, w = 110, h = 30,
    command = function() DoPause() end,
  },
}
