-- Stands for the next story level in the upgrade dialog's tests: a window by the level
-- window's name, as a level script builds one.
MakeDialog{ Window{ name = "GameWindow", x = 0, y = 0, w = 800, h = 600 } }
