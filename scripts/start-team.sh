#!/usr/bin/env bash
# Builds the agent and starts a team of eleven (uniform numbers 1 to 11, the goalkeeper last)
# against a running server.
#   scripts/start-team.sh [--host HOST] [--port PORT] [--types "t1 t2 ... t11"] [--program NAME]
# The robot types must obey the server's rules: at most 7 of one type, at most 9 of any two
# types together, at least 3 different types. Logs go to logs/agent-<unum>.log.
set -euo pipefail
cd "$(dirname "$0")/.."

host=127.0.0.1
port=3100
types="0 0 0 1 1 2 2 3 3 4 4"
program=Qorv3D
while [ $# -gt 0 ]; do
  case "$1" in
    --host) host="${2:?--host needs a value}"; shift 2 ;;
    --port) port="${2:?--port needs a value}"; shift 2 ;;
    --types) types="${2:?--types needs a value}"; shift 2 ;;
    --program) program="${2:?--program needs a value}"; shift 2 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

case "$program" in
  Qorv3D|Qorv3D-r1a|Qorv3D-r1b|Qorv3D-r1c) ;;
  *) echo "unknown program: $program" >&2; exit 2 ;;
esac

read -r -a typelist <<< "$types"
if [ ${#typelist[@]} -ne 11 ]; then
  echo "give exactly 11 robot types, one per uniform number" >&2; exit 2
fi
declare -A count=()
for t in "${typelist[@]}"; do
  case "$t" in 0|1|2|3|4) ;; *) echo "robot type must be 0 to 4, not '$t'" >&2; exit 2 ;; esac
  count[$t]=$(( ${count[$t]:-0} + 1 ))
done
if [ ${#count[@]} -lt 3 ]; then
  echo "a team needs at least 3 different robot types" >&2; exit 2
fi
for a in "${!count[@]}"; do
  if [ "${count[$a]}" -gt 7 ]; then echo "more than 7 robots of type $a" >&2; exit 2; fi
  for b in "${!count[@]}"; do
    if [ "$a" -lt "$b" ] && [ $(( count[$a] + count[$b] )) -gt 9 ]; then
      echo "more than 9 robots of types $a and $b together" >&2; exit 2
    fi
  done
done

if [ -f logs/team.pids ]; then
  echo "a team started by this script is still listed in logs/team.pids; run scripts/stop-team.sh first" >&2
  exit 2
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORV_BUILD_TESTS=OFF -DQORV_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target "$program"

start_agent() {
  local unum=$1 t=${typelist[$(( $1 - 1 ))]}
  "build/$program" --host "$host" --port "$port" --unum "$unum" --type "$t" > "logs/agent-$unum.log" 2>&1 &
  echo $! >> logs/team.pids
}

# The server drops each newly joined robot onto a row of places in front of the own goal; the
# ninth lands on the goalkeeper's kick-off place. The goalkeeper therefore joins last, once the
# others have beamed away from that row, so that no teammate is dropped onto it.
mkdir -p logs
for unum in $(seq 2 11); do
  start_agent "$unum"
  sleep 0.2
done
sleep 1
start_agent 1
echo "started 11 agents of $program against $host:$port (pids in logs/team.pids)"
