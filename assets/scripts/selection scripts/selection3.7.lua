-- The planning choices of the seaside terrace, level 7: the couple wish for a honeymoon on the
-- beach, red roses and the shrimp cocktail (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(HONEYMOON, { 0, WISHED }, { 2 }, { 1 }),
  PlanningRow(FLOWERS, { 3 }, { 1, WISHED }, { 0 }),
  PlanningRow(APPETIZER, { 2 }, { 0 }, { 1, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
