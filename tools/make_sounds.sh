#!/usr/bin/env bash
# Makes the project's own sound effects in data/Sounds with sox and oggenc:
#
#   Error.wav    two falling square beeps: the sound every sound property names
#                by default, played when a sound cannot be found
#   Startup.wav  a rising three-note chime, played as the program starts
#   Click.wav    a short filtered noise tick for buttons
#   Beep.wav     a soft 1 kHz beep
#   Hum.wav      a low humming loop (one second, ends where it starts)
#   Crash.wav    a falling noise burst, the crate breaking
#   Thud.wav     a short low knock, the crate being hit
#   Wind.ogg     two seconds of filtered noise rising and falling, as Ogg Vorbis
#
# All are mono 22050 Hz, 16 bits. The output is the same on every run: sox's
# noise is seeded (-R) and the Ogg stream has a fixed serial number.
# Usage: tools/make_sounds.sh [data folder]   (default: data/ beside tools/)
set -euo pipefail
data=${1:-$(cd "$(dirname "$0")/.." && pwd)/data}
out="$data/Sounds"
mkdir -p "$out"
format=(-R -r 22050 -c 1 -b 16 -e signed-integer)
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT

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

sox "${format[@]}" -n "$temp/wind.wav" synth 2.0 pinknoise lowpass 600 vol 0.5 fade q 0.8 2.0 0.8
oggenc -Q -q 2 -s 17 -o "$out/Wind.ogg" "$temp/wind.wav"
