-- A JSON reader: text scanned character by character into tables, numbers read with tonumber.
local function decode(s)
  local pos = 1
  local value
  local function skip()
    while true do
      local c = string.sub(s, pos, pos)
      if c == " " or c == "\n" or c == "\t" or c == "," or c == ":" then pos = pos + 1 else return c end
    end
  end
  value = function()
    local c = skip()
    if c == "{" then
      pos = pos + 1
      local t = {}
      while skip() ~= "}" do
        local k = value()
        t[k] = value()
      end
      pos = pos + 1
      return t
    elseif c == "[" then
      pos = pos + 1
      local t = {}
      local n = 0
      while skip() ~= "]" do
        n = n + 1
        t[n] = value()
      end
      pos = pos + 1
      return t
    elseif c == '"' then
      local e = string.find(s, '"', pos + 1, true)
      local str = string.sub(s, pos + 1, e - 1)
      pos = e + 1
      return str
    else
      local a, e = string.find(s, "^[-%d%.eE+]+", pos)
      pos = e + 1
      return tonumber(string.sub(s, a, e))
    end
  end
  return value()
end

local parts = {}
for i = 1, 300 do
  parts[i] = '{"name": "guest ' .. i .. '", "seat": ' .. i .. ', "mood": ' .. (i / 8) ..
             ', "orders": [' .. i .. ', ' .. (i * 2.5) .. ', "tea"]}'
end
local text = "[" .. table.concat(parts, ", ") .. "]"
local sum = 0
for round = 1, 40 do
  local list = decode(text)
  for i = 1, table.getn(list) do sum = sum + list[i].seat + list[i].orders[2] end
end
print(sum)
