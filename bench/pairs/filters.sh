# The first modifiers, BMP file to BMP file, against ImageMagick doing
# the same job. Sourced by bench/compare.sh.
MODIFY="open $INPUT\" \"category \\\"Bearbeiten des Bildes\\\"\""

pair "filters: Verwischen (Mittel) / -blur 0x1" 0.5 \
  "$BATCH \"$MODIFY \"type Verwischen\" \"click ButtonOK2\" \"save $WORK/blur.bmp\"" \
  "$CONVERT $INPUT -blur 0x1 BMP3:$WORK/blur-im.bmp"

# At 10 % every channel keeps 90 % of its distance from white: v' = 25.5 + 0.9 v.
pair "filters: Heller Hintergrund / +level" 0.5 \
  "$BATCH \"$MODIFY \"type \\\"Heller Hintergrund\\\"\" \"set ScrollBar2M2 10\" \"click ButtonOK2\" \"save $WORK/light.bmp\"" \
  "$CONVERT $INPUT +level 10%,100% BMP3:$WORK/light-im.bmp"

# Our grid lines are the input channels, ImageMagick's rows the output channels: the
# same matrix, transposed.
pair "filters: Farbmatrix / -color-matrix" 0.5 \
  "$BATCH \"open $INPUT\" \"category \\\"Benutzerdef. Verändern\\\"\" \
     \"set EditA11 0,5\" \"set EditA21 0,3\" \"set EditA31 0,2\" \
     \"set EditA12 0,1\" \"set EditA22 0,8\" \"set EditA32 0,1\" \
     \"set EditA13 0,2\" \"set EditA23 0,2\" \"set EditA33 0,6\" \"click ButtonOK5\" \"save $WORK/matrix.bmp\"" \
  "$CONVERT $INPUT -color-matrix '0.5 0.3 0.2 0.1 0.8 0.1 0.2 0.2 0.6' BMP3:$WORK/matrix-im.bmp"
