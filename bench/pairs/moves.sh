# The modifiers that move pixels, BMP file to BMP file, against
# ImageMagick doing the nearest job. Sourced by bench/compare.sh.
MOVE="open $INPUT\" \"category \\\"Bearbeiten des Bildes\\\"\""

# Half a turn at the centre (t = 1) over the largest disc; ImageMagick turns by 180
# degrees at the centre too.
pair "moves: Wirbel / -swirl 180" 0.3 \
  "$BATCH \"$MOVE \"type Wirbel\" \"set ScrollBar1M2 75\" \"set ScrollBar3 100\" \"click ButtonOK2\" \"save $WORK/swirl.bmp\"" \
  "$CONVERT $INPUT -swirl 180 BMP3:$WORK/swirl-im.bmp"

# Columns rolled by about 10 pixels (2 % of half the height), 19 periods across the
# width, about ImageMagick's wave length of 100 pixels.
pair "moves: Wellen / -wave 10x100" 0.3 \
  "$BATCH \"$MOVE \"type Wellen\" \"set ScrollBar1M2 2\" \"set ScrollBar3 19\" \"click ButtonOK2\" \"save $WORK/wave.bmp\"" \
  "$CONVERT $INPUT -wave 10x100 BMP3:$WORK/wave-im.bmp"

pair "moves: Kongruente Umformung / -flop" 0.5 \
  "$BATCH \"$MOVE \"type \\\"Kongruente Umformung\\\"\" \"set ScrollBar1M2 0\" \"set ScrollBar3 0\" \"check CheckBox3M2\" \"click ButtonOK2\" \"save $WORK/flop.bmp\"" \
  "$CONVERT $INPUT -flop BMP3:$WORK/flop-im.bmp"

# The fourfold picture, twice as wide and high: the input beside its mirror image, over both
# turned upside down.
pair "moves: Vierfach-Bindung / +append -append" 0.5 \
  "$BATCH \"$MOVE \"type Vierfach-Bindung\" \"click ButtonOK2\" \"save $WORK/fourfold.bmp\"" \
  "$CONVERT $INPUT \\( +clone -flop \\) +append \\( +clone -flip \\) -append BMP3:$WORK/fourfold-im.bmp"
