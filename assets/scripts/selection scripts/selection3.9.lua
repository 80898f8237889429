-- The planning choices of the seaside terrace, level 9: the couple wish for pink peonies,
-- bruschetta and pasta pomodoro (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(FLOWERS, { 2, WISHED }, { 1 }, { 0 }),
  PlanningRow(APPETIZER, { 1 }, { 0 }, { 2, WISHED }),
  PlanningRow(MEAL, { 0 }, { 2, WISHED }, { 1 }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
