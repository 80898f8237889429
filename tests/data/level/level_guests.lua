-- A story level for the guests' tests: venue 3, level 3 (no planning choice), two tables of
-- four chairs (red above, blue below) and five guests of several wishes, the last entry first
-- in the room. Guests other than the first come at once and stay patient for a minute.
basicSetting = {
  waitressSpeed1 = 300, waitressSpeed2 = 350, waitressSpeed3 = 400,
  velkaSpeed1 = 200, velkaSpeed2 = 300, velkaSpeed3 = 400,
}
levelSetting = {
  map = 3, level = 3, passScore = 5000, highScore = 9000, lastRequest = 4,
  waitressMaxQueue = 6, chair_image = "images/table/chair", speakerChance = 0,
  maxCoupleHappiness = 100000,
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
    { tableID = 1, numChairs = 4, x = 300, y = 250, tableImage = "images/table/table4",
      markImage = "images/table/mark_red", color = "Red" },
    { tableID = 2, numChairs = 4, x = 300, y = 420, tableImage = "images/table/table4",
      markImage = "images/table/mark_blue", color = "Blue" },
  },
  guestList = {
    {},
    { type = 4, tolerance = 60000, waitBeforeSit = 20, matchType = 0 },
    { type = 1, tolerance = 60000, waitBeforeSit = 20, matchType = 24, likes = { 3 } },
    { type = 5, tolerance = 60000, waitBeforeSit = 20, matchType = 101 },
    { type = 2, tolerance = 60000, waitBeforeSit = 20, matchType = 15, dislikes = { 7, 8 } },
  },
}

MakeDialog{
  GameWindow{ name = "GameWindow", x = 0, y = 0, w = 800, h = 600 },
}
