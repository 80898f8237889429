-- The planning choices of the castle hall, level 7: the couple wish for white lilies, the shrimp
-- cocktail and the fish with lemon (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 4 }, { 2 }, { 0, WISHED }),
  PlanningRow(APPETIZER, { 0 }, { 2 }, { 1, WISHED }),
  PlanningRow(MEAL, { 2 }, { 1, WISHED }, { 0 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
