-- The planning choices of the seaside terrace, level 8: the couple wish for the fish with lemon,
-- bruschetta and the Grand Gold cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(MEAL, { 1, WISHED }, { 2 }, { 0 }),
  PlanningRow(APPETIZER, { 1 }, { 0 }, { 2, WISHED }),
  PlanningRow(CAKE, { 5, WISHED }, { 2 }, { 4 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
