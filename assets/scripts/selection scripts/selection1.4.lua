-- The planning choices of the backyard garden, level 4: the couple wish for pink peonies, the
-- garden salad and the Golden Blossom cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 5 }, { 1 }, { 2, WISHED }),
  PlanningRow(APPETIZER, { 1 }, { 2 }, { 0, WISHED }),
  PlanningRow(CAKE, { 1, WISHED }, { 0 }, { 3 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
