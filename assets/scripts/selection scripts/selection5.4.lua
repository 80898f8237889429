-- The planning choices of the castle hall, level 4: the couple wish for the Sweetheart cake, the
-- shrimp cocktail and hydrangeas (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(CAKE, { 2, WISHED }, { 1 }, { 5 }),
  PlanningRow(APPETIZER, { 2 }, { 1, WISHED }, { 0 }),
  PlanningRow(FLOWERS, { 5, WISHED }, { 4 }, { 0 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
