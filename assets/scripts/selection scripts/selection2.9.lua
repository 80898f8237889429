-- The planning choices of the country barn, level 9: the couple wish for the fish with lemon, the
-- garden salad and the White Rose cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(MEAL, { 0 }, { 2 }, { 1, WISHED }),
  PlanningRow(APPETIZER, { 0, WISHED }, { 2 }, { 1 }),
  PlanningRow(CAKE, { 4, WISHED }, { 1 }, { 0 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
