-- The planning choices of the country barn, level 8: the couple wish for a honeymoon in the
-- mountains, white lilies and the shrimp cocktail (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(HONEYMOON, { 1, WISHED }, { 0 }, { 2 }),
  PlanningRow(FLOWERS, { 5 }, { 0, WISHED }, { 1 }),
  PlanningRow(APPETIZER, { 1, WISHED }, { 0 }, { 2 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
