-- The planning choices of the backyard garden, level 8: the couple wish for the Pink Lace cake,
-- bruschetta and sunflowers (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(CAKE, { 2 }, { 4 }, { 3, WISHED }),
  PlanningRow(APPETIZER, { 0 }, { 1 }, { 2, WISHED }),
  PlanningRow(FLOWERS, { 0 }, { 4 }, { 3, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
