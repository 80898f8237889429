-- The planning choices of the castle hall, level 10: the couple wish for sunflowers, the garden
-- salad and the Sweetheart cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 3, WISHED }, { 4 }, { 1 }),
  PlanningRow(APPETIZER, { 0, WISHED }, { 2 }, { 1 }),
  PlanningRow(CAKE, { 3 }, { 2, WISHED }, { 5 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
