-- The endless reception of the castle hall: the wine table and everything at once. Guests come in
-- groups of 2 to 3 every 24 s; each goal reached (the first at 1000, then twice the last) makes
-- them less patient and quicker to arrive, and earns an upgrade.
ReadFile("scripts/levelkit.lua")

EndlessLevel{
  map = 5,
  tables = { { 8 }, { 4, 2 } },
  firstGoal = 1000,
  percent = { [FEMALE01] = 10, [MALE01] = 10, [FEMALE02] = 10, [MALE02] = 10,
             [FEMALE03] = 10, [MALE03] = 10, [FEMALE04] = 10, [MALE04] = 10, [UNCLE] = 10,
             [AUNT] = 10 },
  attributes = {
    tolerance = { 45000, 60000 },
    waitBeforeSit = { 1000, 2500 },
    waitBeforeGift = { 2500, 4000 },
    waitBeforeAppetizer = { 3000, 4500 },
    waitBeforeDinner = { 3500, 5000 },
    waitBeforeCake = { 3500, 5000 },
    percentRequestDrink = { 10, 25 },
    percentRequestMusic = { 15, 25 },
    percentRequestResit = { 5, 15 },
    percentRequestCoffee = { 40, 60 },
    percentRequestTissue = { 40, 60 },
  },
  delay = 24000, speedUp = 2000, group = { 2, 3 },
  servers = 2, moodBoosts = 3, wineTable = true,
}
