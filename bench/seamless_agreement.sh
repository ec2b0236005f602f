#!/usr/bin/env bash
# The periodic component is unique, so two correct programs agree: velmora-batch's
# "Nahtlos machen..." ("Periodischer Anteil") against G'MIC's periodize_poisson, rounded
# to whole levels and clamped to 0..255, on a few pictures: a plasma of two prime sides,
# a plasma of 1920 x 1080, a ramp with a hard seam and grain, and a single row. Prints
# the largest difference of each channel and the number of pixels that differ at all;
# exits with 1 when a channel differs by more than 1.
#
#   bench/seamless_agreement.sh
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh bench
./scripts/build.sh >/dev/null
BATCH=$PWD/build/velmora-batch
CONVERT=/usr/bin/convert
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

"$CONVERT" -size 641x479 -seed 3 plasma:fractal -type TrueColor BMP3:"$WORK/plasma-641x479.bmp"
"$CONVERT" -size 1920x1080 -seed 7 plasma:fractal -type TrueColor BMP3:"$WORK/plasma-1920x1080.bmp"
"$CONVERT" -size 300x200 gradient:navy-orange -rotate 90 -attenuate 0.3 +noise Gaussian -type TrueColor \
  BMP3:"$WORK/ramp-200x300.bmp"
"$CONVERT" -size 97x1 -seed 5 plasma:fractal -type TrueColor BMP3:"$WORK/row-97x1.bmp"

worst=0
printf '%-22s %-18s %s\n' picture "largest (R G B)" "pixels apart"
for input in "$WORK"/*.bmp; do
  name=$(basename "$input" .bmp)
  "$BATCH" "open $input" "answer \"Periodischer Anteil\"" "click MNahtlos" "expect status Fertig" "save $WORK/$name-velmora.png"
  gmic -v -1 "$input" periodize_poisson round cut 0,255 output "$WORK/$name-gmic.png"
  largest=$("$CONVERT" "$WORK/$name-velmora.png" "$WORK/$name-gmic.png" -compose difference -composite \
    -separate -format '%[fx:round(255*maxima)] ' info:)
  apart=$(compare -metric AE "$WORK/$name-velmora.png" "$WORK/$name-gmic.png" null: 2>&1 || true)
  printf '%-22s %-18s %s\n' "$name" "$largest" "$apart"
  for d in $largest; do ((d <= worst)) || worst=$d; done
done
echo "largest difference of any channel: $worst"
((worst <= 1))
