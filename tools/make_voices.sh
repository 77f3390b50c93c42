#!/usr/bin/env bash
# Makes the voice-overs of the briefing, debriefing and spoken lines of the
# missions with sox: "<line name>.wav" beside its mission, found by the level sound
# bank by the line's name. Each is a murmur of short vowel-like tones, one
# per word of the line, rising at its end like a sentence's close; nothing is
# spoken, but the screens play, time and stop a voice as with a real one.
# Mono 22050 Hz, 16 bits; the same bytes on every run.
# Usage: tools/make_voices.sh [data folder]   (default: data/ beside tools/)
set -euo pipefail
data=${1:-$(cd "$(dirname "$0")/.." && pwd)/data}
format=(-R -r 22050 -c 1 -b 16 -e signed-integer)
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT

# voice <line name> <base pitch Hz> <words>: a syllable per word.
voice() {
  local name=$1 pitch=$2 words=$3 parts=() index
  for ((index = 0; index < words; index++)); do
    local step=$(((index * 37) % 5))
    local hz=$((pitch + step * 12))
    if ((index == words - 1)); then hz=$((pitch + 70)); fi
    sox "${format[@]}" -n "$temp/$index.wav" synth 0.16 sawtooth "$hz" sine $((hz * 2)) remix - \
      lowpass 1200 vol 0.35 fade q 0.02 0.16 0.05 pad 0 0.04
    parts+=("$temp/$index.wav")
  done
  mkdir -p "$data/Levels/Mission ${name:1:2}"
  sox "${format[@]}" "${parts[@]}" "$data/Levels/Mission ${name:1:2}/$name.wav"
  rm -f "${parts[@]}"
}

voice "M01 Brief 1" 140 10
voice "M01 Brief 2" 150 11
voice "M01 Debrief 1" 160 8
voice "M01 Console" 170 7
voice "M02 Brief 1" 145 11
voice "M02 Brief 2" 155 13
voice "M02 Debrief 1" 165 10
voice "M03 Brief 1" 135 11
voice "M03 Brief 2" 150 13
voice "M03 Debrief 1" 170 15
voice "M04 Brief 1" 140 14
voice "M04 Brief 2" 150 26
voice "M04 Debrief 1" 165 15
voice "M05 Brief 1" 140 13
voice "M05 Brief 2" 155 16
voice "M05 Debrief 1" 165 15
voice "M05 Lever" 150 9
voice "M05 Seen" 180 5
voice "M05 Freed" 130 8
voice "M05 Archive Open" 150 8
voice "M06 Brief 1" 145 19
voice "M06 Brief 2" 155 33
voice "M06 Debrief 1" 160 14
voice "M06 Lever" 150 8
voice "M06 Seen" 180 5
voice "M06 Alarm" 185 9
voice "M07 Brief 1" 145 16
voice "M07 Brief 2" 155 34
voice "M07 Debrief 1" 160 15
voice "M07 Spotted" 180 5
voice "M07 Keeper" 175 6
voice "M07 Gate Open" 150 10
voice "M08 Brief 1" 140 13
voice "M08 Brief 2" 150 15
voice "M08 Debrief 1" 160 12
voice "M08 Generator" 170 7
voice "M08 Talk 1" 175 8
voice "M08 Talk 2" 135 8
voice "M08 Talk 3" 160 9
voice "M08 Banter 1" 160 7
voice "M08 Banter 2" 175 7
voice "M08 Struck" 185 5
