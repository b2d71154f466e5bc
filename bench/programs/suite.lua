-- The benchmark suite's programs in Lua 5.4, each the same algorithm as its section of suite.rks,
-- written as a Lua programmer writes it (locals, numeric for). Prints one line a program:
-- NAME MICROSECONDS-PER-RUN RESULT, CPU time (os.clock), each run repeated for at least `seconds`.
-- usage: lua5.4 suite.lua [seconds] [NAME ...]
local D = 0.01745329251994
local sin, cos, sqrt = math.sin, math.cos, math.sqrt

local programs = {}
local order = {}
local function program(name, f) programs[name] = f; order[#order + 1] = name end

program("Count", function()
  local i, s = 0, 0
  for _ = 1, 100000 do
    i = i + 1
    s = s + 2
  end
  return s
end)

local flag = {}
program("Sieve", function()
  for k = 0, 59999 do flag[k] = 1 end
  flag[0] = 0
  flag[1] = 0
  local i = 2
  for _ = 1, 244 do
    if flag[i] == 1 then
      local j = i * i
      for _ = 1, (59999 - j) // i + 1 do
        flag[j] = 0
        j = j + i
      end
    end
    i = i + 1
  end
  local n, k = 0, 0
  for _ = 1, 60000 do
    if flag[k] == 1 then n = n + 1 end
    k = k + 1
  end
  return n
end)

local stk = {}
for r = 0, 15 do stk[r] = { 0, 0, 0, 0 } end
local sp, moves = 0, 0
local function move()
  local here = stk[sp]
  if here[1] > 0 then
    local nxt = stk[sp + 1]
    nxt[1] = here[1] - 1; nxt[2] = here[2]; nxt[3] = here[4]; nxt[4] = here[3]
    sp = sp + 1
    move()
    sp = sp - 1
    moves = moves + 1
    here = stk[sp]
    nxt = stk[sp + 1]
    nxt[1] = here[1] - 1; nxt[2] = here[4]; nxt[3] = here[3]; nxt[4] = here[2]
    sp = sp + 1
    move()
    sp = sp - 1
  end
end
program("Hanoi", function()
  moves, sp = 0, 0
  stk[0][1], stk[0][2], stk[0][3], stk[0][4] = 12, 1, 3, 2
  move()
  return moves
end)

program("Mandel", function()
  local inside = 0
  for py = 0, 59 do
    local ci = py / 25 - 1.2
    for px = 0, 79 do
      local cr = px / 30 - 2.1
      local zr, zi, k = 0, 0, 0
      for _ = 1, 32 do
        if zr * zr + zi * zi <= 4 then
          local t = zr * zr - zi * zi + cr
          zi = 2 * zr * zi + ci
          zr = t
          k = k + 1
        end
      end
      if k == 32 then inside = inside + 1 end
    end
  end
  return inside
end)

program("Classify", function()
  local a, b, c, i = 0, 0, 0, 0
  for _ = 1, 30000 do
    if i % 15 == 0 then a = a + 1 end
    if i % 3 == 0 then b = b + 1 end
    if i % 5 == 0 then c = c + 1 end
    i = i + 1
  end
  return a + b + c
end)

local v = {}
program("Sort", function()
  local seed = 1
  for i = 0, 299 do
    seed = (seed * 75 + 74) % 65537
    v[i] = seed
  end
  local n = 299
  for _ = 1, 299 do
    for j = 0, n - 1 do
      if v[j] > v[j + 1] then
        local t = v[j]
        v[j] = v[j + 1]
        v[j + 1] = t
      end
    end
    n = n - 1
  end
  return v[0] + v[299]
end)

local ma, mb, mc = {}, {}, {}
program("Matrix", function()
  for i = 0, 19 do
    for j = 0, 19 do
      ma[i * 20 + j] = i + j
      mb[i * 20 + j] = i - j
    end
  end
  for i = 0, 19 do
    for j = 0, 19 do
      local s = 0
      for k = 0, 19 do s = s + ma[i * 20 + k] * mb[k * 20 + j] end
      mc[i * 20 + j] = s
    end
  end
  return mc[19 * 20 + 19] + mc[0 * 20 + 19]
end)

program("Wave", function()
  local s, a = 0, 0
  for _ = 1, 5000 do
    s = s + sin(a * D) * cos(a * 2 * D) + sqrt(a) / 100
    a = a + 0.5
  end
  return s
end)

-- The screen: 320 x 240 colour numbers.
local screen = {}
for p = 0, 320 * 240 - 1 do screen[p] = 0 end
program("Plot", function()
  for y = 0, 99 do
    for x = 0, 159 do screen[y * 320 + x] = (x + y) % 16 end
  end
  return 100
end)

program("Tiles", function()
  local c = 0
  for y = 0, 29 do
    for x = 0, 39 do
      c = (x + y) % 2 * 7 + 8
      for py = y * 8, y * 8 + 7 do
        local row = py * 320
        for px = x * 8, x * 8 + 7 do screen[row + px] = c end
      end
    end
  end
  return c
end)

local seconds = tonumber(arg[1] or "0.3")
local wanted = {}
for k = 2, #arg do wanted[arg[k]] = true end
for _, name in ipairs(order) do
  if next(wanted) == nil or wanted[name] then
    local f = programs[name]
    local result = f()
    local runs, t0 = 0, os.clock()
    repeat
      f()
      runs = runs + 1
    until os.clock() - t0 >= seconds
    print(string.format("%s %.2f %s", name, (os.clock() - t0) / runs * 1e6, tostring(result)))
  end
end
