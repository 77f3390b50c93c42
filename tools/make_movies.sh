#!/usr/bin/env bash
# Makes the project's own movies in data/Movies with the ffmpeg command, from
# the project's own pictures (nothing else goes in):
#
#   Relay.bik    the cutscene of Mission 01: the loading picture, slowly
#                zoomed in, faded in and out (3 s)
#   EndGame.bik  the movie after the last mission: the intro picture faded in,
#                held and faded out (3 s)
#
# Both are MPEG-4 part 2 in an AVI container at 320x240, 10 frames a second,
# without sound; the game plays any file its movie libraries read, whatever
# the name says. Bit-exact flags, one thread and no metadata make the same
# bytes on every run.
# Usage: tools/make_movies.sh [data folder]   (default: data/ beside tools/)
set -euo pipefail
data=${1:-$(cd "$(dirname "$0")/.." && pwd)/data}
out="$data/Movies"
mkdir -p "$out"

encode=(-an -c:v mpeg4 -q:v 6 -pix_fmt yuv420p -threads 1 -fflags +bitexact -flags:v +bitexact
  -map_metadata -1 -f avi -y)

ffmpeg -v error -threads 1 -loop 1 -framerate 10 -t 3 -i "$data/Interface/Loading.tga" \
  -vf "scale=640:480,zoompan=z='1+0.004*on':x='iw/2-(iw/zoom/2)':y='ih/2-(ih/zoom/2)':d=1:s=320x240:fps=10,fade=in:0:8,fade=out:22:8" \
  -frames:v 30 "${encode[@]}" "$out/Relay.bik"

ffmpeg -v error -threads 1 -loop 1 -framerate 10 -t 3 -i "$data/Interface/Intro.bmp" \
  -vf "scale=320:240,fade=in:0:8,fade=out:22:8" \
  -frames:v 30 "${encode[@]}" "$out/EndGame.bik"
