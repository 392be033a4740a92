#!/usr/bin/env bash
# Makes data/sounds/spatial.wav, the positioned cue: one second of band-limited pink noise
# (broadband, so that both ears and the outer ear can place it), pulsing gently four times a
# second, whose end runs into its start without a click so that it can loop for as long as it
# sounds. Needs sox. Noise and dither are repeatable (-R), so running this again gives the same file.
#   tools/make_spatial_sound.sh [OUT.wav]
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
OUT="${1:-$HERE/../data/sounds/spatial.wav}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

RATE=44100
LOOP=1.0   # seconds; a whole number of tremolo periods
SEAM=0.05  # seconds of cross-fade that join the end to the start

# Noise a little longer than the loop: the extra piece is faded into the start.
sox -R -n -r $RATE -c 1 -b 16 "$WORK/noise.wav" synth "$(awk "BEGIN { print $LOOP + $SEAM }")" pinknoise \
  sinc 150-12000 gain -n -6
# Equal-power (half-sine) fades, since the two pieces of noise are unrelated.
sox -R "$WORK/noise.wav" "$WORK/head.wav" trim 0 $SEAM fade h $SEAM
sox -R "$WORK/noise.wav" "$WORK/tail.wav" trim $LOOP $SEAM fade h 0 $SEAM $SEAM
sox -R -m -v 1 "$WORK/head.wav" -v 1 "$WORK/tail.wav" "$WORK/seam.wav"
sox -R "$WORK/noise.wav" "$WORK/body.wav" trim $SEAM "$(awk "BEGIN { print $LOOP - $SEAM }")"
# The pulse starts at its peak and the loop holds four whole periods, so it joins seamlessly.
sox -R "$WORK/seam.wav" "$WORK/body.wav" -b 16 "$OUT" tremolo 4 40 gain -n -3
echo "wrote $OUT"
