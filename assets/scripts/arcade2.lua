-- The endless reception of the country barn: two servers and song requests. Guests come in groups
-- of 1 to 3 every 26 s; each goal reached (the first at 600, then twice the last) makes them less
-- patient and quicker to arrive, and earns an upgrade.
ReadFile("scripts/levelkit.lua")

EndlessLevel{
  map = 2,
  tables = { { 6, 2 }, { 4, 2 } },
  firstGoal = 600,
  percent = { [FEMALE01] = 15, [MALE01] = 15, [FEMALE02] = 15, [MALE02] = 15,
             [FEMALE03] = 20, [MALE03] = 20 },
  attributes = {
    tolerance = { 70000, 90000 },
    waitBeforeSit = { 1000, 3000 },
    waitBeforeGift = { 3000, 5000 },
    waitBeforeAppetizer = { 4000, 6000 },
    waitBeforeDinner = { 5000, 7000 },
    waitBeforeCake = { 5000, 7000 },
    percentRequestMusic = { 10, 25 },
  },
  delay = 26000, speedUp = 2500, group = { 1, 3 },
  servers = 2,
}
