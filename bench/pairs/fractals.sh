# "Julia-Menge" with the start-up settings (c = -0,61 + 0,57i, window
# -1..1 x -1..1, 239 steps), saved as a bitmap, against G'MIC's Julia set of the same
# size, window, constant and iteration count, saved as a bitmap.
pair "Julia-Menge -> BMP vs gmic" 0.5 \
  "$BATCH 'set EditG1M1 $W' 'set EditG2M1 $H' 'click ButtonOK1' 'expect status Fertig' 'save $WORK/julia.bmp'" \
  "gmic $W,$H,1,1 mandelbrot -1,-1,1,1,239,1,-0.61,0.57 output $WORK/julia-gmic.bmp"
