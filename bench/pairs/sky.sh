# "Wolken" and "Weltraum" with the start-up settings (F = 11, B = 89 and S = 11, L = 89 %)
# at every size, saved as a bitmap: the clouds against the image converter's plasma
# fractal and G'MIC's plasma of the same size, the stars against the image converter's
# random noise of the same size, all saved as bitmaps.
pair "Wolken -> BMP vs plasma" 0.3 \
  "$BATCH 'type Wolken' 'set EditG1M1 $W' 'set EditG2M1 $H' 'click ButtonOK1' 'expect status Fertig' 'save $WORK/clouds.bmp'" \
  "$CONVERT -size $SIZE plasma:fractal $WORK/plasma.bmp"
pair "Wolken -> BMP vs gmic plasma" 1.0 \
  "$BATCH 'type Wolken' 'set EditG1M1 $W' 'set EditG2M1 $H' 'click ButtonOK1' 'expect status Fertig' 'save $WORK/clouds.bmp'" \
  "gmic -v 0 $W,$H,1,3 plasma output $WORK/plasma-gmic.bmp"
# The background is 3 x W x H draws of the sequence, one after the other: the larger the
# picture, the more of the run they are.
pair "Weltraum -> BMP vs noise" "$([[ $SIZE == 7680x4320 ]] && echo 1.0 || echo 0.7)" \
  "$BATCH 'type Weltraum' 'set EditG1M1 $W' 'set EditG2M1 $H' 'click ButtonOK1' 'expect status Fertig' 'save $WORK/space.bmp'" \
  "$CONVERT -size $SIZE xc: +noise Random $WORK/noise.bmp"
