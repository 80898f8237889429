-- The planning choices of the city ballroom, level 5: the couple wish for the Sweetheart cake, the
-- shrimp cocktail and sunflowers (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(CAKE, { 3 }, { 2, WISHED }, { 4 }),
  PlanningRow(APPETIZER, { 1, WISHED }, { 2 }, { 0 }),
  PlanningRow(FLOWERS, { 0 }, { 3, WISHED }, { 4 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
