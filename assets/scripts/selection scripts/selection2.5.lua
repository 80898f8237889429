-- The planning choices of the country barn, level 5: the couple wish for sunflowers, pasta
-- pomodoro and a honeymoon in the mountains (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 4 }, { 3, WISHED }, { 1 }),
  PlanningRow(MEAL, { 1 }, { 0 }, { 2, WISHED }),
  PlanningRow(HONEYMOON, { 2 }, { 0 }, { 1, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
