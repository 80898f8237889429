-- The endless reception of the city ballroom: guests who ask to be reseated. Guests come in groups
-- of 2 to 3 every 25 s; each goal reached (the first at 800, then twice the last) makes them less
-- patient and quicker to arrive, and earns an upgrade.
ReadFile("scripts/levelkit.lua")

EndlessLevel{
  map = 4,
  tables = { { 6, 2 }, { 4, 2 } },
  firstGoal = 800,
  percent = { [FEMALE01] = 10, [MALE01] = 10, [FEMALE02] = 10, [MALE02] = 10,
             [FEMALE03] = 10, [MALE03] = 10, [FEMALE04] = 10, [MALE04] = 10, [UNCLE] = 10,
             [AUNT] = 10 },
  attributes = {
    tolerance = { 55000, 70000 },
    waitBeforeSit = { 1000, 3000 },
    waitBeforeGift = { 3000, 4500 },
    waitBeforeAppetizer = { 3500, 5000 },
    waitBeforeDinner = { 4000, 6000 },
    waitBeforeCake = { 4000, 6000 },
    percentRequestMusic = { 10, 25 },
    percentRequestResit = { 5, 15 },
    percentRequestCoffee = { 30, 50 },
    percentRequestTissue = { 30, 50 },
  },
  delay = 25000, speedUp = 2500, group = { 2, 3 },
  servers = 2, moodBoosts = 2,
}
