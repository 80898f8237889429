-- A JSON serializer: nested records of names, integers, fractions and flags turned into text,
-- strings escaped character by character, numbers formatted, pieces gathered into a buffer.
local escapes = {['"'] = '\\"', ['\\'] = '\\\\', ['\n'] = '\\n', ['\t'] = '\\t'}

local function escape(s)
  return '"' .. string.gsub(s, '[%c"\\]', function(c)
    return escapes[c] or string.format("\\u%04x", string.byte(c))
  end) .. '"'
end

-- The pieces of the text, counted as they come.
local function add(out, piece)
  local n = out.count + 1
  out.count = n
  out[n] = piece
end

local encode
local function encodeTable(t, out)
  local n = table.getn(t)
  if n > 0 then
    add(out, "[")
    for i = 1, n do
      if i > 1 then add(out, ",") end
      encode(t[i], out)
    end
    add(out, "]")
    return
  end
  local keys = {}
  local count = 0
  for k in pairs(t) do
    count = count + 1
    keys[count] = k
  end
  table.sort(keys)
  add(out, "{")
  for i, k in ipairs(keys) do
    if i > 1 then add(out, ",") end
    add(out, escape(k) .. ":")
    encode(t[k], out)
  end
  add(out, "}")
end

encode = function(v, out)
  local kind = type(v)
  if kind == "table" then
    encodeTable(v, out)
  elseif kind == "string" then
    add(out, escape(v))
  elseif kind == "number" then
    if math.floor(v) == v then
      add(out, string.format("%d", v))
    else
      add(out, string.format("%.14g", v))
    end
  else
    add(out, tostring(v))
  end
end

local guests = {}
for i = 1, 400 do
  guests[i] = {
    name = "Guest \"" .. i .. "\"\tof table " .. math.mod(i, 17),
    seat = i,
    mood = i / 7,
    served = math.mod(i, 3) == 0,
    orders = {i * 0.25, i + 0.5, "tea", "cake " .. i},
  }
end
local total = 0
for round = 1, 40 do
  local out = {count = 0}
  encode({venue = "Garden", round = round, guests = guests}, out)
  total = total + string.len(table.concat(out))
end
print(total)
