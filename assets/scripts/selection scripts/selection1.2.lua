-- The planning choices of the backyard garden, level 2: the couple wish for the garden salad, the
-- roast dinner and the Sweetheart cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(APPETIZER, { 0, WISHED }, { 2 }, { 1 }),
  PlanningRow(MEAL, { 2 }, { 1 }, { 0, WISHED }),
  PlanningRow(CAKE, { 3 }, { 4 }, { 2, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
