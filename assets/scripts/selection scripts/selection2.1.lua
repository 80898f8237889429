-- The planning choices of the country barn, level 1: the couple wish for the shrimp cocktail,
-- pasta pomodoro and the Pink Lace cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(APPETIZER, { 0 }, { 2 }, { 1, WISHED }),
  PlanningRow(MEAL, { 0 }, { 1 }, { 2, WISHED }),
  PlanningRow(CAKE, { 3, WISHED }, { 5 }, { 4 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
