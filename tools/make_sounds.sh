#!/usr/bin/env bash
# Makes the project's own sound effects in data/Sounds with sox and oggenc:
#
#   !None.wav    a twentieth of a second of silence: entry 0 of the bank, the
#                sound of properties that play none
#   Error.wav    two falling square beeps: the sound every sound property names
#                by default, played when a sound cannot be found
#   Startup.wav  a rising three-note chime, played as the program starts
#   Click.wav    a short filtered noise tick for buttons
#   Beep.wav     a soft 1 kHz beep
#   Hum.wav      a low humming loop (one second, ends where it starts)
#   Crash.wav    a falling noise burst, the crate breaking
#   Thud.wav     a short low knock, the crate being hit
#   Bounce.wav   a short high tick, a spark bouncing off the ground
#   Sparks.wav   a quick hiss of high noise, a burst of sparks
#   Wind.ogg     two seconds of filtered noise rising and falling, as Ogg Vorbis
#
# and the music tracks in data/Music, Ogg Vorbis, each a short tune of sine
# notes over a low drone, played in shuffled order:
#
#   Briefing.ogg  calm, rising       Patrol.ogg  a walking figure
#   Alarm.ogg     fast and high
#
# All are mono 22050 Hz, 16 bits. The output is the same on every run: sox's
# noise is seeded (-R) and the Ogg stream has a fixed serial number.
# Usage: tools/make_sounds.sh [data folder]   (default: data/ beside tools/)
set -euo pipefail
data=${1:-$(cd "$(dirname "$0")/.." && pwd)/data}
out="$data/Sounds"
music="$data/Music"
mkdir -p "$out" "$music"
format=(-R -r 22050 -c 1 -b 16 -e signed-integer)
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT

sox "${format[@]}" -n "$out/!None.wav" trim 0 0.05
sox "${format[@]}" -n "$temp/high.wav" synth 0.12 square 880 vol 0.3 fade 0.005 0.12 0.02
sox "${format[@]}" -n "$temp/low.wav" synth 0.18 square 440 vol 0.3 fade 0.005 0.18 0.04
sox "${format[@]}" "$temp/high.wav" "$temp/low.wav" "$out/Error.wav"

for note in 523.25 659.25 783.99; do
  sox "${format[@]}" -n "$temp/note-$note.wav" synth 0.2 sine "$note" vol 0.5 fade 0.01 0.2 0.08
done
sox "${format[@]}" "$temp"/note-523.25.wav "$temp"/note-659.25.wav "$temp"/note-783.99.wav "$out/Startup.wav"

sox "${format[@]}" -n "$out/Click.wav" synth 0.03 whitenoise vol 0.4 highpass 2000 fade 0 0.03 0.025
sox "${format[@]}" -n "$out/Beep.wav" synth 0.15 sine 1000 vol 0.4 fade 0.01 0.15 0.03
sox "${format[@]}" -n "$out/Hum.wav" synth 1.0 sine 110 sine 220 remix - vol 0.3

sox "${format[@]}" -n "$out/Crash.wav" synth 0.4 brownnoise vol 0.6 lowpass 1500 fade 0 0.4 0.35
sox "${format[@]}" -n "$out/Thud.wav" synth 0.08 sine 90 vol 0.6 fade 0 0.08 0.06
sox "${format[@]}" -n "$out/Bounce.wav" synth 0.05 sine 1800 vol 0.4 fade 0 0.05 0.04
sox "${format[@]}" -n "$out/Sparks.wav" synth 0.25 whitenoise vol 0.3 highpass 3000 fade 0 0.25 0.2

sox "${format[@]}" -n "$temp/wind.wav" synth 2.0 pinknoise lowpass 600 vol 0.5 fade q 0.8 2.0 0.8
oggenc -Q -q 2 -s 17 -o "$out/Wind.ogg" "$temp/wind.wav"

# tune <name> <serial> <note length> <drone Hz> <note Hz>...: the notes one after
# another, twice, over a drone the length of the whole tune.
tune() {
  local name=$1 serial=$2 length=$3 drone=$4
  shift 4
  local parts=()
  for pass in 1 2; do
    for note in "$@"; do
      local part="$temp/$name-$pass-${#parts[@]}.wav"
      sox "${format[@]}" -n "$part" synth "$length" sine "$note" vol 0.35 fade 0.01 "$length" 0.05
      parts+=("$part")
    done
  done
  sox "${format[@]}" "${parts[@]}" "$temp/$name-notes.wav"
  local seconds
  seconds=$(soxi -D "$temp/$name-notes.wav")
  sox "${format[@]}" -n "$temp/$name-drone.wav" synth "$seconds" sine "$drone" vol 0.15
  sox "${format[@]}" -m "$temp/$name-notes.wav" "$temp/$name-drone.wav" "$temp/$name.wav"
  oggenc -Q -q 0 -s "$serial" -o "$music/$name.ogg" "$temp/$name.wav"
}

tune Briefing 31 0.5 110 261.63 329.63 392.00 523.25 392.00 329.63 293.66 261.63
tune Patrol 32 0.35 98 196.00 246.94 293.66 246.94 220.00 261.63 329.63 261.63 196.00 293.66
tune Alarm 33 0.2 147 587.33 880.00 587.33 880.00 659.25 987.77 659.25 987.77 783.99 1174.66 783.99 1174.66
