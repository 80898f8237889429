-- What the level scripts share: the defaults of every reception, the five venues (room,
-- music, guest temper), where a venue's tables stand, the builders of the guest list and the
-- level's window tree. A level
-- script reads this file, states what is particular to it in one StoryLevel{...} or
-- EndlessLevel{...} call, and that call leaves the globals the "GameWindow" reads and builds
-- the window.
ReadFile("scripts/basicSetting.lua")

-- Whole parts and remainders of non-negative numbers (the window script has no math library).
local function Floor(x) return tonumber(string.format("%d", x)) end
local function Mod(a, b) return a - Floor(a / b) * b end

MUSIC, DRINK, RESEAT, COFFEE, TISSUE = "music", "drink", "reseat", "coffee", "tissue"

-- The starting levelSetting of every reception.
local kDefaultLevel = {
  introBG = "assets/images/intro/intro_bg",
  chair_image = "images/table/chair",
  totalTime = 400000,
  matchGameDelay = 9999000, matchGameLength = 9999000,
  patienceBonusTime = 40000, patiencePenaltyTime = 1000,
  matchRequestTime = 10000, drinkRequestTime = 15000, musicRequestTime = 15000,
  coffeeRequestTime = 15000, tissueRequestTime = 15000,
  waitressMaxQueue = 6,
  requestAppearTime = 3000,
  needMatchBeforeDance = "no",
  lastRequest = CAKE,
  cakeTipDelay = 9999000, cakeTipChance = 0,
  speakerChance = 0,
  blaster = 0,
  maxCoupleHappiness = 500,
}

-- Per venue: the room, the introduction's picture over it, its tune, and how its guests
-- behave: their patience, the waits between their wishes (gift, appetizer, dinner, cake).
Venues = {
  { background = "assets/images/bg_backyard", intro = "assets/images/intro/intro_bg",
    music = "assets/audio/music/venue1_garden.ogg",
    patience = 108000, waits = { 4000, 5000, 6000, 6000 } },
  { background = "assets/images/bg_barn", intro = "assets/images/intro/intro_bg_barn",
    music = "assets/audio/music/venue2_barn.ogg",
    patience = 75000, waits = { 4000, 5000, 6000, 6000 } },
  { background = "assets/images/bg_seaside", intro = "assets/images/intro/intro_bg_seaside",
    music = "assets/audio/music/venue3_seaside.ogg",
    patience = 65000, waits = { 3500, 4500, 5500, 5500 } },
  { background = "assets/images/bg_ballroom", intro = "assets/images/intro/intro_bg_ballroom",
    music = "assets/audio/music/venue4_ballroom.ogg",
    patience = 55000, waits = { 3500, 4000, 5000, 5000 } },
  { background = "assets/images/bg_castle", intro = "assets/images/intro/intro_bg_castle",
    music = "assets/audio/music/venue5_castle.ogg",
    patience = 45000, waits = { 3000, 3500, 4500, 4500 } },
}

-- The guest types as the venues bring them in: the garden's two couples, two more in the
-- garden's last levels, everyone from the barn's last levels, and the family's uncle and
-- aunt with them from the seaside on.
GARDEN_GUESTS = { FEMALE01, MALE01, FEMALE02, MALE02 }
MORE_GUESTS = { FEMALE01, MALE01, FEMALE02, MALE02, FEMALE03, MALE03 }
ALL_GUESTS = { FEMALE01, MALE01, FEMALE02, MALE02, FEMALE03, MALE03, FEMALE04, MALE04 }
FAMILY_GUESTS = { FEMALE01, MALE01, FEMALE02, MALE02, FEMALE03, MALE03, FEMALE04, MALE04,
                  UNCLE, AUNT }

-- Table pictures by chairs, and their widths.
local kTableImage = { [2] = "images/table/table2", [4] = "images/table/table4",
                      [6] = "images/table/table6", [8] = "images/table/table8" }
local kTableWidth = { [2] = 104, [4] = 186, [6] = 268, [8] = 350 }
-- The floor the tables may take: right of the waiting line, below the couple's table; two
-- rows. The first row stands above the dance floor (its chairs' guests clear of the dancers'
-- heads); the second shares the floor's height, so its tables stand left of the floor and,
-- when they do not fit there, right of it, before the dish bin, the speaker and the music
-- table. The floor is the level's (its dancers stand at x 398 to 576): no table is on it.
local kTablesLeft, kTablesGap = 205, 20
local kRowTop = { 278, 440 }
local kFloorLeft, kFloorRight = 398, 585
local kRowRight = { 600, 700 }  -- the servers wait right of the first row
local kColours = { { "red", "images/table/mark_red" }, { "blue", "images/table/mark_blue" } }

-- The table entries of the rows, each row a list of chair counts, left to right. Tables are
-- numbered in order and alternate red and blue.
function LayTables(rows)
  local tables = {}
  for r = 1, table.getn(rows) do
    local x = kTablesLeft
    for t = 1, table.getn(rows[r]) do
      local chairs = rows[r][t]
      local width = kTableWidth[chairs]
      if r == 2 and x < kFloorRight and x + width > kFloorLeft then x = kFloorRight end
      if x + width > kRowRight[r] then
        DebugOut("LayTables: row " .. r .. " has no room for its table of " .. chairs)
      end
      local id = table.getn(tables) + 1
      local colour = kColours[Mod(id - 1, 2) + 1]
      table.insert(tables, {
        tableID = id, numChairs = chairs, x = x, y = kRowTop[r],
        tableImage = kTableImage[chairs], markImage = colour[2], color = colour[1],
      })
      x = x + width + kTablesGap
    end
  end
  return tables
end

-- The chairs of the table entries.
local function CountChairs(tables)
  local chairs = 0
  for i = 1, table.getn(tables) do chairs = chairs + tables[i].numChairs end
  return chairs
end

-- Seating preferences in the codes of "matchType".
function Likes(guestType) return guestType end
function Dislikes(guestType) return guestType + 20 end
function LikesTable(index) return 100 + index end
function DislikesTable(index) return 150 + index end

-- One guest: arrives at `arrival` ms with the venue's temper; `extra` may set any key of a
-- guest entry (tolerance, matchType, percentRequest*) or `patience` as a share of the
-- venue's.
function Guest(venue, guestType, arrival, extra)
  local temper = Venues[venue]
  local entry = {
    type = guestType, tolerance = temper.patience, waitBeforeSit = arrival,
    waitBeforeGift = temper.waits[1], waitBeforeAppetizer = temper.waits[2],
    waitBeforeDinner = temper.waits[3], waitBeforeCake = temper.waits[4],
    percentRequestMusic = 0, percentRequestDrink = 0, percentRequestResit = 0,
    percentRequestCoffee = 0, percentRequestTissue = 0,
    matchType = -1,
  }
  for key, value in pairs(extra or {}) do entry[key] = value end
  return entry
end

local kRequestKey = { music = "percentRequestMusic", drink = "percentRequestDrink",
                      reseat = "percentRequestResit", coffee = "percentRequestCoffee",
                      tissue = "percentRequestTissue" }

-- The guests of a reception, built from a plan:
--   count      how many guests come;
--   types      the guest types, taken in turn;
--   group      how many arrive together (2 when left out);
--   first, gap when the first group comes and the time between groups (ms);
--   patience   a share of the venue's patience (1 when left out);
--   prefer     every n-th guest has a seating preference, taken in turn from `preferences`
--              (codes of Likes, Dislikes, LikesTable, DislikesTable);
--   requests   chances in percent of side requests, e.g. { music = 20 }; the uncle's
--              coffee and the aunt's tissue take `coffee` and `tissue`.
function GuestsOf(venue, plan)
  local guests = {}
  local group = plan.group or 2
  local patience = Floor(Venues[venue].patience * (plan.patience or 1))
  local nTypes = table.getn(plan.types)
  local nPreferences = plan.preferences and table.getn(plan.preferences) or 0
  local preferred = 0
  for i = 1, plan.count do
    local guestType = plan.types[Mod(i - 1, nTypes) + 1]
    local arrival = plan.first + Floor((i - 1) / group) * plan.gap
    local extra = { tolerance = patience }
    if plan.prefer and nPreferences > 0 and Mod(i, plan.prefer) == 0 then
      extra.matchType = plan.preferences[Mod(preferred, nPreferences) + 1]
      preferred = preferred + 1
    end
    for request, chance in pairs(plan.requests or {}) do
      local applies = (request ~= COFFEE or guestType == UNCLE) and
                      (request ~= TISSUE or guestType == AUNT)
      if applies then extra[kRequestKey[request]] = chance end
    end
    table.insert(guests, Guest(venue, guestType, arrival, extra))
  end
  return guests
end

-- Tutorial steps for a level that teaches one thing with a text box (asked at kHintX, kHintY,
-- where the level puts every lesson's text box unless another place hides less of the room):
-- HintAfterNote shows the text once Velka's note closes;
-- HintOnRequest shows it with an arrow at the guest when a guest first asks for
-- `request` and takes both away on the event (condition, parameter) that shows the lesson
-- was learnt; a request left too long goes, so the arrow moves to the next guest who asks.

function HintAfterNote(key)
  return {
    start = { triggers = { { condition = "CLOSE_VELKA_TALK_BUBBLE", next = "Hint" } } },
    Hint = { action = function() TextBox(kHintX, kHintY, key, 12000) end },
  }
end

function HintOnRequest(request, key, doneCondition, doneParameter)
  return {
    start = { triggers = { { condition = "REQUEST_DESIRE", parameter = request, next = "Hint" } } },
    Hint = {
      action = function() HideArrows(); PlaceArrowEntity("GUEST"); TextBox(kHintX, kHintY, key, 0) end,
      triggers = {
        { condition = doneCondition, parameter = doneParameter, next = "Done" },
        { condition = "REQUEST_DESIRE", parameter = request, next = "Hint" },
      },
    },
    Done = { action = function() HideArrows(); HideTextBox() end },
  }
end

-- The level's window: the venue's room, the "GameWindow" over it, the pause button and, in
-- the endless reception, the upgrade button the level shows when an upgrade is earned.
-- The pause and upgrade buttons stand side by side at the bottom left (the level puts the
-- upgrade button at x 140 when one is earned).
local kButtonScale = 0.9

-- The status panel ("assets/images/UI/ui_bg", 320 x 70) at the top left, over the venue's
-- wall: the score meter stands in its round well, the level number over the score in the
-- first box, the goal in the second. Places are in the panel's own co-ordinates.
StatusWidget = {
  bgX = 8, bgY = 6,
  meterX = 30, meterY = 64,
  levelX = 62, levelY = 11,
  scoreX = 68, scoreY = 31,
  goalX = 166, goalY = 22,
}

-- One of the level window's buttons at the bottom left, in the long button's looks.
local function LevelButton(name, label, x, y, command)
  return Button{
    name = name, label = label, x = x, y = y, scale = kButtonScale,
    graphics = { "buttons/btn_idle_long", "buttons/btn_down_long", "buttons/btn_hl_long" },
    font = { "fonts/arial.mvec", 16, Color(0, 0, 0) },
    sound = "assets/audio/sfx/dialog_click.ogg",
    command = command,
  }
end

local function BuildLevelWindow(background, endless)
  local level = { name = "GameWindow", x = 0, y = 0, w = kScreenWidth, h = kScreenHeight }
  if endless then
    -- The level's own child: the level takes it out until an upgrade is earned.
    table.insert(level, LevelButton("upgrade", "upgradetitle", 140, 550,
                                    function() OpenArcadeUpgrade() end))
  end
  MakeDialog{
    Bitmap{ name = "backgroundimage", image = background, x = 0, y = 0 },
    GameWindow(level),
    LevelButton("pause", "ui.dialog.pause.title", 20, 553, function() DoPause() end),
  }
end

-- The room extras both kinds of reception may ask for.
local function SetRoomExtras(spec)
  numServers = spec.servers or 1
  numMoodBoosts = spec.moodBoosts or 0
  useWineTable = spec.wineTable and 1 or 0
end

local function Merge(into, from)
  for key, value in pairs(from or {}) do into[key] = value end
  return into
end

-- A story reception. spec:
--   map, level       the venue and the level (as in the file's name);
--   tables           rows of chair counts (LayTables);
--   guests           the guest entries (GuestsOf, Guest);
--   settings         levelSetting keys that differ from the defaults;
--   servers, moodBoosts, wineTable   the room's extras;
--   reseatings       times (ms of serving) at which a seated guest asks to move, each a
--                    number (any guest) or {time, guest type};
--   problems         the scripted problems, each { effect, x, y, delay };
--   goals            { pass, expert }, set from the level bots' measured play (README).
function StoryLevel(spec)
  TutorialSteps = nil  -- the lesson of the level played before; the script may set its own
  local venue = Venues[spec.map]
  local setting =
    Merge(Merge({}, kDefaultLevel), { slowMusic = venue.music, introBG = venue.intro })
  Merge(setting, spec.settings)
  setting.map, setting.level = spec.map, spec.level

  local reseatings = spec.reseatings or {}
  local problems = spec.problems or {}
  setting.passScore, setting.highScore = spec.goals[1], spec.goals[2]
  levelSetting = setting

  -- The level takes the list as (time, guest type) pairs; -1 asks any seated guest.
  local reseatingList = {}
  for i = 1, table.getn(reseatings) do
    local request = reseatings[i]
    if type(request) == "table" then
      table.insert(reseatingList, request[1]); table.insert(reseatingList, request[2])
    else
      table.insert(reseatingList, request); table.insert(reseatingList, -1)
    end
  end
  table.insert(reseatingList, -1000)
  local events = {}
  for i = 1, table.getn(problems) do
    local p = problems[i]
    events[i] = { effectsPath = p[1], x = p[2], y = p[3], delay = p[4] }
  end
  gameObject = {
    availableTables = LayTables(spec.tables),
    guestList = spec.guests,
    reseatingList = reseatingList,
    velkaEvents = events,
  }
  SetRoomExtras(spec)
  BuildLevelWindow(venue.background, false)
end

-- An endless reception. spec:
--   map              the venue (the file's number);
--   tables           rows of chair counts;
--   firstGoal        the first goal (it doubles at each goal reached);
--   percent          the share of each guest type, by type number, summing to 100;
--   attributes       { key = {lo, hi} } for the eleven guest attributes (missing ones 0);
--   delay, speedUp   the time between groups and how much shorter it gets at each goal;
--   group            { min, max } guests a group;
--   settings, servers, moodBoosts, wineTable as in StoryLevel.
local kTypePercentKeys = { "female01Percent", "female02Percent", "female03Percent",
                           "female04Percent", "male01Percent", "male02Percent",
                           "male03Percent", "male04Percent", "unclePercent", "auntPercent" }
local kAttributeKeys = { "tolerance", "waitBeforeSit", "waitBeforeAppetizer", "waitBeforeDinner",
                         "waitBeforeCake", "waitBeforeGift", "percentRequestDrink",
                         "percentRequestMusic", "percentRequestResit", "percentRequestCoffee",
                         "percentRequestTissue" }

function EndlessLevel(spec)
  TutorialSteps = nil  -- the lesson of the level played before
  local venue = Venues[spec.map]
  local setting = Merge(Merge({}, kDefaultLevel), { slowMusic = venue.music })
  Merge(setting, spec.settings)
  setting.mode, setting.map, setting.level = "endless", spec.map, 1
  setting.passScore = { spec.firstGoal }
  levelSetting = setting

  local percentages, total = {}, 0
  for t = 0, 9 do
    local share = spec.percent[t] or 0
    percentages[kTypePercentKeys[t + 1]] = share
    total = total + share
  end
  if total ~= 100 then
    DebugOut("EndlessLevel: the guest shares of venue " .. spec.map .. " sum to " .. total)
  end
  local attributes = {}
  for i = 1, table.getn(kAttributeKeys) do
    local key = kAttributeKeys[i]
    local range = spec.attributes[key] or { 0, 0 }
    attributes[key] = { range[1], range[2] }
  end
  levelSetting1 = { guestListPercentage = percentages, guestAttributes = attributes }
  guestCreationDelay = spec.delay
  guestCreationSpeedIncrease = spec.speedUp
  minGuestsToCreate, maxGuestsToCreate = spec.group[1], spec.group[2]

  gameObject = { availableTables = LayTables(spec.tables) }
  SetRoomExtras(spec)
  BuildLevelWindow(venue.background, true)
end
