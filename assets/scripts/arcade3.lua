-- The endless reception of the seaside terrace: the crying aunt and the tipsy uncle, with
-- champagne to lift the moods. Guests come in groups of 1 to 3 every 26 s; each goal reached (the
-- first at 700, then twice the last) makes them less patient and quicker to arrive, and earns an
-- upgrade.
ReadFile("scripts/levelkit.lua")

EndlessLevel{
  map = 3,
  tables = { { 4, 4 }, { 4, 2 } },
  firstGoal = 700,
  percent = { [FEMALE01] = 10, [MALE01] = 10, [FEMALE02] = 10, [MALE02] = 10,
             [FEMALE03] = 10, [MALE03] = 10, [FEMALE04] = 10, [MALE04] = 10, [UNCLE] = 10,
             [AUNT] = 10 },
  attributes = {
    tolerance = { 60000, 80000 },
    waitBeforeSit = { 1000, 3000 },
    waitBeforeGift = { 3000, 5000 },
    waitBeforeAppetizer = { 4000, 5500 },
    waitBeforeDinner = { 4500, 6500 },
    waitBeforeCake = { 4500, 6500 },
    percentRequestMusic = { 10, 20 },
    percentRequestCoffee = { 30, 50 },
    percentRequestTissue = { 30, 50 },
  },
  delay = 26000, speedUp = 2500, group = { 1, 3 },
  servers = 2, moodBoosts = 2,
}
