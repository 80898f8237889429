-- A word counter: text made from a vocabulary, its words found by pattern, folded to lower
-- case and counted, then a report of the commonest written line by line with string.format.
local words = {"The", "guests", "arrive", "early", "and", "Velka", "seats", "them", "beside",
               "friends", "while", "music", "plays", "softly", "under", "lanterns", "a", "cake",
               "waits", "for", "speeches", "of", "aunts", "uncles", "Wedding", "table"}
local seed = 12345
local lines = {}
for i = 1, 4000 do
  local line = {}
  for w = 1, 12 do
    seed = math.mod(seed * 16807, 2147483647)
    line[w] = words[math.mod(seed, table.getn(words)) + 1]
  end
  lines[i] = table.concat(line, " ") .. "."
end
local text = table.concat(lines, "\n")

local total = 0
for round = 1, 30 do
  local counts = {}
  for word in string.gfind(text, "%a+") do
    local key = string.lower(word)
    counts[key] = (counts[key] or 0) + 1
  end
  local keys = {}
  for k in pairs(counts) do table.insert(keys, k) end
  table.sort(keys, function(a, b)
    if counts[a] ~= counts[b] then return counts[a] > counts[b] end
    return a < b
  end)
  local report = {}
  for i, k in ipairs(keys) do
    report[i] = string.format("%3d %-10s %6d %5.2f%%", i, k, counts[k], 100 * counts[k] / 48000)
  end
  total = total + string.len(table.concat(report, "\n"))
end
print(total)
