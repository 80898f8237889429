-- The planning choices of the backyard garden, level 5: the couple wish for the shrimp cocktail,
-- the Grand Gold cake and a honeymoon on the beach (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(APPETIZER, { 1, WISHED }, { 0 }, { 2 }),
  PlanningRow(CAKE, { 5, WISHED }, { 4 }, { 0 }),
  PlanningRow(HONEYMOON, { 2 }, { 1 }, { 0, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
