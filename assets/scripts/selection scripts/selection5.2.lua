-- The planning choices of the castle hall, level 2: the couple wish for red roses, the roast
-- dinner and a honeymoon in the city (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 3 }, { 1, WISHED }, { 2 }),
  PlanningRow(MEAL, { 2 }, { 0, WISHED }, { 1 }),
  PlanningRow(HONEYMOON, { 1 }, { 0 }, { 2, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
