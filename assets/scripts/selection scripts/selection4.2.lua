-- The planning choices of the city ballroom, level 2: the couple wish for bruschetta, the Pink
-- Lace cake and a honeymoon in the mountains (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(APPETIZER, { 0 }, { 2, WISHED }, { 1 }),
  PlanningRow(CAKE, { 2 }, { 5 }, { 3, WISHED }),
  PlanningRow(HONEYMOON, { 2 }, { 1, WISHED }, { 0 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
