# run-ranking-bench's shared mode (MODE=shared): fourbeat-server on PostgreSQL and Redis, with
# 1, 2 and 3 servers side by side, all on this machine, next to redis-benchmark in the same
# run. Sourced by run-ranking-bench, which has set root, count, duration, connections,
# threads, work, free_port, wait_for_port and the cleanup trap's variables.

ports=()
pids=()
stop_servers() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  pids=()
  ports=()
}

pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
# initdb and postgres refuse root: then they run as the postgres user, in a folder it reaches.
as_pg=()
pg_dir="$work/pg"
if [[ $(id -u) -eq 0 ]]; then
  as_pg=(runuser -u postgres --)
  pg_dir=$(mktemp -d /var/tmp/fourbeat-bench-pg.XXXXXX)
  chown postgres: "$pg_dir"
fi
"${as_pg[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -U fourbeat -A trust -E UTF8 --locale=C >/dev/null
"${as_pg[@]}" "$pg_bin/postgres" -D "$pg_dir/data" -k "$pg_dir" -c listen_addresses= -p 5432 \
  -c max_connections=200 -c shared_buffers=512MB >"$work/postgres.log" 2>&1 &
# Stopped by pg_ctl, which waits for it, before its folder goes.
stop_postgres() {
  "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -m fast -w stop >/dev/null 2>&1 || true
  [[ "$pg_dir" == /var/tmp/* ]] && rm -rf "$pg_dir"
  return 0
}
trap 'stop_servers; stop_postgres; cleanup' EXIT
conninfo="host=$pg_dir port=5432 user=fourbeat dbname=bench"
for _ in $(seq 1 300); do "$pg_bin/pg_isready" -q -h "$pg_dir" -p 5432 && break; sleep 0.1; done
psql() { "$pg_bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$pg_dir" -p 5432 -U fourbeat "$@"; }
psql -d postgres -c "CREATE DATABASE bench"

redis_sock="$work/redis.sock"
redis-server --port 0 --unixsocket "$redis_sock" --save '' --appendonly no >/dev/null &
redis_pid=$!
for _ in $(seq 1 100); do redis-cli -s "$redis_sock" PING >/dev/null 2>&1 && break; sleep 0.1; done

echo '{"songList": [{"songID": "bench"}]}' >"$work/songLib.json"
start_server() {
  local port
  port=$(free_port)
  "$root/build/server/fourbeat-server" --host 127.0.0.1 --port "$port" --postgres "$conninfo" \
    --redis "$redis_sock" --static "$root/assets/server" --catalogue "$work/songLib.json" \
    --connections-per-address $((connections + 100)) --access-log off 2>>"$work/server-$port.log" &
  pids+=($!)
  ports+=("$port")
  wait_for_port "$port"
}
# The first server makes the schema; the scores and tokens then go in with plain SQL.
start_server
stop_servers
echo "seeding $count scores..." >&2
seed_start=$(date +%s.%N)
now_ms=$(($(date +%s) * 1000))
psql -d bench <<SQL
INSERT INTO users(user_name, imei) SELECT 'Bench', 'bench' || g FROM generate_series(1, $count) g;
INSERT INTO scores(user_id, song_id, point, seq)
  SELECT g, 'bench', (random() * 1000000)::bigint, nextval('score_seq') FROM generate_series(1, $count) g;
INSERT INTO tokens(token_hash, user_id, kind, last_used)
  SELECT encode(sha256(md5('token' || g)::bytea), 'hex'), g, 0, $now_ms FROM generate_series(1, 10000) g;
ANALYZE;
SQL
psql -d bench -At -c "SELECT g || ' ' || md5('token' || g) FROM generate_series(1, 10000) g" >"$work/tokens.txt"
seed_end=$(date +%s.%N)

results="$work/results.txt"
load_average() { cut -d' ' -f1 /proc/loadavg; }
# The CPU time the processes have used so far, in microseconds: over the requests of a run,
# what each cost the one Redis thread, or the servers, whatever else loads the machine.
cpu_us() {
  local pid
  for pid in "$@"; do cat "/proc/$pid/stat"; done |
    awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); t += $12 + $13 } END { printf "%.0f\n", t * 1e6 / hz }'
}
redis_cpu_us() { cpu_us "$redis_pid"; }
# How many times Redis has read from its connections: over a run's requests, how many requests
# each of its round trips carried.
redis_reads() { redis-cli -s "$redis_sock" INFO stats | tr -d '\r' | awk -F: '$1 == "total_reads_processed" { print $2 }'; }
# One wrk per server, the connections shared out; their req/s add up, the p50 and p99 are the
# worst of them. The load average taken at the end of each run goes beside its figures: on a
# busy machine they say little.
measure() {
  local name=$1 script=$2 n=${#ports[@]} outs=() cpu_before reads_before servers_before
  cpu_before=$(redis_cpu_us)
  servers_before=$(cpu_us "${pids[@]}")
  reads_before=$(redis_reads)
  for port in "${ports[@]}"; do
    USERS=$count SONG=bench TOKENS="$work/tokens.txt" NAME=$name wrk -t"$threads" -c$((connections / n)) \
      -d"${duration}s" -s "$root/bench/server/$script" "http://127.0.0.1:$port" >"$work/wrk-$name-$port.txt" &
    outs+=($!)
  done
  wait "${outs[@]}"
  cat "$work"/wrk-"$name"-*.txt | grep '^RESULT' | awk -v n="$n" -v name="$name" -v load="$(load_average)" \
    -v cpu=$(($(redis_cpu_us) - cpu_before)) -v trips=$(($(redis_reads) - reads_before)) \
    -v servers=$(($(cpu_us "${pids[@]}") - servers_before)) '
    { rps += $3; if ($4 > p50) p50 = $4; if ($6 > p99) p99 = $6; bad += $7; all += $8 }
    END { printf "RESULT %s-%d %.0f %.3f 0 %.3f %d %d %s %.1f %.1f %.1f\n", name, n, rps, p50, p99, bad, all, load, cpu / all, (trips > 0 ? all / trips : 0), servers / all }' >>"$results"
  rm -f "$work"/wrk-"$name"-*.txt
}

start=$(date +%s.%N)
start_server
ready=$(date +%s.%N)
# The first read finds no board in Redis and starts its rebuild; the bench waits for it.
curl -s "http://127.0.0.1:${ports[0]}/song/record?user_id=1&song_id=bench&skip=0&limit=1" >/dev/null
rebuild_start=$(date +%s.%N)
until [[ $(redis-cli -s "$redis_sock" EXISTS fourbeat:song:bench:ready) == 1 ]]; do sleep 0.1; done
rebuild_end=$(date +%s.%N)
for n in 1 2 3; do
  while ((${#ports[@]} < n)); do start_server; done
  measure ranking ranking.lua
  measure upload upload.lua
done
stop_servers

requests=$((count < 1000000 ? 200000 : 1000000))
redis-cli -s "$redis_sock" EVAL "for i = 1, tonumber(ARGV[1]) do redis.call('ZADD', KEYS[1], math.random(0, 1000000), string.format('member:%012d', i)) end return redis.call('ZCARD', KEYS[1])" 1 plain "$count" >/dev/null
for cmd in "ZREVRANK plain member:__rand_int__" "ZADD plain __rand_int__ member:__rand_int__"; do
  cpu_before=$(redis_cpu_us)
  redis-benchmark -s "$redis_sock" -c "$connections" --threads "$threads" -n "$requests" -r "$count" --csv $cmd |
    tail -1 | tr -d '"' >"$work/redis-benchmark.csv"
  awk -F, -v name="${cmd%% *}" -v load="$(load_average)" -v cpu=$(($(redis_cpu_us) - cpu_before)) -v n="$requests" \
    '{printf "RESULT %s %.0f %.3f 0 %.3f 0 %d %s %.1f\n", name, $2, $5, $7, n, load, cpu / n}' "$work/redis-benchmark.csv" >>"$results"
done

echo
echo "fourbeat-server on PostgreSQL + Redis: $count scores in one song, $connections connections in all, loopback, $(nproc) CPUs"
awk -v s="$seed_start" -v e="$seed_end" -v a="$start" -v r="$ready" -v b="$rebuild_start" -v f="$rebuild_end" \
  'BEGIN {printf "seeding %.1f s, server start-up %.2f s (reads no scores), board rebuilt from PostgreSQL in %.1f s\n", e - s, r - a, f - b}'
awk '
  /^RESULT/ { rps[$2] = $3; p50[$2] = $4; p99[$2] = $6; bad[$2] = $7; n[$2] = $8; load[$2] = $9; cpu[$2] = $10; trip[$2] = $11; server[$2] = $12 }
  END {
    printf "%-30s %10s %9s %9s %10s %10s %6s\n", "operation", "req/s", "p50 ms", "p99 ms", "redis us", "server us", "load"
    for (s = 1; s <= 3; s++) {
      printf "%-30s %10d %9.3f %9.3f %10.1f %10.1f %6s   (%d requests, %d non-2xx, %.1f per Redis round trip)\n", "ranking, " s " server(s)", rps["ranking-" s], p50["ranking-" s], p99["ranking-" s], cpu["ranking-" s], server["ranking-" s], load["ranking-" s], n["ranking-" s], bad["ranking-" s], trip["ranking-" s]
      printf "%-30s %10d %9.3f %9.3f %10.1f %10.1f %6s   (%d requests, %d non-2xx, %.1f per Redis round trip)\n", "upload, " s " server(s)", rps["upload-" s], p50["upload-" s], p99["upload-" s], cpu["upload-" s], server["upload-" s], load["upload-" s], n["upload-" s], bad["upload-" s], trip["upload-" s]
    }
    printf "%-30s %10d %9.3f %9.3f %10.1f %10s %6s\n", "redis ZREVRANK", rps["ZREVRANK"], p50["ZREVRANK"], p99["ZREVRANK"], cpu["ZREVRANK"], "", load["ZREVRANK"]
    printf "%-30s %10d %9.3f %9.3f %10.1f %10s %6s\n", "redis ZADD", rps["ZADD"], p50["ZADD"], p99["ZADD"], cpu["ZADD"], "", load["ZADD"]
    print "redis us, server us: the CPU time of the Redis process, and of all the servers, over the run per request answered"
    printf "ranking 3 servers / 1: %.2f\n", rps["ranking-3"] / rps["ranking-1"]
  }' "$results"
