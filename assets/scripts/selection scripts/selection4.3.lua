-- The planning choices of the city ballroom, level 3: the couple wish for lavender, the roast
-- dinner and a honeymoon in the mountains (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 4, WISHED }, { 3 }, { 1 }),
  PlanningRow(MEAL, { 2 }, { 1 }, { 0, WISHED }),
  PlanningRow(HONEYMOON, { 1, WISHED }, { 0 }, { 2 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
