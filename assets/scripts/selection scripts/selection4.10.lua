-- The planning choices of the city ballroom, level 10: the couple wish for hydrangeas, the roast
-- dinner and the White Rose cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 4 }, { 5, WISHED }, { 1 }),
  PlanningRow(MEAL, { 2 }, { 1 }, { 0, WISHED }),
  PlanningRow(CAKE, { 2 }, { 0 }, { 4, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
