-- The planning choices of the seaside terrace, level 4: the couple wish for white lilies, pasta
-- pomodoro and a honeymoon in the city (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 2 }, { 3 }, { 0, WISHED }),
  PlanningRow(MEAL, { 1 }, { 2, WISHED }, { 0 }),
  PlanningRow(HONEYMOON, { 0 }, { 2, WISHED }, { 1 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
