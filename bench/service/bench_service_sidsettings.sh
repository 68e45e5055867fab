#!/usr/bin/env bash
# Requests per second of "sidsettings" on the real stand-in next to a bare QHttpServer route answering the
# same reply, both driven by wrk on 1 and on 50 keep-alive connections in the same run.
#
#   bench_service_sidsettings.sh SERVICE_EXE BARE_EXE [SECONDS [ROUNDS]]
#
# SECONDS per wrk run (default 5). The two servers take turns for ROUNDS rounds (default 3) and each
# reports its median, so a burst of load from elsewhere on the machine hits both alike. Each server is its
# own process on a free loopback port; both stop when the script ends.
set -euo pipefail

service_exe=$1
bare_exe=$2
seconds=${3:-5}
rounds=${4:-3}
script_dir=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts "$@" in this shell (so that cleanup knows it) with its output in $work/$name.out; it dies with
# this script, also when the script is killed outright (a test runner's time-out).
start() {
  local name=$1
  shift
  setpriv --pdeathsig KILL "$@" >"$work/$name.out" 2>"$work/$name.err" &
  pids+=("$!")
}

# Prints the port of $name's "listening on" line once it is there.
port_of() {
  local name=$1
  for _ in $(seq 100); do
    if grep -q '^listening on ' "$work/$name.out"; then
      sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$work/$name.out" | head -1
      return 0
    fi
    sleep 0.1
  done
  echo "$name did not start:" >&2
  cat "$work/$name.err" >&2
  return 1
}

start service "$service_exe" --data "$work/data" --port 0 --seed demo
start bare "$bare_exe"
service_port=$(port_of service)
bare_port=$(port_of bare)

login=$(curl -sS -X POST "http://127.0.0.1:$service_port/app1/dlogin" \
  -d '{"email":"owner@example.com","pass":"Demo1234","device":"bench","lang":"tr","offset":180}')
token=$(printf '%s' "$login" | sed -n 's/.*"token":"\([A-Za-z0-9_-]*\)".*/\1/p')
if [ -z "$token" ]; then
  echo "sign-in failed" >&2
  exit 1
fi
export VELBROOK_BENCH_TOKEN=$token

# The call must succeed, or the benchmark would measure refusals.
check=$(curl -sS -X POST "http://127.0.0.1:$service_port/app1/sidsettings" \
  -H "Authorization: Bearer $token" -d '{"sid":1,"email":"owner@example.com"}')
bare=$(curl -sS -X POST "http://127.0.0.1:$bare_port/app1/sidsettings" -d '{}')
if [ "$check" != "$bare" ]; then
  echo "the two servers answer differently:" >&2
  printf '%s\n%s\n' "$check" "$bare" >&2
  exit 1
fi

# Requests per second of one wrk run; fails on socket errors or a status other than 200.
rate() {
  local port=$1 threads=$2 connections=$3 out
  out=$(wrk -t"$threads" -c"$connections" -d"${seconds}s" -s "$script_dir/sidsettings.lua" \
    "http://127.0.0.1:$port/app1/sidsettings")
  if printf '%s' "$out" | grep -qE 'Non-2xx|Socket errors'; then
    printf '%s\n' "$out" >&2
    return 1
  fi
  printf '%s' "$out" | sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-16s %14s %14s %7s\n' connections "stand-in req/s" "bare req/s" ratio
for setting in "1 1" "2 50"; do
  read -r threads connections <<<"$setting"
  service_rates=()
  bare_rates=()
  for _ in $(seq "$rounds"); do
    service_rates+=("$(rate "$service_port" "$threads" "$connections")")
    bare_rates+=("$(rate "$bare_port" "$threads" "$connections")")
  done
  service_rate=$(printf '%s\n' "${service_rates[@]}" | median)
  bare_rate=$(printf '%s\n' "${bare_rates[@]}" | median)
  if [ -z "$service_rate" ] || [ -z "$bare_rate" ]; then
    echo "wrk gave no rate" >&2
    exit 1
  fi
  awk -v c="$connections" -v s="$service_rate" -v b="$bare_rate" \
    'BEGIN { printf "%-16s %14.0f %14.0f %7.2f\n", c, s, b, s / b }'
done
