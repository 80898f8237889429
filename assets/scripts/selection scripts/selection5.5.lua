-- The planning choices of the castle hall, level 5: the couple wish for a honeymoon in the
-- mountains, hydrangeas and bruschetta (as the level's introduction tells the player).
ReadFile("scripts/selection scripts/SelectionManager.lua")

PreFestraSelection = {
  PlanningRow(HONEYMOON, { 2 }, { 0 }, { 1, WISHED }),
  PlanningRow(FLOWERS, { 4 }, { 3 }, { 5, WISHED }),
  PlanningRow(APPETIZER, { 0 }, { 1 }, { 2, WISHED }),
}

ReadFile("scripts/selection scripts/SelectionDialogGenerator.lua")
