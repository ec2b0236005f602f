# "Nahtlos machen..." with its periodic component, BMP file to BMP file, against G'MIC's
# periodize_poisson on the same picture. Sourced by bench/compare.sh.
pair "seamless: Periodischer Anteil / periodize_poisson" 0.5 \
  "$BATCH \"open $INPUT\" \"answer \\\"Periodischer Anteil\\\"\" \"click MNahtlos\" \"save $WORK/seamless.bmp\"" \
  "gmic $INPUT periodize_poisson output $WORK/seamless-gmic.bmp"
