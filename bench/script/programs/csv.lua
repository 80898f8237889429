-- A CSV writer: records of a name, a table number, a bill and a mood turned into lines by
-- string.format, fields with commas or quotes quoted and their quotes doubled.
local names = {"Marguerite", "Aunt Odile", "Uncle \"Bert\"", "Velka", "Ines, the cousin",
               "Paulo", "Grandmother", "the Groom"}
local function field(s)
  if string.find(s, '[,"]') then return '"' .. string.gsub(s, '"', '""') .. '"' end
  return s
end
local size = 0
for round = 1, 60 do
  local out = {"name,table,bill,mood"}
  for i = 1, 4000 do
    local name = names[math.mod(i + round, table.getn(names)) + 1]
    out[i + 1] = string.format("%s,%d,%.2f,%g", field(name), math.mod(i, 24) + 1,
                               i * 1.37 + round, (i * 7 + round) / 16)
  end
  size = size + string.len(table.concat(out, "\n"))
end
print(size)
