# "Einfarbiges Bild erstellen" at 1920 x 1080 in one colour, saved as a bitmap, against
# the image converter's canvas of the same colour and size, saved as a 24-bit bitmap.
pair "Einfarbiges Bild 1920x1080 -> BMP vs convert" 0.5 \
  "$BATCH 'category \"Einfarbiges Bild erstellen\"' 'set EditG1M3 1920' 'set EditG2M3 1080' 'answer 12,120,240' 'click Button1M3' 'click ButtonOK3' 'expect status Fertig' 'save $WORK/solid.bmp'" \
  "$CONVERT -size 1920x1080 xc:'rgb(12,120,240)' -type TrueColor BMP3:$WORK/solid-im.bmp"
