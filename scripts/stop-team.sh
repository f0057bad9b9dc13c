#!/usr/bin/env bash
# Stops the agents that scripts/start-team.sh started.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f logs/team.pids ] || { echo "no team started by start-team.sh is running"; exit 0; }
while read -r pid; do
  # only processes that are still one of our agents
  if [ -n "$pid" ] && ps -p "$pid" -o comm= 2>/dev/null | grep -q '^Qorv3D'; then
    kill "$pid" 2>/dev/null || true
  fi
done < logs/team.pids
rm -f logs/team.pids
echo "stopped"
