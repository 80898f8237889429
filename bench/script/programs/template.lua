-- Templates filled in: messages with $name fields replaced by gsub from a table, and numbers
-- padded with string.rep, as dialogue and score lines are made.
local templates = {
  "$guest would like to sit beside $friend at table $table.",
  "Well done, $player! You served $count guests and earned $score points.",
  "$guest is $mood: $count minutes waiting.",
}
local size = 0
for round = 1, 30 do
  local lines = {}
  for i = 1, 3000 do
    local values = {guest = "Guest" .. i, friend = "Friend" .. (i + round), table = math.mod(i, 12),
                    player = "Velka", count = i, score = i * 10 + round, mood = "happy"}
    local line = string.gsub(templates[math.mod(i, 3) + 1], "%$(%a+)", function(name)
      return values[name]
    end)
    local score = tostring(i * round)
    lines[i] = line .. string.rep(".", 12 - string.len(score)) .. score
  end
  size = size + string.len(table.concat(lines, "\n"))
end
print(size)
