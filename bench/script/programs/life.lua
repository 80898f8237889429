-- A game of life on a 64 x 64 torus of tables, a hundred generations.
local size = 64
local grid = {}
for y = 1, size do
  grid[y] = {}
  for x = 1, size do grid[y][x] = math.mod(x * 7 + y * 13 + x * y, 5) == 0 and 1 or 0 end
end
for generation = 1, 100 do
  local nextGrid = {}
  for y = 1, size do
    local row = {}
    local up, down = grid[math.mod(y - 2 + size, size) + 1], grid[math.mod(y, size) + 1]
    local here = grid[y]
    for x = 1, size do
      local l, r = math.mod(x - 2 + size, size) + 1, math.mod(x, size) + 1
      local n = up[l] + up[x] + up[r] + here[l] + here[r] + down[l] + down[x] + down[r]
      if n == 3 or (n == 2 and here[x] == 1) then row[x] = 1 else row[x] = 0 end
    end
    nextGrid[y] = row
  end
  grid = nextGrid
end
local alive = 0
for y = 1, size do for x = 1, size do alive = alive + grid[y][x] end end
print(alive)
