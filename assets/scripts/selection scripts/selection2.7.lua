-- The planning choices of the country barn, level 7: the couple wish for the White Rose cake, the
-- garden salad and sunflowers (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(CAKE, { 4, WISHED }, { 3 }, { 5 }),
  PlanningRow(APPETIZER, { 1 }, { 0, WISHED }, { 2 }),
  PlanningRow(FLOWERS, { 3, WISHED }, { 0 }, { 4 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
