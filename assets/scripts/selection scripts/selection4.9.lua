-- The planning choices of the city ballroom, level 9: the couple wish for the shrimp cocktail,
-- pasta pomodoro and the White Rose cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(APPETIZER, { 1, WISHED }, { 0 }, { 2 }),
  PlanningRow(MEAL, { 0 }, { 1 }, { 2, WISHED }),
  PlanningRow(CAKE, { 0 }, { 4, WISHED }, { 5 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
