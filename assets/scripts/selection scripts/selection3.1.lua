-- The planning choices of the seaside terrace, level 1: the couple wish for white lilies, the
-- roast dinner and the Pink Lace cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 0, WISHED }, { 1 }, { 2 }),
  PlanningRow(MEAL, { 0, WISHED }, { 2 }, { 1 }),
  PlanningRow(CAKE, { 3, WISHED }, { 2 }, { 0 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
