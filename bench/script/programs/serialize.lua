-- A JSON-style serializer as scripts commonly write one: every value's kind asked of type(),
-- arrays walked up to table.getn, every piece of text appended with table.insert to one
-- buffer, joined once at the end. The data is a saved evening: tables of guests with their
-- names, seats, moods, orders and flags.
local function quote(s)
  s = string.gsub(s, '\\', '\\\\')
  s = string.gsub(s, '"', '\\"')
  s = string.gsub(s, '\n', '\\n')
  return '"' .. s .. '"'
end

local serialize

local function isArray(t)
  local n = table.getn(t)
  if n == 0 then return false end
  local count = 0
  for _ in pairs(t) do count = count + 1 end
  return count == n
end

local function serializeArray(t, buffer)
  table.insert(buffer, "[")
  for i = 1, table.getn(t) do
    if i > 1 then table.insert(buffer, ",") end
    serialize(t[i], buffer)
  end
  table.insert(buffer, "]")
end

local function serializeObject(t, buffer)
  local keys = {}
  for k in pairs(t) do
    if type(k) == "string" then table.insert(keys, k) end
  end
  table.sort(keys)
  table.insert(buffer, "{")
  for i = 1, table.getn(keys) do
    if i > 1 then table.insert(buffer, ",") end
    table.insert(buffer, quote(keys[i]))
    table.insert(buffer, ":")
    serialize(t[keys[i]], buffer)
  end
  table.insert(buffer, "}")
end

serialize = function(value, buffer)
  local kind = type(value)
  if kind == "nil" then
    table.insert(buffer, "null")
  elseif kind == "boolean" then
    if value then table.insert(buffer, "true") else table.insert(buffer, "false") end
  elseif kind == "number" then
    if value == math.floor(value) then
      table.insert(buffer, string.format("%d", value))
    else
      table.insert(buffer, string.format("%.4f", value))
    end
  elseif kind == "string" then
    table.insert(buffer, quote(value))
  elseif kind == "table" then
    if isArray(value) then
      serializeArray(value, buffer)
    else
      serializeObject(value, buffer)
    end
  else
    table.insert(buffer, quote("<" .. kind .. ">"))
  end
end

local names = {"Marguerite", "Odile", "Bertram", "Ines", "Paulo", "Velka", "Hugo", "Aline"}
local dishes = {"soup", "fish", "cake", "tea", "wine", "bread"}

local function makeEvening(seed)
  local tables = {}
  for t = 1, 12 do
    local guests = {}
    for g = 1, 8 do
      local n = seed + t * 8 + g
      local orders = {}
      for o = 1, math.mod(n, 4) + 1 do
        table.insert(orders, dishes[math.mod(n + o, table.getn(dishes)) + 1])
      end
      table.insert(guests, {
        name = names[math.mod(n, table.getn(names)) + 1] .. " \"" .. n .. "\"",
        seat = g,
        mood = n / 7,
        patience = math.mod(n * 37, 1000),
        seated = math.mod(n, 3) ~= 0,
        orders = orders,
        note = math.mod(n, 5) == 0 and "allergic\nto nuts" or nil,
      })
    end
    table.insert(tables, {number = t, chairs = 8, guests = guests})
  end
  return {venue = "Garden", evening = seed, score = seed * 125 + 0.5, tables = tables}
end

local total, check = 0, 0
for round = 1, 200 do
  local buffer = {}
  serialize(makeEvening(round), buffer)
  local text = table.concat(buffer)
  total = total + string.len(text)
  check = math.mod(check * 31 + string.byte(text, math.mod(round * 97, string.len(text)) + 1), 1000003)
end
print(total, check)
