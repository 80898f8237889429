-- The planning choices of the castle hall, level 9: the couple wish for white lilies, the roast
-- dinner and the Sweetheart cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 5 }, { 0, WISHED }, { 3 }),
  PlanningRow(MEAL, { 0, WISHED }, { 1 }, { 2 }),
  PlanningRow(CAKE, { 2, WISHED }, { 0 }, { 5 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
