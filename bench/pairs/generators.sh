# "Berge und Täler" with cones of radius 200 (each a sine per pixel of its reach), against
# the same plasma fractal.
pair "Berge und Täler r=200 1920x1080 -> BMP vs plasma" 0.3 \
  "$BATCH 'type \"Berge und Täler\"' 'set EditW1M1 200' 'set EditG1M1 1920' 'set EditG2M1 1080' 'click ButtonOK1' 'expect status Fertig' 'save $WORK/mountains.bmp'" \
  "$CONVERT -size 1920x1080 plasma:fractal $WORK/plasma.bmp"
