#!/usr/bin/env bash
# stops_with_question_open.sh <program> <data folder> <case folder> <signal>:
# plays the case's input script headless in a folder of its own until its
# first screenshot is written (the script opens a question and then waits),
# then stops the program with the signal: it must end with exit code 0.
set -u
program=$1
data=$2
case=$3
signal=$4
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
cp "$program" "$run/" && cp -r "$data" "$run/Data" || exit 1
cd "$run" || exit 1
TAVREL_INPUT_SCRIPT="$case/script.input" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "./$(basename "$program")" \
  >output.txt 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
  if [ -f "Screen Shot 00.TGA" ] || ! kill -0 "$pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if [ ! -f "Screen Shot 00.TGA" ]; then
  echo "the question was never shown"
  kill -KILL "$pid" 2>/dev/null
  tail -20 output.txt
  exit 1
fi
# The screenshot is written inside a step: the next steps run on.
sleep 1
kill "-$signal" "$pid"
wait "$pid"
code=$?
if [ "$code" -ne 0 ]; then
  tail -40 output.txt
  echo "exit code $code after SIG$signal"
fi
exit "$code"
