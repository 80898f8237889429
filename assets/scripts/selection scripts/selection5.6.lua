-- The planning choices of the castle hall, level 6: the couple wish for the roast dinner, the
-- garden salad and the Classic Couple cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(MEAL, { 0, WISHED }, { 2 }, { 1 }),
  PlanningRow(APPETIZER, { 1 }, { 2 }, { 0, WISHED }),
  PlanningRow(CAKE, { 2 }, { 5 }, { 0, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
