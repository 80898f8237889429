-- The planning choices of the backyard garden, level 3: the couple wish for pink peonies, the fish
-- with lemon and the Sweetheart cake (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 5 }, { 2, WISHED }, { 3 }),
  PlanningRow(MEAL, { 1, WISHED }, { 0 }, { 2 }),
  PlanningRow(CAKE, { 4 }, { 2, WISHED }, { 0 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
