-- The planning choices of the backyard garden, level 10: the couple wish for the fish with lemon,
-- the shrimp cocktail and the Pink Lace cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(MEAL, { 2 }, { 1, WISHED }, { 0 }),
  PlanningRow(APPETIZER, { 1, WISHED }, { 0 }, { 2 }),
  PlanningRow(CAKE, { 0 }, { 2 }, { 3, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
