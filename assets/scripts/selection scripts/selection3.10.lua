-- The planning choices of the seaside terrace, level 10: the couple wish for bruschetta, pasta
-- pomodoro and the Golden Blossom cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(APPETIZER, { 0 }, { 1 }, { 2, WISHED }),
  PlanningRow(MEAL, { 0 }, { 2, WISHED }, { 1 }),
  PlanningRow(CAKE, { 3 }, { 5 }, { 1, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
