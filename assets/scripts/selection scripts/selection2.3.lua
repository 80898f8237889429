-- The planning choices of the country barn, level 3: the couple wish for hydrangeas, bruschetta
-- and the Golden Blossom cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 3 }, { 5, WISHED }, { 2 }),
  PlanningRow(APPETIZER, { 2, WISHED }, { 0 }, { 1 }),
  PlanningRow(CAKE, { 3 }, { 1, WISHED }, { 5 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
