-- Numbers as text: integers and fractions joined by table.concat and by "..", as a score
-- table, a save line or a list of coordinates is written.
local size = 0
for round = 1, 40 do
  local ints, fracs = {}, {}
  for i = 1, 5000 do
    ints[i] = i * 37 + round
    fracs[i] = i / 8 + round * 0.25
  end
  local a = table.concat(ints, ",")
  local b = table.concat(fracs, ";")
  local points = {}
  for i = 1, 2000 do points[i] = "(" .. i .. "," .. (i * 0.5) .. ")" end
  size = size + string.len(a) + string.len(b) + string.len(table.concat(points))
end
print(size)
