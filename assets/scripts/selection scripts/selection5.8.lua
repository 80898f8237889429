-- The planning choices of the castle hall, level 8: the couple wish for the shrimp cocktail, pasta
-- pomodoro and the Classic Couple cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(APPETIZER, { 0 }, { 2 }, { 1, WISHED }),
  PlanningRow(MEAL, { 1 }, { 2, WISHED }, { 0 }),
  PlanningRow(CAKE, { 2 }, { 3 }, { 0, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
