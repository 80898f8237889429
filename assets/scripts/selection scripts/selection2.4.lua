-- The planning choices of the country barn, level 4: the couple wish for the garden salad, the
-- Sweetheart cake and a honeymoon on the beach (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(APPETIZER, { 0, WISHED }, { 1 }, { 2 }),
  PlanningRow(CAKE, { 4 }, { 2, WISHED }, { 0 }),
  PlanningRow(HONEYMOON, { 0, WISHED }, { 1 }, { 2 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
