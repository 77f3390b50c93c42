#!/usr/bin/env bash
# Starts the program headless, lets it run, then stops it with SIGINT: it must
# end with exit code 0. The signal waits until the program catches SIGINT:
# under the sanitizers on a loaded machine, loading takes seconds before any
# of the program's own code runs, and a signal then ends any program.
set -u
program=$1
"$program" &
pid=$!
for _ in $(seq 1 600); do
  caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  if [ -z "$caught" ]; then
    break # ended already: its own exit code tells
  fi
  if (((16#$caught >> 1) & 1)); then # SIGINT is signal 2, the mask's second bit
    break
  fi
  sleep 0.1
done
sleep 3
kill -INT "$pid" 2>/dev/null
wait "$pid"
