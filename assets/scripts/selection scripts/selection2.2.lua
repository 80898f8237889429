-- The planning choices of the country barn, level 2: the couple wish for red roses, pasta pomodoro
-- and the Grand Gold cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 5 }, { 2 }, { 1, WISHED }),
  PlanningRow(MEAL, { 1 }, { 2, WISHED }, { 0 }),
  PlanningRow(CAKE, { 2 }, { 3 }, { 5, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
