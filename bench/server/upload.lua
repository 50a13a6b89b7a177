-- wrk: score uploads signed with the tokens the seeding tool wrote, random players and points;
-- with MODE=newbest every upload is a new best: each wrk thread (THREADS of them) has players
-- of its own and sends them ever higher points, above any seeded one. With POINT every upload
-- sends that point, and with REPLAY too, the replay field read from that file (the replay
-- earns POINT); NAME names the run.
local song = os.getenv("SONG") or "bench"
local tokenFile = os.getenv("TOKENS")
local newBest = os.getenv("MODE") == "newbest"
local threadCount = tonumber(os.getenv("THREADS") or "1")
local fixedPoint = os.getenv("POINT")
local replayFile = os.getenv("REPLAY")
local name = os.getenv("NAME") or (newBest and "newbest" or "upload")
local replayField = ""
local threads = 0
local players = {}
local point = 2000000

function setup(thread)
  threads = threads + 1
  thread:set("tid", threads)
end

function init(args)
  math.randomseed(os.time() * 1000 + tid)
  if replayFile and replayFile ~= "" then
    local file = io.open(replayFile, "r")
    replayField = "&replay=" .. file:read("*a")
    file:close()
  end
  local n = 0
  for line in io.lines(tokenFile) do
    local id, token = line:match("(%d+) (%x+)")
    n = n + 1
    if not newBest or n % threadCount == tid - 1 then
      players[#players + 1] = { id = id, token = token }
    end
  end
end

function request()
  local p = players[math.random(1, #players)]
  local value = math.random(0, 2000000)
  if newBest then
    point = point + 1
    value = point
  end
  if fixedPoint then value = fixedPoint end
  local body = "user_id=" .. p.id .. "&song_id=" .. song .. "&action=0&point=" .. value .. replayField
  return wrk.format("POST", "/song/record", {
    ["Content-Type"] = "application/x-www-form-urlencoded",
    ["Authorization"] = "Bearer " .. p.token,
  }, body)
end

function done(summary, latency, requests)
  io.write(string.format("RESULT " .. name .. " %.0f %.3f %.3f %.3f %d %d\n",
    summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(90) / 1000, latency:percentile(99) / 1000,
    summary.errors.status, summary.requests))
end
