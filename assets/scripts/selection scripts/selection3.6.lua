-- The planning choices of the seaside terrace, level 6: the couple wish for the Sweetheart cake,
-- the garden salad and sunflowers (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(CAKE, { 1 }, { 3 }, { 2, WISHED }),
  PlanningRow(APPETIZER, { 1 }, { 0, WISHED }, { 2 }),
  PlanningRow(FLOWERS, { 5 }, { 4 }, { 3, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
