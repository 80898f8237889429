-- The planning choices of the castle hall, level 1: the couple wish for bruschetta, the Pink Lace
-- cake and a honeymoon on the beach (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(APPETIZER, { 1 }, { 2, WISHED }, { 0 }),
  PlanningRow(CAKE, { 3, WISHED }, { 1 }, { 4 }),
  PlanningRow(HONEYMOON, { 2 }, { 1 }, { 0, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
