-- Concatenation: short strings glued by "..", in chains and one piece at a time, as log lines
-- and keys are built.
local count = 0
local size = 0
for round = 1, 60 do
  local log = {}
  for i = 1, 4000 do
    local key = "guest" .. i .. "_" .. round
    local line = "[" .. round .. "] " .. key .. " sits at " .. "table " .. math.mod(i, 12) ..
                 " with " .. (i + round) .. " points"
    log[i] = line
    count = count + 1
  end
  local s = ""
  for i = 1, 300 do s = s .. log[i] .. "\n" end
  size = size + string.len(s) + string.len(log[4000])
end
print(count, size)
