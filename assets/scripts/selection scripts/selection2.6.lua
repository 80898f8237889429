-- The planning choices of the country barn, level 6: the couple wish for pasta pomodoro, the
-- Golden Blossom cake and lavender (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(MEAL, { 1 }, { 0 }, { 2, WISHED }),
  PlanningRow(CAKE, { 5 }, { 0 }, { 1, WISHED }),
  PlanningRow(FLOWERS, { 3 }, { 1 }, { 4, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
