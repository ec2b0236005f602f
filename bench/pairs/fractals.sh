# "Julia-Menge" at 1920 x 1080 with the start-up settings (c = -0,61 + 0,57i, window
# -1..1 x -1..1, 239 steps), saved as a bitmap, against G'MIC's Julia set of the same
# size, window, constant and iteration count, saved as a bitmap.
pair "Julia-Menge 1920x1080 -> BMP vs gmic" 0.5 \
  "$BATCH 'set EditG1M1 1920' 'set EditG2M1 1080' 'click ButtonOK1' 'expect status Fertig' 'save $WORK/julia.bmp'" \
  "gmic 1920,1080,1,1 mandelbrot -1,-1,1,1,239,1,-0.61,0.57 output $WORK/julia-gmic.bmp"
