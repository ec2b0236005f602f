# The colour modifiers, BMP file to BMP file, against ImageMagick doing
# the nearest job. Sourced by bench/compare.sh.
MODIFY="open $INPUT\" \"category \\\"Bearbeiten des Bildes\\\"\""

# Red, green and blue kept at 80, 60 and 30 per cent.
pair "colours: Farbfilter / -evaluate multiply" 0.5 \
  "$BATCH \"$MODIFY \"type Farbfilter\" \"set ScrollBar1M2 80\" \"set ScrollBar2M2 60\" \"set ScrollBar3 30\" \
     \"click ButtonOK2\" \"save $WORK/colourfilter.bmp\"" \
  "$CONVERT $INPUT -channel R -evaluate multiply 0.8 -channel G -evaluate multiply 0.6 \
     -channel B -evaluate multiply 0.3 +channel BMP3:$WORK/colourfilter-im.bmp"

pair "colours: Farbrelief (RGB) / -emboss 1" 0.5 \
  "$BATCH \"$MODIFY \"type Farbrelief\" \"check CheckBox1M2\" \"check CheckBox2M2\" \"check CheckBox3M2\" \
     \"click ButtonOK2\" \"save $WORK/relief.bmp\"" \
  "$CONVERT $INPUT -emboss 1 BMP3:$WORK/relief-im.bmp"

pair "colours: Vergolden / -emboss 1 -sepia-tone 80%" 0.5 \
  "$BATCH \"$MODIFY \"type Vergolden\" \"click ButtonOK2\" \"save $WORK/gild.bmp\"" \
  "$CONVERT $INPUT -emboss 1 -sepia-tone 80% BMP3:$WORK/gild-im.bmp"
