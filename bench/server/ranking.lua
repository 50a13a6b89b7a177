-- wrk: one song's ranking, top 20 plus the own row, for a random player each time.
local users = tonumber(os.getenv("USERS") or "1000000")
local song = os.getenv("SONG") or "bench"
local name = os.getenv("NAME") or "ranking"
local threads = 0

function setup(thread)
  threads = threads + 1
  thread:set("tid", threads)
end

function init(args)
  math.randomseed(os.time() * 1000 + tid)
end

function request()
  local id = math.random(1, users)
  return wrk.format("GET", "/song/record?user_id=" .. id .. "&song_id=" .. song .. "&skip=0&limit=20")
end

function done(summary, latency, requests)
  io.write(string.format("RESULT " .. name .. " %.0f %.3f %.3f %.3f %d %d\n",
    summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(90) / 1000, latency:percentile(99) / 1000,
    summary.errors.status, summary.requests))
end
