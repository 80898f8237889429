-- The planning choices of the city ballroom, level 7: the couple wish for pasta pomodoro,
-- bruschetta and the Sweetheart cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(MEAL, { 0 }, { 2, WISHED }, { 1 }),
  PlanningRow(APPETIZER, { 1 }, { 2, WISHED }, { 0 }),
  PlanningRow(CAKE, { 1 }, { 5 }, { 2, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
