#!/usr/bin/env bash
# The time of "summary" on two seeded benchmark farms of the stand-in, 10 000 and 1 000 animals by default,
# in the same run: each size's median over ROUNDS calls and the ratio of the two. The cost may grow no worse
# than linearly with the herd, so the ratio stays at or below the ratio of the sizes.
#
#   bench_service_summary.sh SERVICE_EXE [ROUNDS [LARGE [SMALL]]]
#
# Each farm is its own service process on a free loopback port, seeded with --seed bench:N; the first call
# of each derives the farm's state for the day and is reported on its own, the timed calls come after it.
set -euo pipefail

service_exe=$1
rounds=${2:-20}
large=${3:-10000}
small=${4:-1000}

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a service seeded with N animals in this shell (so that cleanup knows it); it dies with this
# script, also when the script is killed outright (a test runner's time-out).
start() {
  local n=$1
  setpriv --pdeathsig KILL "$service_exe" --data "$work/data$n" --port 0 --seed "bench:$n" \
    >"$work/$n.out" 2>"$work/$n.err" &
  pids+=("$!")
}

# Prints the port of the service for N animals once it listens.
port_of() {
  local n=$1
  for _ in $(seq 600); do
    if grep -q '^listening on ' "$work/$n.out"; then
      sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/$n.out" | head -1
      return 0
    fi
    sleep 0.1
  done
  echo "the service for $n animals did not start:" >&2
  cat "$work/$n.err" >&2
  return 1
}

# Signs in as the benchmark farm's owner; prints "<token> <farm id>".
sign_in() {
  local port=$1 login token id
  login=$(curl -sS -X POST "http://127.0.0.1:$port/app1/dlogin" \
    -d '{"email":"bench@example.com","pass":"Bench1234","device":"bench","lang":"tr","offset":180}')
  token=$(printf '%s' "$login" | sed -n 's/.*"token":"\([A-Za-z0-9_-]*\)".*/\1/p')
  id=$(printf '%s' "$login" | sed -n 's/^{"error":"","data":{"id":\([0-9]*\),.*/\1/p')
  if [ -z "$token" ] || [ -z "$id" ]; then
    echo "sign-in failed: $login" >&2
    return 1
  fi
  printf '%s %s' "$token" "$id"
}

# Seconds of one "summary" call; fails unless it answers the farm's figures.
summary_time() {
  local port=$1 token=$2 id=$3 out
  out=$(curl -sS -o "$work/reply" -w '%{time_total}' -X POST "http://127.0.0.1:$port/app1/summary" \
    -H "Authorization: Bearer $token" -d "{\"sid\":$id,\"email\":\"bench@example.com\",\"yetki\":{}}")
  if ! grep -q '^{"error":"","data":{"numbers":{' "$work/reply"; then
    cat "$work/reply" >&2
    return 1
  fi
  printf '%s' "$out"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

start "$large"
start "$small"
large_port=$(port_of "$large")
small_port=$(port_of "$small")
read -r large_token large_id <<<"$(sign_in "$large_port")"
read -r small_token small_id <<<"$(sign_in "$small_port")"
large_first=$(summary_time "$large_port" "$large_token" "$large_id")
small_first=$(summary_time "$small_port" "$small_token" "$small_id")
grep -o '"total":[0-9]*' "$work/reply" >/dev/null

large_times=()
small_times=()
# Alternating, so that load from elsewhere on the machine hits both sizes alike.
for _ in $(seq "$rounds"); do
  large_times+=("$(summary_time "$large_port" "$large_token" "$large_id")")
  small_times+=("$(summary_time "$small_port" "$small_token" "$small_id")")
done
large_median=$(printf '%s\n' "${large_times[@]}" | median)
small_median=$(printf '%s\n' "${small_times[@]}" | median)

printf '%-10s %14s %14s\n' animals "first call ms" "median ms"
awk -v n="$large" -v f="$large_first" -v m="$large_median" 'BEGIN { printf "%-10s %14.2f %14.2f\n", n, f * 1000, m * 1000 }'
awk -v n="$small" -v f="$small_first" -v m="$small_median" 'BEGIN { printf "%-10s %14.2f %14.2f\n", n, f * 1000, m * 1000 }'
awk -v l="$large_median" -v s="$small_median" -v nl="$large" -v ns="$small" \
  'BEGIN { printf "ratio %.2f (sizes %.0f)\n", l / s, nl / ns }'
