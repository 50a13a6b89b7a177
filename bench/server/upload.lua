-- wrk: score uploads signed with the tokens the seeding tool wrote, random players and points.
local song = os.getenv("SONG") or "bench"
local tokenFile = os.getenv("TOKENS")
local threads = 0
local players = {}

function setup(thread)
  threads = threads + 1
  thread:set("tid", threads)
end

function init(args)
  math.randomseed(os.time() * 1000 + tid)
  for line in io.lines(tokenFile) do
    local id, token = line:match("(%d+) (%x+)")
    players[#players + 1] = { id = id, token = token }
  end
end

function request()
  local p = players[math.random(1, #players)]
  local body = "user_id=" .. p.id .. "&song_id=" .. song .. "&action=0&point=" .. math.random(0, 2000000)
  return wrk.format("POST", "/song/record", {
    ["Content-Type"] = "application/x-www-form-urlencoded",
    ["Authorization"] = "Bearer " .. p.token,
  }, body)
end

function done(summary, latency, requests)
  io.write(string.format("RESULT upload %.0f %.3f %.3f %.3f %d %d\n",
    summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(90) / 1000, latency:percentile(99) / 1000,
    summary.errors.status, summary.requests))
end
