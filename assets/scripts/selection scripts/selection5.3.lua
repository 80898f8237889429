-- The planning choices of the castle hall, level 3: the couple wish for the roast dinner, the Pink
-- Lace cake and red roses (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(MEAL, { 2 }, { 0, WISHED }, { 1 }),
  PlanningRow(CAKE, { 1 }, { 0 }, { 3, WISHED }),
  PlanningRow(FLOWERS, { 0 }, { 1, WISHED }, { 5 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
