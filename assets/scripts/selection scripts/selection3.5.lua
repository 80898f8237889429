-- The planning choices of the seaside terrace, level 5: the couple wish for the roast dinner, the
-- Classic Couple cake and lavender (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(MEAL, { 1 }, { 0, WISHED }, { 2 }),
  PlanningRow(CAKE, { 3 }, { 0, WISHED }, { 5 }),
  PlanningRow(FLOWERS, { 4, WISHED }, { 5 }, { 0 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
