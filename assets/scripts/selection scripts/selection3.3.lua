-- The planning choices of the seaside terrace, level 3: the couple wish for bruschetta, the
-- Classic Couple cake and a honeymoon on the beach (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(APPETIZER, { 0 }, { 2, WISHED }, { 1 }),
  PlanningRow(CAKE, { 2 }, { 0, WISHED }, { 4 }),
  PlanningRow(HONEYMOON, { 2 }, { 1 }, { 0, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
