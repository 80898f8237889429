-- The planning choices of the seaside terrace, level 2: the couple wish for lavender, bruschetta
-- and the White Rose cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 5 }, { 4, WISHED }, { 3 }),
  PlanningRow(APPETIZER, { 0 }, { 1 }, { 2, WISHED }),
  PlanningRow(CAKE, { 4, WISHED }, { 0 }, { 3 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
