# Formula pictures against ImageMagick's -fx computing the same three channels at the
# same size, both saved as 24-bit bitmaps.
# ImageMagick's -fx takes minutes a run at 7680 x 4320: the largest size is left out.
((W * H <= 3840 * 2160)) || return 0
FORMULA_SIZE=("set EditG1M4 $W" "set EditG2M4 $H")

pair "formula start-up X, Y, X+Y" 0.1 \
  "$BATCH 'category \"Benutzerdef. Erstellen\"' '${FORMULA_SIZE[0]}' '${FORMULA_SIZE[1]}' 'click ButtonOK4' 'save $WORK/formula-startup.bmp'" \
  "$CONVERT -size $SIZE xc:black -channel R -fx 'mod(i,256)/255' -channel G -fx 'mod(j,256)/255' -channel B -fx 'mod(i+j,256)/255' +channel -type TrueColor BMP3:$WORK/formula-startup-im.bmp"

pair "formula functions and S" 0.1 \
  "$BATCH 'category \"Benutzerdef. Erstellen\"' '${FORMULA_SIZE[0]}' '${FORMULA_SIZE[1]}' 'check CheckBox1M4' 'set EditF4 \"sin (X/50)*cos (Y/40)\"' 'set EditF1 \"abs (sin (X/20)*cos (Y/20))*255\"' 'set EditF2 \"abs S*255\"' 'set EditF3 \"abs (sin ((X+Y)/40)*S)*255\"' 'click ButtonOK4' 'save $WORK/formula-functions.bmp'" \
  "$CONVERT -size $SIZE xc:black -channel R -fx 'abs(sin(i/20)*cos(j/20))' -channel G -fx 'abs(sin(i/50)*cos(j/40))' -channel B -fx 'abs(sin((i+j)/40)*sin(i/50)*cos(j/40))' +channel -type TrueColor BMP3:$WORK/formula-functions-im.bmp"
