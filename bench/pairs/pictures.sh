# Opening and saving picture files: velmora-batch opens the file into a document and saves
# it as a 24-bit bitmap; the image converter does the same conversion.
"$CONVERT" "$INPUT" -colors 200 -type Palette -compress RLE BMP3:"$WORK/rle8.bmp"
pair "bitmap 24-bit open+save" 1.0 \
  "$BATCH 'open $INPUT' 'save $WORK/a.bmp' 'expect status \"\"'" \
  "$CONVERT $INPUT -type TrueColor BMP3:$WORK/b.bmp"
pair "bitmap 8-bit run-length open+save" 1.0 \
  "$BATCH 'open $WORK/rle8.bmp' 'save $WORK/c.bmp' 'expect status \"\"'" \
  "$CONVERT $WORK/rle8.bmp -type TrueColor BMP3:$WORK/d.bmp"
# The icon's images have sizes of their own: timed once.
[[ "$H" != 1080 ]] || {
"$CONVERT" "$INPUT" -resize 256x256! -define icon:auto-resize=256,48,16 "$WORK/icon.ico"
pair "icon largest image open+save" 1.0 \
  "$BATCH 'open $WORK/icon.ico' 'save $WORK/e.bmp' 'expect status \"\"'" \
  "$CONVERT '$WORK/icon.ico[0]' -background white -alpha remove -type TrueColor BMP3:$WORK/f.bmp"
}
