-- The planning choices of the backyard garden, level 9: the couple wish for a honeymoon in the
-- city, red roses and the shrimp cocktail (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(HONEYMOON, { 1 }, { 0 }, { 2, WISHED }),
  PlanningRow(FLOWERS, { 3 }, { 1, WISHED }, { 0 }),
  PlanningRow(APPETIZER, { 1, WISHED }, { 2 }, { 0 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
