# "Wolken" and "Weltraum" at 1920 x 1080 with the start-up settings (F = 11, B = 89 and
# S = 11, L = 89 %), saved as a bitmap, against the image converter's plasma fractal
# and its random noise of the same size, saved as a bitmap.
pair "Wolken 1920x1080 -> BMP vs plasma" 0.3 \
  "$BATCH 'type Wolken' 'set EditG1M1 1920' 'set EditG2M1 1080' 'click ButtonOK1' 'expect status Fertig' 'save $WORK/clouds.bmp'" \
  "$CONVERT -size 1920x1080 plasma:fractal $WORK/plasma.bmp"
pair "Weltraum 1920x1080 -> BMP vs noise" 0.5 \
  "$BATCH 'type Weltraum' 'set EditG1M1 1920' 'set EditG2M1 1080' 'click ButtonOK1' 'expect status Fertig' 'save $WORK/space.bmp'" \
  "$CONVERT -size 1920x1080 xc: +noise Random $WORK/noise.bmp"
# "Berge und Täler" with cones of radius 200 (each a sine per pixel of its reach), against
# the same plasma fractal.
pair "Berge und Täler r=200 1920x1080 -> BMP vs plasma" 0.3 \
  "$BATCH 'type \"Berge und Täler\"' 'set EditW1M1 200' 'set EditG1M1 1920' 'set EditG2M1 1080' 'click ButtonOK1' 'expect status Fertig' 'save $WORK/mountains.bmp'" \
  "$CONVERT -size 1920x1080 plasma:fractal $WORK/plasma.bmp"
