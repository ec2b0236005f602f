# "Einfarbiges Bild erstellen" in one colour, saved as a bitmap, against
# the image converter's canvas of the same colour and size, saved as a 24-bit bitmap.
pair "Einfarbiges Bild -> BMP vs convert" 0.5 \
  "$BATCH 'category \"Einfarbiges Bild erstellen\"' 'set EditG1M3 $W' 'set EditG2M3 $H' 'answer 12,120,240' 'click Button1M3' 'click ButtonOK3' 'expect status Fertig' 'save $WORK/solid.bmp'" \
  "$CONVERT -size $SIZE xc:'rgb(12,120,240)' -type TrueColor BMP3:$WORK/solid-im.bmp"
