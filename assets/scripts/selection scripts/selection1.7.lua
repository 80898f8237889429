-- The planning choices of the backyard garden, level 7: the couple wish for the fish with lemon,
-- the Pink Lace cake and white lilies (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(MEAL, { 2 }, { 1, WISHED }, { 0 }),
  PlanningRow(CAKE, { 4 }, { 0 }, { 3, WISHED }),
  PlanningRow(FLOWERS, { 5 }, { 4 }, { 0, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
