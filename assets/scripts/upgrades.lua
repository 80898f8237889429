-- The upgrade catalogue and the order each venue offers upgrades in.
--
-- UpgradeItem[n] (n = 1 to kUpgradeCount): the string label of its description, its picture
-- on the upgrade dialog (and when pressed or chosen) and the upgrade that must be owned first
-- (NO_REQUIRE for none). The upgrades are named by the globals the game sets (kUpgrade...,
-- the numbers of game/level/UpgradeRules.h). What an upgrade does in a level belongs to the
-- level: appetizers, dinners and cakes earn more, comfy chairs make guests more patient, a
-- faster chef cooks sooner, a larger chef's table holds another dish, a band makes songs
-- earn more, so do refreshing drinks and better dancing, and speedier servers and a speedier
-- Velka walk faster. The numbers without a name do nothing in a level and no list offers
-- them.
--
-- A player owns the upgrades chosen earlier in the same venue (the story's choices are
-- kept per venue) or earlier in the same endless reception. UpgradePriorityVenueN (venues 1
-- to 5) and ArcadeUpgradePriorityVenueN (the endless receptions 1 to 5) list upgrade numbers
-- in the order they are offered: the dialog offers the first three that are not owned and
-- whose prerequisite is owned. Each venue leads with what its levels bring: the garden
-- patience and walking, the barn the servers and the chef, the seaside the serving table and
-- the cake, the ballroom drinks and the band, the castle dancing.

NO_REQUIRE = 0

UpgradeItem = {}

local function Upgrade(n, prereq)
  local picture = string.format("images/upgrades/upgrade_%02d", n)
  UpgradeItem[n] = { description = "upgrade_" .. n, icon = picture, down = picture .. "_down",
                     prereq = prereq }
end

Upgrade(kUpgradeTastierAppetizer, NO_REQUIRE)
Upgrade(kUpgradeTastierAppetizer2, kUpgradeTastierAppetizer)
Upgrade(kUpgradeTastierDinner, NO_REQUIRE)
Upgrade(kUpgradeTastierDinner2, kUpgradeTastierDinner)
Upgrade(kUpgradeComfyChairs, NO_REQUIRE)
Upgrade(kUpgradeComfyChairs2, kUpgradeComfyChairs)
Upgrade(kUpgradeFasterChef, NO_REQUIRE)
Upgrade(kUpgradeFasterChef2, kUpgradeFasterChef)
Upgrade(kUpgradeFancyCake, NO_REQUIRE)
Upgrade(kUpgradeFanciestCake, kUpgradeFancyCake)
Upgrade(kUpgradeLargerChefTable, NO_REQUIRE)
Upgrade(kUpgradeLargerChefTable2, kUpgradeLargerChefTable)
Upgrade(kUpgradeBand, NO_REQUIRE)
Upgrade(kUpgradeAwesomeBand, kUpgradeBand)
Upgrade(kUpgradeRefreshingDrinks, NO_REQUIRE)
Upgrade(kUpgradeRefreshingDrinks2, kUpgradeRefreshingDrinks)
Upgrade(kUpgradeBetterDancing, NO_REQUIRE)
Upgrade(kUpgradeBetterDancing2, kUpgradeBetterDancing)
Upgrade(kUpgradeSpeedierServers, NO_REQUIRE)
Upgrade(kUpgradeSpeedierServers2, kUpgradeSpeedierServers)
Upgrade(kUpgradeSpeedierVelka, NO_REQUIRE)
Upgrade(kUpgradeSpeedierVelka2, kUpgradeSpeedierVelka)
-- The dialog reads an entry for every number; those that do nothing need nothing first.
for n = 1, kUpgradeCount do
  if not UpgradeItem[n] then Upgrade(n, NO_REQUIRE) end
end

-- The story: five choices a venue (after levels 1, 3, 5, 7 and 9).
UpgradePriorityVenue1 = {
  kUpgradeComfyChairs, kUpgradeSpeedierVelka, kUpgradeTastierAppetizer, kUpgradeComfyChairs2,
  kUpgradeSpeedierVelka2, kUpgradeTastierAppetizer2, kUpgradeTastierDinner,
  kUpgradeTastierDinner2, kUpgradeSpeedierServers, kUpgradeSpeedierServers2,
}
UpgradePriorityVenue2 = {
  kUpgradeSpeedierServers, kUpgradeFasterChef, kUpgradeTastierDinner, kUpgradeSpeedierServers2,
  kUpgradeFasterChef2, kUpgradeTastierDinner2, kUpgradeComfyChairs, kUpgradeComfyChairs2,
  kUpgradeSpeedierVelka, kUpgradeSpeedierVelka2,
}
UpgradePriorityVenue3 = {
  kUpgradeLargerChefTable, kUpgradeFancyCake, kUpgradeTastierAppetizer,
  kUpgradeLargerChefTable2, kUpgradeFanciestCake, kUpgradeTastierAppetizer2, kUpgradeFasterChef,
  kUpgradeFasterChef2, kUpgradeSpeedierServers, kUpgradeSpeedierServers2,
}
UpgradePriorityVenue4 = {
  kUpgradeRefreshingDrinks, kUpgradeBand, kUpgradeLargerChefTable, kUpgradeRefreshingDrinks2,
  kUpgradeAwesomeBand, kUpgradeLargerChefTable2, kUpgradeSpeedierServers,
  kUpgradeSpeedierServers2, kUpgradeComfyChairs, kUpgradeComfyChairs2,
}
UpgradePriorityVenue5 = {
  kUpgradeBetterDancing, kUpgradeBand, kUpgradeRefreshingDrinks, kUpgradeBetterDancing2,
  kUpgradeAwesomeBand, kUpgradeRefreshingDrinks2, kUpgradeLargerChefTable,
  kUpgradeLargerChefTable2, kUpgradeSpeedierVelka, kUpgradeSpeedierVelka2,
}

-- The endless receptions: up to eight choices, everything the venue's story offers and more.
ArcadeUpgradePriorityVenue1 = {
  kUpgradeComfyChairs, kUpgradeSpeedierVelka, kUpgradeTastierAppetizer, kUpgradeSpeedierServers,
  kUpgradeComfyChairs2, kUpgradeSpeedierVelka2, kUpgradeTastierAppetizer2,
  kUpgradeSpeedierServers2, kUpgradeTastierDinner, kUpgradeTastierDinner2,
  kUpgradeLargerChefTable, kUpgradeLargerChefTable2,
}
ArcadeUpgradePriorityVenue2 = {
  kUpgradeSpeedierServers, kUpgradeFasterChef, kUpgradeTastierDinner, kUpgradeSpeedierServers2,
  kUpgradeFasterChef2, kUpgradeTastierDinner2, kUpgradeComfyChairs, kUpgradeComfyChairs2,
  kUpgradeSpeedierVelka, kUpgradeSpeedierVelka2, kUpgradeLargerChefTable,
  kUpgradeLargerChefTable2,
}
ArcadeUpgradePriorityVenue3 = {
  kUpgradeLargerChefTable, kUpgradeFancyCake, kUpgradeTastierAppetizer,
  kUpgradeLargerChefTable2, kUpgradeFanciestCake, kUpgradeTastierAppetizer2,
  kUpgradeSpeedierServers, kUpgradeSpeedierServers2, kUpgradeFasterChef, kUpgradeFasterChef2,
  kUpgradeComfyChairs, kUpgradeComfyChairs2,
}
ArcadeUpgradePriorityVenue4 = {
  kUpgradeRefreshingDrinks, kUpgradeBand, kUpgradeLargerChefTable, kUpgradeRefreshingDrinks2,
  kUpgradeAwesomeBand, kUpgradeLargerChefTable2, kUpgradeSpeedierServers,
  kUpgradeSpeedierServers2, kUpgradeComfyChairs, kUpgradeComfyChairs2, kUpgradeSpeedierVelka,
  kUpgradeSpeedierVelka2,
}
ArcadeUpgradePriorityVenue5 = {
  kUpgradeBetterDancing, kUpgradeBand, kUpgradeRefreshingDrinks, kUpgradeBetterDancing2,
  kUpgradeAwesomeBand, kUpgradeRefreshingDrinks2, kUpgradeLargerChefTable,
  kUpgradeLargerChefTable2, kUpgradeSpeedierServers, kUpgradeSpeedierServers2,
  kUpgradeSpeedierVelka, kUpgradeSpeedierVelka2,
}
