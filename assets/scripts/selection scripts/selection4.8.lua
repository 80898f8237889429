-- The planning choices of the city ballroom, level 8: the couple wish for red roses, the shrimp
-- cocktail and pasta pomodoro (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 5 }, { 0 }, { 1, WISHED }),
  PlanningRow(APPETIZER, { 1, WISHED }, { 2 }, { 0 }),
  PlanningRow(MEAL, { 2, WISHED }, { 1 }, { 0 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
