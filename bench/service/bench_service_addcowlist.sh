#!/usr/bin/env bash
# The time of one "addcowlist" of 100 new animals on the stand-in's benchmark farm (10 000 animals by
# default) beside a bare QHttpServer route in the same run: the median over ROUNDS calls of each.
#
#   bench_service_addcowlist.sh SERVICE_EXE BARE_ROUTE_EXE [ROUNDS [ANIMALS]]
#
# Every round sends 100 ear tags not used before, so each call stores all of its rows.
set -euo pipefail

service_exe=$1
bare_exe=$2
rounds=${3:-10}
animals=${4:-10000}

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Waits for the "listening on" line of OUT and prints the port.
port_of() {
  local out=$1
  for _ in $(seq 1200); do
    if grep -q '^listening on ' "$out"; then
      sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$out" | head -1
      return 0
    fi
    sleep 0.1
  done
  echo "no listening line in $out" >&2
  return 1
}

# Both die with this script, also when it is killed outright (a test runner's time-out).
setpriv --pdeathsig KILL "$service_exe" --data "$work/data" --port 0 --seed "bench:$animals" \
  >"$work/service.out" 2>"$work/service.err" &
pids+=("$!")
setpriv --pdeathsig KILL "$bare_exe" >"$work/bare.out" 2>/dev/null &
pids+=("$!")
port=$(port_of "$work/service.out")
bare_port=$(port_of "$work/bare.out")

login=$(curl -sS -X POST "http://127.0.0.1:$port/app1/dlogin" \
  -d '{"email":"bench@example.com","pass":"Bench1234","device":"bench","lang":"tr","offset":180}')
token=$(printf '%s' "$login" | sed -n 's/.*"token":"\([A-Za-z0-9_-]*\)".*/\1/p')
id=$(printf '%s' "$login" | sed -n 's/^{"error":"","data":{"id":\([0-9]*\),.*/\1/p')
if [ -z "$token" ] || [ -z "$id" ]; then
  echo "sign-in failed: $login" >&2
  exit 1
fi

# The body of round R: 100 animals with the tags B<R>-0 … B<R>-99.
batch() {
  awk -v r="$1" -v sid="$id" 'BEGIN {
    printf "{\"sid\":%d,\"email\":\"bench@example.com\",\"cows\":[", sid
    for (i = 0; i < 100; i++) {
      if (i) printf ","
      printf "{\"hid\":0,\"name\":\"Bench %d\",\"kupe\":\"B%d-%d\",\"gender\":%d,\"dogum\":\"2024-03-%02d\",", i, r, i, i % 2, 1 + i % 28
      printf "\"dam\":\"\",\"sire\":\"\",\"breed\":\"Holstein\",\"notes\":\"\",\"herd\":0}"
    }
    printf "]}"
  }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

batch_times=()
bare_times=()
for r in $(seq "$rounds"); do
  batch "$r" >"$work/body"
  t=$(curl -sS -o "$work/reply" -w '%{time_total}' -X POST "http://127.0.0.1:$port/app1/addcowlist" \
    -H "Authorization: Bearer $token" --data-binary "@$work/body")
  if ! grep -q '^{"error":"","data":{"success":100,"failed":0,"errtags":\[\]}}' "$work/reply"; then
    cat "$work/reply" >&2
    exit 1
  fi
  batch_times+=("$t")
  bare_times+=("$(curl -sS -o /dev/null -w '%{time_total}' -X POST "http://127.0.0.1:$bare_port/app1/sidsettings" \
    --data-binary "@$work/body")")
done

batch_median=$(printf '%s\n' "${batch_times[@]}" | median)
bare_median=$(printf '%s\n' "${bare_times[@]}" | median)
printf '%-28s %10s\n' call "median ms"
awk -v m="$batch_median" -v n="$animals" 'BEGIN { printf "%-28s %10.2f\n", "addcowlist 100 (farm " n ")", m * 1000 }'
awk -v m="$bare_median" 'BEGIN { printf "%-28s %10.2f\n", "bare route", m * 1000 }'
