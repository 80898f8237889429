-- The planning choices of the country barn, level 10: the couple wish for sunflowers, the shrimp
-- cocktail and the fish with lemon (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 4 }, { 0 }, { 3, WISHED }),
  PlanningRow(APPETIZER, { 1, WISHED }, { 0 }, { 2 }),
  PlanningRow(MEAL, { 0 }, { 1, WISHED }, { 2 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
