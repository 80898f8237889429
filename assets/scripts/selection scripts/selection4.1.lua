-- The planning choices of the city ballroom, level 1: the couple wish for hydrangeas, bruschetta
-- and the Grand Gold cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 5, WISHED }, { 2 }, { 1 }),
  PlanningRow(APPETIZER, { 2, WISHED }, { 1 }, { 0 }),
  PlanningRow(CAKE, { 2 }, { 5, WISHED }, { 4 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
