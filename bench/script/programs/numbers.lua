-- Number formatting: a report of prices, ratios and counts as text, through tostring,
-- string.format with widths and precisions, and concatenation.
local lines = 0
local length = 0
for round = 1, 30 do
  local report = {}
  for i = 1, 3000 do
    local price = i * 1.37 + round / 8
    local line = tostring(i) .. ";" .. tostring(price) .. ";" .. string.format("%8.2f", price) ..
                 ";" .. string.format("%5d", math.mod(i * 31, 9973)) .. ";" ..
                 string.format("%.3e", price / 1000) .. ";" .. (i / 3)
    report[i] = line
  end
  local text = table.concat(report, "\n")
  lines = lines + table.getn(report)
  length = length + string.len(text)
end
print(lines, length)
