-- The planning choices of the backyard garden, level 6: the couple wish for hydrangeas, pasta
-- pomodoro and a honeymoon in the mountains (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 3 }, { 5, WISHED }, { 1 }),
  PlanningRow(MEAL, { 0 }, { 1 }, { 2, WISHED }),
  PlanningRow(HONEYMOON, { 1, WISHED }, { 2 }, { 0 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
