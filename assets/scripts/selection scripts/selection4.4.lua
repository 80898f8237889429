-- The planning choices of the city ballroom, level 4: the couple wish for the roast dinner, the
-- Pink Lace cake and lavender (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(MEAL, { 2 }, { 1 }, { 0, WISHED }),
  PlanningRow(CAKE, { 3, WISHED }, { 2 }, { 5 }),
  PlanningRow(FLOWERS, { 0 }, { 5 }, { 4, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
