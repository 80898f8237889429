-- The endless reception of the backyard garden: the garden's couples, patient guests and one
-- server. Guests come in groups of 1 to 2 every 28 s; each goal reached (the first at 500, then
-- twice the last) makes them less patient and quicker to arrive, and earns an upgrade.
ReadFile("scripts/levelkit.lua")

EndlessLevel{
  map = 1,
  tables = { { 4, 4 }, { 4, 2 } },
  firstGoal = 500,
  percent = { [FEMALE01] = 25, [MALE01] = 25, [FEMALE02] = 25, [MALE02] = 25 },
  attributes = {
    tolerance = { 80000, 100000 },
    waitBeforeSit = { 1000, 3000 },
    waitBeforeGift = { 3000, 5000 },
    waitBeforeAppetizer = { 4000, 6000 },
    waitBeforeDinner = { 5000, 7000 },
    waitBeforeCake = { 5000, 7000 },
  },
  delay = 28000, speedUp = 2500, group = { 1, 2 },
}
