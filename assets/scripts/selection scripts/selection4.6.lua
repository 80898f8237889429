-- The planning choices of the city ballroom, level 6: the couple wish for a honeymoon in the city,
-- pink peonies and bruschetta (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(HONEYMOON, { 2, WISHED }, { 1 }, { 0 }),
  PlanningRow(FLOWERS, { 5 }, { 1 }, { 2, WISHED }),
  PlanningRow(APPETIZER, { 2, WISHED }, { 0 }, { 1 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
